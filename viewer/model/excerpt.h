// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace vorlix {

// The text itself, or its start and end joined by "…" in at most limit characters.
QString excerpt(const QString& text, qsizetype limit);

}  // namespace vorlix
