/*
 * Puts the start values back into the shared state: background 128, 128, 128, IncludeMode on, the
 * other flags off, numbers zero. ColourTarget and the examine, animation and rock fields stay as
 * they are.
 */
#include "SharedState.h"

namespace vlink {

void InitSharedState(SharedState& state) {
  state.OverlayMode = false;
  state.AtomCount = 0;
  state.ShowUnitCell = false;
  state.ShowBoundBox = false;
  state.ShowAxes = false;
  state.ShowSSBonds = false;
  state.ShowHBonds = false;
  state.PickSelectMode = false;
  state.PickExamineMode = false;
  state.PickCentreMode = false;
  state.BackRed = 128;
  state.BackGreen = 128;
  state.BackBlue = 128;
  state.IncludeMode = true;
  state.PickLevel = 0;
  state.XRate = 0;
  state.YRate = 0;
  state.ZRate = 0;
  state.SlabMode = 0;
}

}  // namespace vlink
