// SPDX-License-Identifier: BSD-3-Clause
// The reading of the viewer's PickXYZ text, and the geometry worked out from what it gives.
#include "FuzzInput.h"
#include "dialogs/measure/Geometry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<measure::Coordinates> atom =
      measure::readPickXYZ(fuzzing::textOf(data, size));
  if (!atom) return 0;
  // The same atom, and the atom against the origin, in every slot pairing.
  const measure::SlotCoordinates coords = {*atom, measure::Coordinates{0, 0, 0}, *atom};
  if (measure::DistanceText(coords, 0, 1).isEmpty() ||
      measure::DistanceText(coords, 0, 2).isEmpty())
    std::abort();
  if (measure::AngleText(coords).isEmpty()) std::abort();
  return 0;
}
