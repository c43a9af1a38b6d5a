// SPDX-License-Identifier: BSD-3-Clause
// The viewer's splitting of an execute string into its commands.
#include "FuzzInput.h"
#include "commands/interpreter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = fuzzing::textOf(data, size);
  const vorlix::SplitResult split = vorlix::splitCommands(text);
  // The commands come from the text: together they are never longer than it.
  qsizetype total = 0;
  for (const QString& command : split.commands) total += command.size();
  if (total > text.size()) std::abort();
  return 0;
}
