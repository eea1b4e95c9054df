// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The game started where it can open no window, or asked only for text: it
// answers in one line, with a status, and never aborts.
class TestSenzaSchermo : public QObject {
  Q_OBJECT

 private slots:
  void answersWithoutADisplay_data();
  void answersWithoutADisplay();
  void startsOnTheOffscreenPlatform();
};

namespace {
// The game, with the environment of the desktop taken away and `settings`
// ("NAME=value") put in its place.
QProcessEnvironment environmentWith(const QStringList& settings, const QTemporaryDir& runtime) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  for (const QString& setting : settings) {
    environment.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
  }
  return environment;
}

QString game() {
  return qEnvironmentVariable("CONTARELLE");
}
}  // namespace

void TestSenzaSchermo::answersWithoutADisplay_data() {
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
  QTest::newRow("an unknown option, before the display")
      << QStringList{} << QStringList{"--nonsense"} << 1 << "^$"
      << "^contarelle: Unknown option 'nonsense'\\.\\n$";
  QTest::newRow("an unknown option among Qt's own")
      << QStringList{"DISPLAY=:31997"} << QStringList{"-platform", "xcb", "-reverse", "-x"} << 1
      << "^$"
      << "^contarelle: Unknown option 'x'\\.\\n$";
  QTest::newRow("--version needs no display")
      << QStringList{} << QStringList{"--version"} << 0 << "^contarelle \\S+\\n$"
      << "^$";
  QTest::newRow("--help needs no display")
      << QStringList{} << QStringList{"--help"} << 0
      << "Le contarelle con Tobbo: un gioco per imparare le tabelline\\."
      << "^$";
}

void TestSenzaSchermo::answersWithoutADisplay() {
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

void TestSenzaSchermo::startsOnTheOffscreenPlatform() {
  const QTemporaryDir runtime;
  QProcess process;
  process.setProcessEnvironment(environmentWith({"QT_QPA_PLATFORM=offscreen"}, runtime));
  process.start(game(), {});
  QVERIFY(process.waitForStarted());
  QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
  process.kill();
  process.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSenzaSchermo)
#include "tst_senzaschermo.moc"
