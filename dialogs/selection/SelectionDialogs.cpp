#include "SelectionDialogs.h"

namespace selection {

SelectionDialogs::SelectionDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                                   QWidget* owner)
    : rangeDialog([&channel, &state, owner] { return new frmGRange(channel, state, owner); }),
      residueTypeDialog([&channel, &state, owner] { return new frmGType(channel, state, owner); }),
      elementTypeDialog([&channel, &state, owner] { return new frmAType(channel, state, owner); }),
      predefinedSetDialog(
          [&channel, &state, owner] { return new frmPredef(channel, state, owner); }),
      selectDialog([this, &channel, &state, owner] {
        return new frmSelect(channel, state, *this, owner);
      }) {}

}  // namespace selection
