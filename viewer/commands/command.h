// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/excerpt.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlix {

struct CommandResult {
  bool accepted = true;
  QString message;
};

// One command as a verb's handler gets it.
struct Command {
  QString text;       // as typed, trimmed
  QStringList words;  // split at blanks; words[0] is the verb
  int depth = 0;      // how many scripts deep it runs

  // The lower-case verb, for messages.
  QString verb() const { return words.value(0).toLower(); }
  // The text after the first n words, as typed: file names keep their blanks.
  QString rest(int n) const;
};

Command commandOf(const QString& text, int depth);

// A refusal names the command and why, each cut to an excerpt when it is long, so that a
// 100 kB command does not come back whole in the message.
CommandResult refuse(const QString& command, const QString& reason);
constexpr qsizetype kCommandExcerpt = 100, kReasonExcerpt = 300;  // characters

// An empty message leaves the one of an earlier command in the same string standing.
inline CommandResult done(const QString& message = QString()) { return {true, message}; }

// The text after the first n words of a command, with one pair of enclosing quotes removed.
QString restAfter(const QString& command, int n);

// Whether a word is the literal, ignoring case.
bool is(const QString& word, const char* literal);
// on/true or off/false.
std::optional<bool> onOff(const QString& word);
// "[r,g,b]" with 0 to 255 each, or a colour name such as "red".
std::optional<QRgb> parseColour(const QString& text);
// A number as typed ("8", "08", "+8", "8.4", "1e1"), rounded to the nearest whole number with
// halves to the even one, or nothing for text that is not a number or is out of int's range.
std::optional<int> roundedNumber(const QString& text);
// A representation's size in ångströms (or kAuto for on, 0 for off), or nothing with the
// reason in *why.
std::optional<float> parseSize(const QString& word, QString* why);

// Viewer units to the ångström, as distances and sizes are written in commands.
constexpr double kUnitsPerAngstrom = 250.0;

}  // namespace vorlix
