// SPDX-License-Identifier: BSD-3-Clause
// One molecule reader, given the fuzzer's bytes as a whole file by name, as "load" reads it.
#include "FuzzInput.h"
#include "io/readers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A file in memory, named through /proc, spares the disk a write for every input.
  static const int fd = ::memfd_create("input", 0);
  static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
  const vorlix::LoadResult result = vorlix::readMolecule(QStringLiteral(VORLIX_FUZZ_FORMAT), path);
  // A file is either a molecule with atoms or a refusal that says why.
  if (result.molecule.has_value() == !result.error.isEmpty()) std::abort();
  if (result.molecule && result.molecule->atoms.empty()) std::abort();
  return 0;
}
