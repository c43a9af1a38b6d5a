// SPDX-License-Identifier: BSD-3-Clause
// The splitting of a pick text into what a pick selects at each pick level.
#include "FuzzInput.h"
#include "dialogs/selection/SelectionCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString pick = fuzzing::textOf(data, size);
  for (int level = 0; level <= 2; ++level) (void)selection::pickTarget(pick, level);
  return 0;
}
