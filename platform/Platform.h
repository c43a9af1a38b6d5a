// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace platform {

class Transport;
class ProgramStarter;
class HelpOpener;
class FileDialog;

// Everything the program takes from its surroundings; tests hand in doubles.
struct Platform {
  Transport& transport;
  ProgramStarter& starter;
  HelpOpener& help;
  FileDialog& files;
  QString programDir;
  QStringList arguments;
  // How long start-up waits for a freshly started viewer to answer.
  std::chrono::milliseconds viewerStartBound{10000};
};

}  // namespace platform
