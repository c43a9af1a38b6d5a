// SPDX-License-Identifier: BSD-3-Clause
#include "CommandCompletion.h"

namespace mainwindow {

namespace {

// Command words, options and names as the menus and dialogs write them into commands.
const QStringList& commandWords() {
  static const QStringList words = [] {
    QStringList list{
        "alchemy",     "all",         "ambient",    "amino",       "and",       "atoms",
        "axes",        "backbone",    "background", "bmp",         "bonds",     "boundbox",
        "centre",      "chain",       "cif",        "clipboard",   "colour",    "cpk",
        "display",     "dots",        "fetch",      "gif",         "group",     "half",
        "hbonds",      "hollow",      "hourglass",  "information", "insight",   "load",
        "mdl",         "menus",       "mol2",       "molscript",   "monops",    "mouse",
        "normal",      "not",         "off",        "on",          "or",        "pdb",
        "ppm",         "print",       "ps",         "quanta",      "quit",      "reject",
        "renumber",    "reset",       "ribbons",    "rotate",      "save",      "script",
        "section",     "select",      "selected",   "sequence",    "set",       "shapely",
        "show",        "sidechain",   "slab",       "slabmode",    "solid",     "spacefill",
        "specpower",   "specular",    "ssbonds",    "strands",     "structure", "sun",
        "sunrle",      "temperature", "translate",  "type",        "unitcell",  "user",
        "vectps",      "vormak",      "wireframe",  "write",       "xyz",       "zap",
        "symmetry",    "cell",        "cells",      "molecules",   "png",       "picture",
        "supersample", "transparent", "dpi"};
    list.sort();
    return list;
  }();
  return words;
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber(); }

QString agreedStart(const QStringList& words) {
  QString start = words.constFirst();
  for (const QString& word : words)
    while (!word.startsWith(start)) start.chop(1);
  return start;
}

}  // namespace

std::optional<CommandCompletion::Line> CommandCompletion::complete(const Line& line) {
  const bool walking = line == offered_ && !fitting_.isEmpty();
  if (!walking) {
    wordStart_ = line.cursor;
    while (wordStart_ > 0 && isWordCharacter(line.text[wordStart_ - 1])) --wordStart_;
    const QString typed = line.text.mid(wordStart_, line.cursor - wordStart_).toLower();
    fitting_.clear();
    if (typed.isEmpty()) return std::nullopt;
    for (const QString& word : commandWords())
      if (word.startsWith(typed)) fitting_ << word;
    if (fitting_.isEmpty()) return std::nullopt;
    // The first Tab goes as far as the fitting words agree; once it can go no further, the
    // words are offered one by one, beginning with the first that changes the line.
    const QString agreed = agreedStart(fitting_);
    if (fitting_.size() == 1 || agreed.size() > typed.size()) {
      next_ = 0;
      fitting_ = {agreed};
    } else {
      next_ = fitting_.constFirst() == typed ? 1 : 0;
    }
  }
  const QString& word = fitting_[next_ % fitting_.size()];
  next_ = (next_ + 1) % fitting_.size();
  Line result;
  result.text = line.text.left(wordStart_) + word + line.text.mid(line.cursor);
  result.cursor = wordStart_ + int(word.size());
  offered_ = result;
  // A word completed in full is not walked on from; the next Tab starts afresh.
  if (fitting_.size() == 1) fitting_.clear();
  return result;
}

}  // namespace mainwindow
