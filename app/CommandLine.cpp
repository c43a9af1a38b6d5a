// SPDX-License-Identifier: BSD-3-Clause
#include "CommandLine.h"

namespace app {

// Answers a lone `--version` or `--help` from fixed text; the match is exact and case-sensitive.
// With `--help protein.pdb` the size is 2, so nothing is returned and main goes on to start the
// viewer. The list must come without the program's name, as argumentsAfterName builds it.
std::optional<QString> informationRequested(const QStringList& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  if (arguments.constFirst() == QLatin1String("--version"))
    return QStringLiteral("vorlix-gui " VORLIX_VERSION "\n");
  if (arguments.constFirst() == QLatin1String("--help"))
    return QStringLiteral(
        "Usage: vorlix-gui [ARGUMENT]...\n"
        "Desktop front end of the molecular graphics viewer vorlix. It starts the viewer\n"
        "from its own folder and hands it every argument unchanged and in order, for\n"
        "example a molecule file to load: vorlix-gui protein.pdb\n"
        "\n"
        "  --help     show this text and exit (only as the one argument)\n"
        "  --version  show the version and exit (only as the one argument)\n");
  return std::nullopt;
}

QStringList argumentsAfterName(int argc, char* argv[]) {
  QStringList arguments;
  // Index 0 is the program's name; with argc 1 the list stays empty.
  for (int index = 1; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
  return arguments;
}

}  // namespace app
