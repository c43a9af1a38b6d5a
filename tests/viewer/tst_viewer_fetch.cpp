// SPDX-License-Identifier: BSD-3-Clause
// "fetch": entries and addresses downloaded in the background from a server the test starts on
// 127.0.0.1, with the answers a real archive and a bad network give.

#include "commands/interpreter.h"
#include "io/download.h"
#include "io/gunzip.h"
#include "io/readers.h"
#include "itemrecorder.h"
#include "platform/EntryIds.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace vorlix;
using testing::gzipped;
using testing::HttpAnswer;
using Way = HttpAnswer::Way;

namespace {

// QStringLiteral takes nothing but a literal, so both macros must expand to quoted strings; the
// sample's path is joined to its macro as two adjacent literals.
const QString kData = QStringLiteral(VIEWER_TEST_DATA);
const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
// Crambin's names: the mmCIF file's title, the PDB file's molecule.
const QString kCrambin =
    QStringLiteral("CRAMBIN AT ULTRA-HIGH RESOLUTION: VALENCE ELECTRON DENSITY.");
// The two formats give different names for one protein, so a test can tell from Name which of the
// two files arrived.
const QString kCrambinPdb = QStringLiteral("CRAMBIN (PRO22,SER22/LEU25,ILE25)");

// An unreadable file gives an empty array, just as an empty file does, so a caller that needs the
// data has to check for it, as initTestCase() does for the packed mmCIF file.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Limits small enough to be met quickly: a stall of 300 ms, a file of 1 MB, 4 MB unpacked.
FetchLimits testLimits() {
  // Fields not set below keep their defaults. The values are tied to expected texts in
  // failuresKeepTheMolecule_data(): 300 ms appears there as "0.3 s", 1'000'000 bytes as "1.0 MB"
  // and 4'000'000 as "4.0 MB", so both places have to change together.
  FetchLimits limits;
  limits.quietest = std::chrono::milliseconds(300);
  limits.largestFile = 1'000'000;
  limits.largestUnpacked = 4'000'000;
  return limits;
}

}  // namespace

namespace viewertest {

// QTest calls initTestCase() once, then init() and cleanup() around each data row, and runs the
// tests in the order they are declared. The servers and their answers live through the whole run,
// while each row gets a new viewer. A function named with _data supplies the rows that its
// namesake reads with QFETCH.
class tst_ViewerFetch : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void idShapes_data();
  void idShapes();
  void wrongShapeIsRefusedAtOnce();
  void httpsIsAvailable();
  void addressRule_data();
  void addressRule();
  void failureTexts_data();
  void failureTexts();
  void gunzipLimits_data();
  void gunzipLimits();
  void arrives_data();
  void arrives();
  void progressIsPaced();
  void failuresKeepTheMolecule_data();
  void failuresKeepTheMolecule();
  void connectionRefused();
  void certificateThatDoesNotVerify();
  void trustedHttps_data();
  void trustedHttps();
  void executesAnswerDuringAStall();
  void otherCommandsCancel_data();
  void otherCommandsCancel();
  void realArchive();

 private:
  // Waits until Status reports the end of the fetch (anything but progress) and returns it.
  QString waitForEnd(int timeoutMs = 10000);
  void loadSample();

  testing::LocalHttpServer server_;
  testing::LocalHttpServer secure_;  // over TLS, with a self-signed certificate for 127.0.0.1
  QSslCertificate certificate_;
  // Becomes TMPDIR for the process, so that cleanup() can tell by an empty listing that a row left
  // nothing behind.
  QTemporaryDir temp_;
  // Held by pointer so that cleanup() can destroy the viewer, with a download possibly still under
  // way, before it looks into the folder.
  std::unique_ptr<Interpreter> viewer_;
  // Keeps changes as "Item=value" strings in order of arrival, so a test can check what was
  // announced and also that something was not.
  ItemRecorder items_;
};

