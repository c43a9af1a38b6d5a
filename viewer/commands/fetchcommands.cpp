// SPDX-License-Identifier: BSD-3-Clause
// "fetch": a molecule from the structure archive by its entry ID, or from an https address,
// downloaded in the background.

#include "commands/fetcher.h"
#include "commands/interpreter.h"
#include "platform/EntryIds.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QSslSocket>

namespace vorlix {

namespace dbus = platform::dbus;

namespace {

// Turns a fetch command into a request with address, format and label, and later puts the molecule
// that arrives into the scene. fetch() takes any text holding "://" as an address and everything
// else as an entry ID, and makes its refusals before the fetcher is started. Its answer says only
// that the fetch has begun. The outcome comes after the command has returned, so fetchArrived()
// sends it out through announceStatus().
bool isAddress(const QString& text) { return text.contains(QLatin1String("://")); }

}  // namespace

void Interpreter::setFetchLimits(const FetchLimits& limits) { fetcher_->setLimits(limits); }

CommandResult Interpreter::fetch(const Command& c) {
  // Asking for anything else ends the fetch that runs, as zap and load do.
  fetcher_->cancel();
  QString format;
  QString target = c.rest(1);
  // A format word counts only when a target follows it: "fetch pdb 1UBQ" gives the format pdb and
  // the target 1UBQ, while "fetch pdb" leaves pdb itself as the target.
  if (c.words.size() > 2 && isLoadFormat(c.words[1])) {
    format = c.words[1].toLower();
    target = c.rest(2);
  }
  if (target.isEmpty()) return refuse(QStringLiteral("fetch"), QStringLiteral("no entry ID"));
  FetchRequest request;
  const QString name = QStringLiteral("fetch %1").arg(target);
  if (isAddress(target)) {
    // Strict parsing rejects a malformed address, where the tolerant mode would try to mend it.
    request.url = QUrl(target, QUrl::StrictMode);
    request.label = request.url.toDisplayString();
    // Only the path is judged, so "/a.cif?x=1" is seen as "/a.cif".
    if (format.isEmpty()) format = formatForFile(request.url.path());
    if (format.isEmpty())
      return refuse(name, QStringLiteral("cannot tell the format of %1; write fetch pdb, cif, "
                                         "alchemy, mol2, mdl or xyz before the address")
                              .arg(request.label));
  } else {
    if (!platform::isEntryId(target))
      return refuse(name, QStringLiteral("not an entry ID: an ID is a digit and three letters or "
                                         "digits, such as 1UBQ, or pdb_ and eight letters or "
                                         "digits, such as pdb_00001ubq"));
    if (!format.isEmpty() && format != QLatin1String("pdb") && format != QLatin1String("cif"))
      return refuse(name, QStringLiteral("the archive gives entries as cif or pdb only"));
    QString pattern = platform::archivePattern();
    // Without the place, the replacement below would change nothing and every ID would lead to the
    // same address.
    if (!pattern.contains(platform::kEntryIdPlace))
      return refuse(name, QStringLiteral("the archive address %1 in %2 has no place %3 for the ID")
                              .arg(pattern, QLatin1String(platform::kArchiveVariable),
                                   platform::kEntryIdPlace));
    if (format == QLatin1String("pdb")) {
      // The PDB file lies beside the mmCIF one.
      const qsizetype at = pattern.lastIndexOf(QLatin1String(".cif"), -1, Qt::CaseInsensitive);
      if (at < 0)
        return refuse(name, QStringLiteral("the archive address %1 names no .cif file to take "
                                           "the PDB file's name from")
                                .arg(pattern));
      // Only the last ".cif" is exchanged, so a pattern ending in ".cif.gz" then ends in
      // ".pdb.gz", and a ".cif" earlier in the address stays.
      pattern.replace(at, 4, QStringLiteral(".pdb"));
    }
    request.entry = platform::entryIdSpelling(target);
    request.label = request.entry;
    request.url = QUrl(pattern.replace(platform::kEntryIdPlace, request.entry), QUrl::StrictMode);
    if (format.isEmpty()) format = formatForFile(request.url.path());
    // The order of choice is the typed word, then the file name in the address, then cif.
    if (format.isEmpty()) format = QStringLiteral("cif");
  }
  // Checked for both kinds of target, so an address built from the archive pattern has to pass
  // too.
  if (const QString why = refusedAddress(request.url); !why.isEmpty()) return refuse(name, why);
  // Qt loads its TLS backend (OpenSSL) at run time; without it no https address can be reached.
  if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
      !QSslSocket::supportsSsl())
    return refuse(name, QStringLiteral("https is not available: Qt finds no TLS backend (%1)")
                            .arg(QSslSocket::sslLibraryBuildVersionString()));
  request.format = format;
  fetcher_->start(request);
  return done(QStringLiteral("Fetching %1").arg(request.label));
}

void Interpreter::fetchArrived(LoadResult result, const FetchRequest& request) {
  // A failed fetch leaves the present scene as it is; only the status changes.
  if (!result.molecule) {
    announceStatus(refuse(QStringLiteral("fetch %1").arg(request.label), result.error).message);
    return;
  }
  const QString message = adopt(std::move(result));
  emit sceneChanged();
  announceStatus(message);
}

void Interpreter::announceStatus(const QString& status) {
  // Stored before the signal goes out, so a slot that reads status_ finds the new text.
  status_ = status;
  emit itemChanged(dbus::kItemStatus, status_);
}

}  // namespace vorlix
