// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <string>

// The game started where it can open no window, asked only for text, or given
// an option or a platform it does not know, on a desktop in English: it
// answers in Italian, in one line, with a status, and never aborts.
class TestSenzaSchermo : public QObject {
  Q_OBJECT

 private slots:
  void answers_data();
  void answers();
  void startsOnTheOffscreenPlatform_data();
  void startsOnTheOffscreenPlatform();
};

namespace {
// An English desktop's locale. A machine without it (a minimal root has only
// C.UTF-8) is given C.UTF-8, which Qt also reads as English: a locale named
// but not installed is what Qt rightly warns about on standard error.
QString englishLocale() {
  const char* before = std::setlocale(LC_ALL, nullptr);
  const std::string kept = before ? before : "C";
  const bool installed = std::setlocale(LC_ALL, "en_US.UTF-8") != nullptr;
  std::setlocale(LC_ALL, kept.c_str());
  return installed ? QStringLiteral("en_US.UTF-8") : QStringLiteral("C.UTF-8");
}

// The game, with the environment of the desktop taken away, an English
// locale, and `settings` ("NAME=value") put in its place; "NAME=" with
// nothing after it takes NAME away.
QProcessEnvironment environmentWith(const QStringList& settings, const QTemporaryDir& runtime) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
    environment.remove(QString::fromLatin1(name));
  }
  for (const QString& name : environment.keys()) {
    if (name.startsWith(QLatin1String("LC_"))) {
      environment.remove(name);
    }
  }
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("LC_ALL"), englishLocale());
  environment.insert(QStringLiteral("LANG"), englishLocale());
  environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
  for (const QString& setting : settings) {
    const QString name = setting.section(QLatin1Char('='), 0, 0);
    const QString value = setting.section(QLatin1Char('='), 1);
    if (value.isEmpty()) {
      environment.remove(name);
    } else {
      environment.insert(name, value);
    }
  }
  return environment;
}

QString game() {
  return qEnvironmentVariable("CONTARELLE");
}
}  // namespace

void TestSenzaSchermo::answers_data() {
  QTest::addColumn<QStringList>("settings");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");  // patterns
  QTest::addColumn<QString>("err");
  const QString needs = QStringLiteral(
      "^contarelle: il gioco ha bisogno di una sessione grafica, ma %1: avvialo dal "
      "desktop\\.\\n$");
  QTest::newRow("no display set") << QStringList{} << QStringList{} << 1 << "^$"
                                  << needs.arg("DISPLAY e WAYLAND_DISPLAY non sono impostate");
  QTest::newRow("an X display that does not answer")
      << QStringList{"DISPLAY=:31997"} << QStringList{} << 1 << "^$"
      << needs.arg("non raggiunge lo schermo \\(DISPLAY=:31997, WAYLAND_DISPLAY non impostata\\)");
  QTest::newRow("a Wayland display that does not answer")
      << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=nowhere-31997"} << QStringList{}
      << 1 << "^$"
      << needs.arg(
             "non raggiunge lo schermo \\(DISPLAY non impostata, "
             "WAYLAND_DISPLAY=nowhere-31997\\) con QT_QPA_PLATFORM=wayland");
  // Qt takes its own options out of the command line only as it starts the
  // window system, so without a display the display is what is missing.
  QTest::newRow("an unknown option where no display answers")
      << QStringList{} << QStringList{"--nonsense"} << 1 << "^$"
      << needs.arg("DISPLAY e WAYLAND_DISPLAY non sono impostate");
  const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");
  QTest::newRow("an unknown option")
      << QStringList{offscreen} << QStringList{"--nonsense"} << 1 << "^$"
      << "^contarelle: Opzione sconosciuta 'nonsense'\\.\\n$";
  QTest::newRow("two unknown options")
      << QStringList{offscreen} << QStringList{"--bogus", "-n"} << 1 << "^$"
      << "^contarelle: Opzioni sconosciute: bogus, n\\.\\n$";
  QTest::newRow("an unknown option among Qt's own")
      << QStringList{} << QStringList{"-platform", "offscreen",     "-reverse", "-style",
                                      "Fusion",    "-qwindowtitle", "x",        "-x"}
      << 1 << "^$"
      << "^contarelle: Opzione sconosciuta 'x'\\.\\n$";
  const QString unknownPlatform = QStringLiteral(
      "^contarelle: piattaforma grafica sconosciuta: Could not find the Qt platform plugin "
      "\"nosuch\" in \"\"\\. Available platform plugins are: [^\\n]*\\boffscreen\\b[^\\n]*\\.\\n$");
  QTest::newRow("an unknown platform plugin through -platform")
      << QStringList{offscreen} << QStringList{"-platform", "nosuch"} << 1 << "^$"
      << unknownPlatform;
  QTest::newRow("an unknown platform plugin through QT_QPA_PLATFORM")
      << QStringList{"QT_QPA_PLATFORM=nosuch", "DISPLAY=:31997"} << QStringList{} << 1 << "^$"
      << unknownPlatform;
  QTest::newRow("--version needs no display")
      << QStringList{} << QStringList{"--version"} << 0 << "^contarelle \\S+\\n$"
      << "^$";
  const QString help = QStringLiteral(
      "^Utilizzo: \\S*contarelle \\[opzioni\\]\\n"
      "Le contarelle con Tobbo: un gioco per imparare le tabelline\\.\\n"
      "\\n"
      "Opzioni:\\n"
      "  -h, --help +Mostra questa guida\\.\\n"
      "  -v, --version +Mostra le informazioni sulla versione\\.\\n"
      "  --scansione +Gioca con un solo pulsante: [^\\n]*\\n(?: {4,}\\S[^\\n]*\\n)+$");
  QTest::newRow("--help needs no display")
      << QStringList{} << QStringList{"--help"} << 0 << help << "^$";
  QTest::newRow("-h needs no display") << QStringList{} << QStringList{"-h"} << 0 << help << "^$";
  QTest::newRow("--help among Qt's own options")
      << QStringList{} << QStringList{"-platform", "offscreen", "-reverse", "--help"} << 0 << help
      << "^$";
  // A terminal or a fresh system with the C locale, or none: Qt would
  // switch the character type to UTF-8 and say so; the game does it first.
  QTest::newRow("--version under the C locale")
      << QStringList{"LC_ALL=C", "LANG=C"} << QStringList{"--version"} << 0
      << "^contarelle \\S+\\n$"
      << "^$";
  QTest::newRow("--help with no locale set")
      << QStringList{"LC_ALL=", "LANG=", "LANGUAGE="} << QStringList{"--help"} << 0 << help << "^$";
  QTest::newRow("an unknown option under the POSIX locale")
      << QStringList{offscreen, "LC_ALL=POSIX"} << QStringList{"--nonsense"} << 1 << "^$"
      << "^contarelle: Opzione sconosciuta 'nonsense'\\.\\n$";
  const QString seconds = QStringLiteral(
      "^contarelle: --scansione vuole i secondi tra un passo e l'altro, da 1 a 10: ");
  QTest::newRow("scanning every 0 seconds")
      << QStringList{offscreen} << QStringList{"--scansione=0"} << 1 << "^$" << seconds + "0\\n$";
  QTest::newRow("scanning every 11 seconds")
      << QStringList{offscreen} << QStringList{"--scansione=11"} << 1 << "^$" << seconds + "11\\n$";
  QTest::newRow("scanning every few seconds")
      << QStringList{offscreen} << QStringList{"--scansione=pochi"} << 1 << "^$"
      << seconds + "pochi\\n$";
  QTest::newRow("scanning with no seconds after =")
      << QStringList{offscreen} << QStringList{"--scansione="} << 1 << "^$" << seconds + "\\n$";
  QTest::newRow("--version among Qt's own options")
      << QStringList{offscreen} << QStringList{"-style", "Fusion", "--version"} << 0
      << "^contarelle \\S+\\n$"
      << "^$";
}