// The order counts: server_ must listen before its address, with the port, can be written into the
// answers of secure_ and into the test rows. A check that fails here keeps the tests from running.
void tst_ViewerFetch::initTestCase() {
  QVERIFY(server_.listen());
  QVERIFY(temp_.isValid());
  // Nothing may be left in the temporary folder; the test watches a private one.
  qputenv("TMPDIR", QFile::encodeName(temp_.path()));
  const QByteArray crambin = contents(kData + "/1ejg.cif.gz");
  QVERIFY(!crambin.isEmpty());
  const QByteArray plain = contents(kData + "/1ejg.cif");
  // An unreadable or malformed file gives an empty list; the size check below has to pass before
  // first() may be called.
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromData(contents(kData + "/selfsigned.crt"));
  QCOMPARE(certificates.size(), 1);
  certificate_ = certificates.first();
  // A copy: the certificate and key go to the server alone. The process default stays as it was,
  // so a client still has no reason to trust this certificate.
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(certificate_);
  tls.setPrivateKey(QSslKey(contents(kData + "/selfsigned.key"), QSsl::Rsa));
  QVERIFY(secure_.listenSecurely(tls));
  // Maps a path to status, body, way of sending, redirect target and claimed length. The 404 rows
  // rely on /9ZZZ.cif.gz and /none.cif being absent. /cut sends a complete answer whose gzip data
  // ends early, and /damaged keeps the start of the gzip header, so the fault lies further in. In
  // /bomb 5'000'000 spaces pack to a few kilobytes, far below the 1 MB file limit, so the 4 MB
  // limit on unpacked data has to stop it.
  server_.answers = {
      {"/1EJG.cif.gz", {200, crambin}},
      {"/1EJG.pdb.gz", {200, contents(kData + "/pdb1ejg.pdb.gz")}},
      {"/pdb_00001ejg.cif.gz", {200, crambin}},
      {"/chunked/1EJG.cif.gz", {200, crambin, Way::Chunked}},
      {"/trickle/1EJG.cif.gz", {200, crambin, Way::Trickle}},
      {"/moved/1EJG.cif.gz", {302, {}, Way::Whole, "/1EJG.cif.gz"}},
      {"/plain/crambin.cif", {200, plain}},
      {"/err/9ZZZ.cif.gz", {500, "broken\n"}},
      {"/stall/1EJG.cif.gz", {200, crambin, Way::StallHalfway}},
      {"/huge/1EJG.cif.gz", {200, crambin, Way::ClaimTooMuch, {}, 3'000'000'000}},
      {"/cut/1EJG.cif.gz", {200, crambin.left(crambin.size() * 2 / 3)}},
      {"/damaged/1EJG.cif.gz", {200, crambin.left(20) + QByteArray(200, 'x')}},
      {"/bomb/1EJG.cif.gz", {200, gzipped(QByteArray(5'000'000, ' '))}},
      {"/text/1EJG.cif.gz", {200, gzipped("this is a letter, not a structure\n")}},
      {"/loop/1EJG.cif.gz", {302, {}, Way::Whole, "/loop/1EJG.cif.gz"}},
      {"/away/1EJG.cif.gz", {302, {}, Way::Whole, "http://vorlix.invalid/1EJG.cif.gz"}},
  };
  // /down leads from https to plain http on 127.0.0.1. Plain http to that host is allowed when
  // asked for directly, so a refusal here must come from the redirect itself.
  secure_.answers = {
      {"/1EJG.cif.gz", {200, crambin}},
      {"/down/1EJG.cif.gz",
       {302, {}, Way::Whole, server_.address(QStringLiteral("/1EJG.cif.gz")).toUtf8()}},
  };
}

void tst_ViewerFetch::init() {
  // Set anew for each row, since realArchive() removes it. {ID} marks where the entry's spelling
  // goes: "fetch 1ejg" asks for /1EJG.cif.gz.
  qputenv("VORLIX_ARCHIVE", server_.address(QStringLiteral("/{ID}.cif.gz")).toUtf8());
  viewer_ = std::make_unique<Interpreter>();
  viewer_->setFetchLimits(testLimits());
  items_.events.clear();
  connect(viewer_.get(), &Interpreter::itemChanged, &items_, &ItemRecorder::record);
}

// The viewer goes first, then queued events run, and then the folder is listed, so leftovers of a
// fetch that was cancelled or still running count too. A single remaining file fails the row.
void tst_ViewerFetch::cleanup() {
  viewer_.reset();
  QCoreApplication::processEvents();
  QCOMPARE(QDir(temp_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Polls Status, which must already read "Fetching..." when this is called; otherwise the older
// text comes back at once. After the time limit the result starts with "(still", which matches
// neither "Loaded " nor "fetch ", so the caller's check fails and prints where the download stood.
QString tst_ViewerFetch::waitForEnd(int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < timeoutMs) {
    const QString status = viewer_->status();
    if (!status.startsWith(QLatin1String("Fetching"))) return status;
    // Runs the event loop for 10 ms, so that network events and timers are served between two
    // looks at the status.
    QTest::qWait(10);
  }
  return QStringLiteral("(still %1)").arg(viewer_->status());
}

void tst_ViewerFetch::loadSample() {
  QVERIFY(viewer_->execute(QStringLiteral("load pdb ") + kSample).accepted);
  // Drops the announcements of this load, so that what a test finds later stems from its own
  // commands.
  items_.events.clear();
}

// A classic ID is a digit followed by three ASCII letters or digits and is spelled in capitals. An
// extended one is "pdb_" and exactly eight more, 12 characters in all, spelled in small letters.
// The seven and nine rows sit on either side of that length.
void tst_ViewerFetch::idShapes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QString>("spelling");
  QTest::newRow("classic") << "1UBQ" << true << "1UBQ";
  QTest::newRow("small letters") << "1ubq" << true << "1UBQ";
  QTest::newRow("all digits") << "1234" << true << "1234";
  QTest::newRow("extended") << "pdb_00001ubq" << true << "pdb_00001ubq";
  QTest::newRow("extended in capitals") << "PDB_00001UBQ" << true << "pdb_00001ubq";
  QTest::newRow("letter first") << "U1BQ" << false << "";
  QTest::newRow("three") << "1UB" << false << "";
  QTest::newRow("five") << "1UBQA" << false << "";
  QTest::newRow("blank inside") << "1U Q" << false << "";
  // Four characters with a digit first: length and first character are right, so the check of the
  // remaining characters has to refuse it. An ID becomes part of an address, where a slash or dots
  // would change the path.
  QTest::newRow("path") << "1/.." << false << "";
  // U+0661 is a digit to Unicode, and QChar::isDigit() accepts it, so the shape test has to
  // compare with ASCII '0' to '9'.
  QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661UBQ") << false << "";
  QTest::newRow("extended, seven") << "pdb_0001ubq" << false << "";
  QTest::newRow("extended, nine") << "pdb_000001ubq" << false << "";
  QTest::newRow("extended, other prefix") << "pdx_00001ubq" << false << "";
  QTest::newRow("extended, slash") << "pdb_0000/ubq" << false << "";
  QTest::newRow("empty") << "" << false << "";
}

void tst_ViewerFetch::idShapes() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  QFETCH(QString, spelling);
  QCOMPARE(platform::isEntryId(text), valid);
  // The spelling is asked for valid IDs alone; the empty string in the other rows is a filler.
  if (valid) QCOMPARE(platform::entryIdSpelling(text), spelling);
}

// A refusal for shape comes back from execute() itself, with the same text in Status, and no
// download starts.
void tst_ViewerFetch::wrongShapeIsRefusedAtOnce() {
  loadSample();
  const CommandResult result = viewer_->execute(QStringLiteral("[fetch U1BQ]"));
  QVERIFY(!result.accepted);
  QVERIFY2(result.message.startsWith(QLatin1String("fetch U1BQ: not an entry ID")),
           qPrintable(result.message));
  QCOMPARE(viewer_->status(), result.message);
  const CommandResult none = viewer_->execute(QStringLiteral("[fetch]"));
  QVERIFY(!none.accepted);
  QCOMPARE(none.message, QStringLiteral("fetch: no entry ID"));
  // With two words the first is taken as the format, so the complaint is about "xyz" although the
  // ID is well formed.
  const CommandResult format = viewer_->execute(QStringLiteral("[fetch xyz 1EJG]"));
  QVERIFY(!format.accepted);
  QVERIFY(format.message.contains(QLatin1String("cif or pdb")));
  // init() does not clear this list, so the test has to stay ahead of those that fetch from
  // server_.
  QVERIFY(server_.requested.isEmpty());
  // loadSample() emptied the record, so an empty list means that none of the three refusals
  // announced another molecule.
  QCOMPARE(items_.of(QStringLiteral("Name")), QStringList());
}

void tst_ViewerFetch::httpsIsAvailable() {
  // Qt's TLS backend is a plugin loaded at run time, with OpenSSL beneath it.
  QVERIFY2(QSslSocket::supportsSsl(), qPrintable(QSslSocket::activeBackend()));
  QVERIFY(QSslSocket::availableBackends().contains(QStringLiteral("openssl")));
}

// The rule the rows pin down: https may go to any named host, plain http to the machine itself
// alone (127.x.x.x, ::1 or localhost in any case), and other schemes nowhere.
void tst_ViewerFetch::addressRule_data() {
  // Addresses under .invalid name no host (RFC 2606); they are refused before any lookup.
  QTest::addColumn<QString>("url");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("https") << "https://vorlix.invalid/1UBQ.cif.gz" << true;
  QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/1UBQ.cif.gz" << true;
  QTest::newRow("http to 127.1.2.3") << "http://127.1.2.3/1UBQ.cif.gz" << true;
  QTest::newRow("http to localhost") << "http://LocalHost/1UBQ.cif.gz" << true;
  QTest::newRow("http to ::1") << "http://[::1]:8080/1UBQ.cif.gz" << true;
  QTest::newRow("http elsewhere") << "http://vorlix.invalid/1UBQ.cif.gz" << false;
  // Begins with "localhost" but is another host, so the name must be compared whole and not by its
  // start.
  QTest::newRow("http to localhost.invalid") << "http://localhost.invalid/x.cif" << false;
  QTest::newRow("ftp") << "ftp://127.0.0.1/1UBQ.cif.gz" << false;
  QTest::newRow("file") << "file:///etc/passwd" << false;
  QTest::newRow("no host") << "https:///1UBQ.cif" << false;
}

void tst_ViewerFetch::addressRule() {
  QFETCH(QString, url);
  QFETCH(bool, allowed);
  // refusedAddress() returns the reason for a refusal, and an empty text means the address may be
  // fetched.
  QCOMPARE(refusedAddress(QUrl(url)).isEmpty(), allowed);
}

void tst_ViewerFetch::failureTexts_data() {
  // The error code travels as an int and is cast back to QNetworkReply::NetworkError in
  // failureTexts(). A status of 0 stands for a failure before any HTTP answer came.
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("text");
  using R = QNetworkReply;
  QTest::newRow("no such host") << int(R::HostNotFoundError) << 0
                                << "the host vorlix.invalid is not known, or there is no network";
  QTest::newRow("certificate") << int(R::SslHandshakeFailedError) << 0
                               << "the certificate of vorlix.invalid does not verify (The "
                                  "certificate has expired)";
  QTest::newRow("refused") << int(R::ConnectionRefusedError) << 0
                           << "vorlix.invalid refused the connection";
  QTest::newRow("no network") << int(R::TemporaryNetworkFailureError) << 0
                              << "there is no network (The certificate has expired)";
  QTest::newRow("404") << int(R::ContentNotFoundError) << 404
                       << "there is no file at https://vorlix.invalid/1UBQ.cif.gz";
  QTest::newRow("503") << int(R::ServiceUnavailableError) << 503
                       << "the server answered 503 Service Unavailable";
}

// Each row passes the same detail, "The certificate has expired", but just the certificate and
// no-network texts may quote it; the exact comparison catches it leaking into the others.
void tst_ViewerFetch::failureTexts() {
  QFETCH(int, code);
  QFETCH(int, status);
  QFETCH(QString, text);
  const QString phrase = status == 503 ? QStringLiteral("Service Unavailable") : QString();
  QCOMPARE(failureText(QNetworkReply::NetworkError(code), status, phrase,
                       QUrl(QStringLiteral("https://vorlix.invalid/1UBQ.cif.gz")),
                       QStringLiteral("The certificate has expired")),
           text);
}

void tst_ViewerFetch::gunzipLimits_data() {
  QTest::addColumn<QByteArray>("packed");
  QTest::addColumn<qint64>("limit");
  QTest::addColumn<QByteArray>("unpacked");
  QTest::addColumn<QString>("error");
  // 10 bytes repeated 500 times make 5000. A limit of 5000 must let them through, while 4999 must
  // fail with "it unpacks to more than 4999 bytes".
  const QByteArray text = QByteArray("ATOM line\n").repeated(500);
  const QByteArray packed = gzipped(text);
  QTest::newRow("whole") << packed << qint64(1'000'000) << text << "";
  QTest::newRow("exactly the limit") << packed << qint64(text.size()) << text << "";
  QTest::newRow("one byte past")
      << packed << qint64(text.size() - 1) << QByteArray()
      << QString("it unpacks to more than %1 bytes").arg(text.size() - 1);
  // The gzip format allows members one after another, and their contents are joined: 5000 bytes
  // and 4 more give 5004. Stopping at the first member would lose "END".
  QTest::newRow("two members") << packed + gzipped("END\n") << qint64(1'000'000) << text + "END\n"
                               << "";
  // A gzip member ends in 8 bytes of checksum and length. Without the last 5 the packed text is
  // still complete, yet the result must be an error with no data.
  QTest::newRow("cut short") << packed.left(packed.size() - 5) << qint64(1'000'000) << QByteArray()
                             << "the gzip data is cut short";
  // No input at all counts as cut short, not as an empty file.
  QTest::newRow("empty") << QByteArray() << qint64(100) << QByteArray()
                         << "the gzip data is cut short";
  QTest::newRow("not gzip") << QByteArray("plain text, not packed") << qint64(100) << QByteArray()
                            << "the gzip data is damaged (incorrect header check)";
}

void tst_ViewerFetch::gunzipLimits() {
  QFETCH(QByteArray, packed);
  QFETCH(qint64, limit);
  QFETCH(QByteArray, unpacked);
  QFETCH(QString, error);
  const Unpacked result = gunzip(packed, limit);
  QCOMPARE(result.error, error);
  // With an error the data must be empty, so a caller is not handed a part of the file.
  QCOMPARE(result.data, unpacked);
  // The flag marks the limit alone; cut or damaged data leaves it false.
  QCOMPARE(result.tooLarge, error.startsWith(QLatin1String("it unpacks")));
}

void tst_ViewerFetch::arrives_data() {
  // An @ stands for the server's address, which arrives() fills in. Rows without it go through the
  // archive pattern that init() sets. An empty "fetching" column means that the answer's text is
  // not compared.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("fetching");
  QTest::addColumn<QString>("name");
  QTest::newRow("200 with a length") << "fetch 1ejg"
                                     << "Fetching 1EJG" << kCrambin;
  QTest::newRow("extended ID") << "fetch PDB_00001EJG"
                               << "Fetching pdb_00001ejg" << kCrambin;
  QTest::newRow("pdb") << "fetch pdb 1EJG"
                       << "Fetching 1EJG" << kCrambinPdb;
  QTest::newRow("chunked") << "fetch @/chunked/1EJG.cif.gz"
                           << "" << kCrambin;
  QTest::newRow("slow trickle") << "fetch @/trickle/1EJG.cif.gz"
                                << "" << kCrambin;
  QTest::newRow("redirect") << "fetch @/moved/1EJG.cif.gz"
                            << "" << kCrambin;
  QTest::newRow("plain mmCIF") << "fetch @/plain/crambin.cif"
                               << "" << kCrambin;
}

void tst_ViewerFetch::arrives() {
  QFETCH(QString, command);
  QFETCH(QString, fetching);
  QFETCH(QString, name);
  command.replace(QLatin1Char('@'), server_.address(QString()));
  loadSample();
  const CommandResult asked = viewer_->execute(command);
  QVERIFY2(asked.accepted, qPrintable(asked.message));
  if (!fetching.isEmpty()) QCOMPARE(asked.message, fetching);
  // Answered at once: the molecule shown is still the sample.
  QCOMPARE(viewer_->item(QStringLiteral("Name")), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  // Up to here the event loop has not run since the command, so the old name above shows that
  // execute() did not wait for the file.
  const QString end = waitForEnd();
  QVERIFY2(end.startsWith(QLatin1String("Loaded ")), qPrintable(end));
  QCOMPARE(viewer_->item(QStringLiteral("Name")), name);
  const QString atoms = viewer_->item(QStringLiteral("Count")).value();
  // The mmCIF file gives 327 atoms, as trustedHttps_data() spells out; the looser bound serves the
  // PDB file too.
  QVERIFY(atoms.toInt() > 300);
  QCOMPARE(end, QStringLiteral("Loaded %1: %2 atoms").arg(name, atoms));
  // Announced as a load announces them: Name, then Count, then Status.
  const QStringList last = items_.events.mid(items_.events.size() - 3);
  // Progress reports may come before these three, so just the tail of the record is compared.
  QCOMPARE(last, (QStringList{"Name=" + name, "Count=" + atoms, "Status=" + end}));
  // The source address must be given for the ID rows as well, where the command held no address
  // and it came from the archive pattern.
  QVERIFY(
      viewer_->describe(QStringLiteral("information")).contains(QLatin1String("http://127.0.0.1")));
}

void tst_ViewerFetch::progressIsPaced() {
  loadSample();
  QElapsedTimer took;
  took.start();
  QVERIFY(viewer_->execute(QStringLiteral("fetch ") + server_.address("/trickle/1EJG.cif.gz"))
              .accepted);
  QVERIFY(waitForEnd().startsWith(QLatin1String("Loaded ")));
  const QStringList progress = items_.of(QStringLiteral("Status")).filter(QStringLiteral(" MB"));
  // Twenty pieces over a second give a few reports, not twenty.
  QVERIFY2(!progress.isEmpty(), qPrintable(items_.events.join(u'\n')));
  // At most one report per 250 ms and one more: 1000 ms allow 1000 / 250 + 1 = 5. The bound grows
  // with the time really taken, so a slow machine does not fail it.
  QVERIFY2(progress.size() <= took.elapsed() / 250 + 1, qPrintable(progress.join(u'\n')));
  // The total reads 0.0 because the packed file is below 0.05 MB; a larger data file would need
  // another pattern.
  QVERIFY2(QRegularExpression(QStringLiteral("^Status=Fetching .*: \\d+\\.\\d of 0\\.0 MB$"))
               .match(progress.first())
               .hasMatch(),
           qPrintable(progress.first()));
}

void tst_ViewerFetch::failuresKeepTheMolecule_data() {
  QTest::addColumn<QString>("command");
  // Text that the final status must contain, not the whole of it.
  QTest::addColumn<QString>("status");
  const QString at = server_.address(QString());
  // An ID that is not found is reported as a missing entry, and a full address, in the next row,
  // as a missing file.
  QTest::newRow("404") << "fetch 9zzz"
                       << "fetch 9ZZZ: there is no entry 9ZZZ";
  QTest::newRow("404 of an address")
      << "fetch " + at + "/none.cif"
      << "fetch " + at + "/none.cif: there is no file at " + at + "/none.cif";
  QTest::newRow("500") << "fetch " + at + "/err/9ZZZ.cif.gz"
                       << "fetch " + at +
                              "/err/9ZZZ.cif.gz: the server answered 500 Internal Server Error";
  QTest::newRow("stall after half") << "fetch " + at + "/stall/1EJG.cif.gz"
                                    << "no data came for 0.3 s";
  // The answer claims 3'000'000'000 bytes, more than a signed 32-bit number can hold, while its
  // body is the ordinary small file.
  QTest::newRow("oversized length") << "fetch " + at + "/huge/1EJG.cif.gz"
                                    << "the file is larger than 1.0 MB";
  QTest::newRow("truncated gzip") << "fetch " + at + "/cut/1EJG.cif.gz"
                                  << "the gzip data is cut short";
  QTest::newRow("corrupt gzip") << "fetch " + at + "/damaged/1EJG.cif.gz"
                                << "the gzip data is damaged";
  QTest::newRow("decompression bomb") << "fetch " + at + "/bomb/1EJG.cif.gz"
                                      << "it unpacks to more than 4.0 MB";
  QTest::newRow("not a structure") << "fetch " + at + "/text/1EJG.cif.gz"
                                   << "1EJG.cif.gz";
  // The answer points to its own path, so the count of redirects has to end it.
  QTest::newRow("redirect loop") << "fetch " + at + "/loop/1EJG.cif.gz"
                                 << "the server redirects more than 5 times";
  QTest::newRow("redirect to plain http elsewhere")
      << "fetch " + at + "/away/1EJG.cif.gz"
      << "redirects to http://vorlix.invalid/1EJG.cif.gz: plain http is refused";
}

// Bad downloads are accepted at first and fail later through Status. The molecule, its selection
// and the record of announcements must then be as before the command.
void tst_ViewerFetch::failuresKeepTheMolecule() {
  QFETCH(QString, command);
  QFETCH(QString, status);
  loadSample();
  const QString count = viewer_->item(QStringLiteral("Count")).value();
  QVERIFY(viewer_->execute(QStringLiteral("[select **A]")).accepted);
  const QString selected = viewer_->item(QStringLiteral("Count")).value();
  // Count follows the selection, so it has to differ from the full count here; otherwise an
  // unchanged Count at the end would not show that the selection survived.
  QVERIFY(selected != count);
  items_.events.clear();
  QVERIFY(viewer_->execute(command).accepted);
  const QString end = waitForEnd();
  QVERIFY2(end.startsWith(QLatin1String("fetch ")) && end.contains(status), qPrintable(end));
  QCOMPARE(viewer_->item(QStringLiteral("Name")), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  QCOMPARE(viewer_->item(QStringLiteral("Count")), selected);
  QCOMPARE(items_.of(QStringLiteral("Name")), QStringList());
  QCOMPARE(items_.of(QStringLiteral("Count")), QStringList());
}

void tst_ViewerFetch::connectionRefused() {
  quint16 port;
  {
    // listen() without a port lets the system pick a free one. The inner block then destroys the
    // server, which leaves a port number with no listener behind it.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    port = closed.serverPort();
  }  // nothing listens there now
  loadSample();
  QVERIFY(
      viewer_->execute(QStringLiteral("fetch http://127.0.0.1:%1/1EJG.cif.gz").arg(port)).accepted);
  QCOMPARE(waitForEnd(), QStringLiteral("fetch http://127.0.0.1:%1/1EJG.cif.gz: 127.0.0.1 refused "
                                        "the connection")
                             .arg(port));
  QCOMPARE(viewer_->item(QStringLiteral("Name")), QStringLiteral("VORLIX SAMPLE PROTEIN"));
}

void tst_ViewerFetch::certificateThatDoesNotVerify() {
  loadSample();
  QVERIFY(viewer_->execute(QStringLiteral("fetch ") + secure_.address("/1EJG.cif.gz")).accepted);
  const QString end = waitForEnd();
  // Qt's own words for the first fault of the certificate follow.
  QVERIFY2(end.contains(QLatin1String("the certificate of 127.0.0.1 does not verify (")) &&
               end.contains(QLatin1String("self-signed")),
           qPrintable(end));
  QCOMPARE(viewer_->item(QStringLiteral("Name")), QStringLiteral("VORLIX SAMPLE PROTEIN"));
}

void tst_ViewerFetch::trustedHttps_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("status");
  QTest::newRow("fetched") << "/1EJG.cif.gz"
                           << "Loaded " + kCrambin + ": 327 atoms";
  // Compared in full, unlike the failure rows, so the text has to name the address asked for and
  // not the target of the redirect.
  QTest::newRow("redirect to plain http")
      << "/down/1EJG.cif.gz"
      << "fetch " + secure_.address("/down/1EJG.cif.gz") + ": the server redirects to plain http";
}

void tst_ViewerFetch::trustedHttps() {
  QFETCH(QString, path);
  QFETCH(QString, status);
  // This process trusts the test's certificate, as a system would trust an authority's.
  const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
  // The default configuration is shared by the whole process, so the test adds its certificate to
  // a copy and keeps the old one to put back. It must be in place before the fetch opens its
  // connection.
  QSslConfiguration trusting = before;
  trusting.addCaCertificate(certificate_);
  QSslConfiguration::setDefaultConfiguration(trusting);
  loadSample();
  QVERIFY(viewer_->execute(QStringLiteral("fetch ") + secure_.address(path)).accepted);
  const QString end = waitForEnd();
  // Put back ahead of the comparison, because a QCOMPARE that fails returns at once and later
  // tests would run with the added trust.
  QSslConfiguration::setDefaultConfiguration(before);
  QCOMPARE(end, status);
}

void tst_ViewerFetch::executesAnswerDuringAStall() {
  FetchLimits patient = testLimits();
  // With the usual 300 ms the stall would end in an error during the test. 60 seconds keep the
  // download pending throughout, and cleanup() then destroys the viewer in the middle of it.
  patient.quietest = std::chrono::milliseconds(60000);
  viewer_->setFetchLimits(patient);
  loadSample();
  QVERIFY(
      viewer_->execute(QStringLiteral("fetch ") + server_.address("/stall/1EJG.cif.gz")).accepted);
  QTest::qWait(200);  // the first half has come; the rest never does
  for (const QString& command : {QStringLiteral("[select all]"), QStringLiteral("[rotate x 10]"),
                                 QStringLiteral("[spacefill on]")}) {
    QElapsedTimer took;
    took.start();
    QVERIFY(viewer_->execute(command).accepted);
    // A command that waited for the download would take up to 60 seconds, so one second separates
    // the two cases clearly.
    QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!viewer_->status().startsWith(QLatin1String("Fetching")));
  }
  // Shows that the last command really changed the scene and was not merely accepted.
  QVERIFY(viewer_->scene().styles.front().spacefill != 0);
  QCOMPARE(viewer_->item(QStringLiteral("Name")), QStringLiteral("VORLIX SAMPLE PROTEIN"));
}

void tst_ViewerFetch::otherCommandsCancel_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("name");  // the name shown once the trickle would have ended
  QTest::newRow("zap") << "zap"
                       << "";
  QTest::newRow("load") << "load pdb " + kSample << "VORLIX SAMPLE PROTEIN";
  // The cancelled trickle carries the mmCIF file and the new fetch the PDB file, so the name tells
  // which of them won.
  QTest::newRow("another fetch") << "fetch pdb 1EJG" << kCrambinPdb;
  QTest::newRow("quit") << "quit"
                        << "VORLIX SAMPLE PROTEIN";
}

void tst_ViewerFetch::otherCommandsCancel() {
  QFETCH(QString, command);
  QFETCH(QString, name);
  loadSample();
  QVERIFY(viewer_->execute(QStringLiteral("fetch ") + server_.address("/trickle/1EJG.cif.gz"))
              .accepted);
  // Long enough for the download to start and well short of the second it takes, so the command
  // meets it half done.
  QTest::qWait(200);
  QVERIFY(viewer_->execute(command).accepted);
  // 200 ms and 1500 ms together outlast the trickle, so a download that was not cancelled would
  // have replaced the name by now.
  QTest::qWait(1500);  // the trickle takes a second
  QCOMPARE(viewer_->item(QStringLiteral("Name")), name);
  // Only the command's own results are announced: one name at most, no late arrival.
  QVERIFY(items_.of(QStringLiteral("Name")).size() <= 1);
  QVERIFY2(!viewer_->status().startsWith(QLatin1String("Fetching")), qPrintable(viewer_->status()));
}

void tst_ViewerFetch::realArchive() {
  // The real archive over the internet, only when asked for: machines that test have none.
  if (qEnvironmentVariableIsEmpty("VORLIX_TEST_REAL_ARCHIVE"))
    QSKIP("set VORLIX_TEST_REAL_ARCHIVE=1 to fetch 1UBQ from the real archive");
  // Without the variable the viewer uses its built-in archive address; init() sets it again for
  // any later row.
  qunsetenv("VORLIX_ARCHIVE");
  // A stall limit of 300 ms suits a server on the same machine, not the internet, so the defaults
  // apply here.
  viewer_->setFetchLimits(FetchLimits{});
  QVERIFY(viewer_->execute(QStringLiteral("fetch 1ubq")).accepted);
  const QString end = waitForEnd(60000);
  QVERIFY2(end.startsWith(QLatin1String("Loaded ")), qPrintable(end));
  // 9zzz has the shape of an ID, so it passes the check made at once and the archive itself has to
  // say that there is no such entry.
  QVERIFY(viewer_->execute(QStringLiteral("fetch 9zzz")).accepted);
  QCOMPARE(waitForEnd(60000), QStringLiteral("fetch 9ZZZ: there is no entry 9ZZZ"));
}

}  // namespace viewertest

// Runs the tests under a QCoreApplication, which gives them an event loop without needing a
// display. The .moc file is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(viewertest::tst_ViewerFetch)
#include "tst_viewer_fetch.moc"
