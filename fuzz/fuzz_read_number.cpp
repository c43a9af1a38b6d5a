// SPDX-License-Identifier: BSD-3-Clause
// The number reader of the value boxes and the residue range.
#include "FuzzInput.h"
#include "dialogs/ReadNumber.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<qint16> value = dialogs::readNumber(fuzzing::textOf(data, size));
  // Whatever was read, its own decimal text reads back as the same number.
  if (value && dialogs::readNumber(QString::number(*value)) != value) std::abort();
  return 0;
}
