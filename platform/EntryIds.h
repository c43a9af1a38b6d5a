// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

// For both programs: the viewer's fetch and the front end's Open Entry by ID take the same IDs.
// Header-only and QtCore only.
namespace platform {

namespace entryids {

// ASCII only: an ID goes into an address.
inline bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

inline bool letterOrDigit(QChar c) {
  return digit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool lettersOrDigits(QStringView text) {
  for (QChar c : text)
    if (!letterOrDigit(c)) return false;
  return true;
}

}  // namespace entryids

// An entry of the structure archive by its ID, in any letter case: four characters, a digit
// and three letters or digits ("1UBQ"), or an extended ID, "pdb_" and eight letters or digits
// ("pdb_00001ubq").
inline bool isEntryId(const QString& text) {
  if (text.size() == 4) return entryids::digit(text.at(0)) && entryids::lettersOrDigits(text);
  return text.size() == 12 && text.startsWith(QLatin1String("pdb_"), Qt::CaseInsensitive) &&
         entryids::lettersOrDigits(QStringView(text).mid(4));
}

// An ID as the archive writes it: a four-character one in capitals, an extended one in small
// letters.
inline QString entryIdSpelling(const QString& id) {
  return id.size() == 4 ? id.toUpper() : id.toLower();
}

// Where an entry comes from: a pattern of an address with the place {ID} for the ID. It is the
// archive's public download service, unless the environment names another address (a local
// mirror) for this run.
inline const QString kEntryIdPlace = QStringLiteral("{ID}");
inline constexpr char kArchiveVariable[] = "VORLIX_ARCHIVE";

inline QString archivePattern() {
  const QString pattern = qEnvironmentVariable(kArchiveVariable);
  return pattern.isEmpty() ? QStringLiteral("https://files.rcsb.org/download/{ID}.cif.gz")
                           : pattern;
}

}  // namespace platform
