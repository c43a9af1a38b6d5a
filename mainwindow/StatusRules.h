// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "link/SharedState.h"

#include <QString>

#include <optional>

namespace mainwindow {

// The count the viewer reports, when its text is a plain decimal integer that fits.
std::optional<qint32> parseCount(const QString& text);

// Which dialog a pick goes to: the first pick mode that is on, in this fixed order.
enum class PickHandler { None, Select, Examine, Centre };
PickHandler choosePickHandler(const vlink::SharedState& state);

}  // namespace mainwindow
