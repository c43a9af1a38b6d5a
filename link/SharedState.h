// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

#include <array>

namespace vlink {

// The shared values that start-up gives their first values (InitSharedState).
struct StartValues {
  bool OverlayMode = false;
  qint32 AtomCount = 0;
  bool ShowUnitCell = false;
  bool FillUnitCell = false;  // the crystal's unit cell last asked for in place of its atoms
  bool ShowBoundBox = false;
  bool ShowAxes = false;
  bool ShowSSBonds = false;
  bool ShowHBonds = false;
  bool PickSelectMode = false;
  bool PickExamineMode = false;
  bool PickCentreMode = false;
  qint16 BackRed = 128;
  qint16 BackGreen = 128;
  qint16 BackBlue = 128;
  bool IncludeMode = true;
  qint16 PickLevel = 0;
  qint16 XRate = 0;
  qint16 YRate = 0;
  qint16 ZRate = 0;
  qint16 SlabMode = 0;
};

// The values the main window owns and every dialog reads and writes directly: the start values
// above, and these, which start at zero, false or empty and which start-up leaves as they are.
struct SharedState : StartValues {
  QString ColourTarget;
  qint16 ExamineSlot = 0;
  std::array<bool, 3> ExamineFilled{};
  std::array<std::array<qint32, 3>, 3> ExamineCoords{};
  bool AnimationRunning = false;
  qint16 RockFrames = 0;
  qint16 RockStep = 0;
  bool RockForward = false;
};

// Gives every start value its first value again.
inline void InitSharedState(SharedState& state) {
  static_cast<StartValues&>(state) = StartValues{};
}

}  // namespace vlink