void TestSenzaSchermo::answers() {
  QFETCH(QStringList, settings);
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, err);
  QVERIFY2(!game().isEmpty(), "CONTARELLE names the game to start");
  const QTemporaryDir runtime;
  QProcess process;
  process.setProcessEnvironment(environmentWith(settings, runtime));
  process.start(game(), arguments);
  QVERIFY(process.waitForFinished(10000));
  const QString said = QString::fromLocal8Bit(process.readAllStandardError());
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // an abort is a crash
  QCOMPARE(process.exitCode(), status);
  QVERIFY2(QRegularExpression(err).match(said).hasMatch(), qPrintable(said));
  const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
  QVERIFY2(QRegularExpression(out).match(printed).hasMatch(), qPrintable(printed));
}

void TestSenzaSchermo::startsOnTheOffscreenPlatform_data() {
  QTest::addColumn<QStringList>("settings");
  QTest::newRow("on an English desktop") << QStringList{};
  QTest::newRow("under the C locale") << QStringList{"LC_ALL=C", "LANG=C"};
  QTest::newRow("with no locale set") << QStringList{"LC_ALL=", "LANG=", "LANGUAGE="};
  QTest::newRow("with C for the character type alone")
      << QStringList{"LC_ALL=", "LC_CTYPE=C", "LANG=C.UTF-8"};
}

void TestSenzaSchermo::startsOnTheOffscreenPlatform() {
  QFETCH(QStringList, settings);
  const QTemporaryDir runtime;
  QProcess process;
  process.setProcessEnvironment(
      environmentWith(QStringList{"QT_QPA_PLATFORM=offscreen"} + settings, runtime));
  process.start(game(), {});
  QVERIFY(process.waitForStarted());
  // A span in which nothing may happen: a game that finds no screen it can
  // use ends within it, with its line on standard error, as the rows above
  // show; one that starts runs until it is stopped, and says nothing.
  QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
  process.kill();
  process.waitForFinished();
  QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
}

QTEST_GUILESS_MAIN(TestSenzaSchermo)
#include "tst_senzaschermo.moc"
