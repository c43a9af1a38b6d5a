// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The text that `--help` or `--version` asks for, when that option is the only argument
// (`arguments` without the program's own name). Anything else belongs to the viewer, which
// receives it unchanged; then there is no text.
std::optional<QString> informationRequested(const QStringList& arguments);

// The arguments after the program's own name, as received, before any application object
// exists (so the answer needs no display).
QStringList argumentsAfterName(int argc, char* argv[]);

}  // namespace app
