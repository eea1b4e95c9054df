// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <optional>

#include "game/contarelle.h"
#include "toolkit/accessibility.h"
#include "toolkit/fontwarmup.h"
#include "toolkit/process.h"
#include "toolkit/qtnotices.h"
#include "toolkit/qttranslation.h"
#include "toolkit/scanner.h"
#include "toolkit/startwatch.h"
#include "toolkit/utf8locale.h"

namespace {
// The game's names, and Qt's own words (a text box's menu, the command line's
// lines) in Italian like every other word of the game.
void describe() {
  QCoreApplication::setApplicationName(QStringLiteral("contarelle"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CONTARELLE_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
  // The window manager groups the windows with the menu entry of this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(CONTARELLE_APP_ID));
  tk::installQtTranslation(QLocale::Italian);
}

struct Options {
  QCommandLineOption help;
  QCommandLineOption version;
  QCommandLineOption scanning;
};

const QString kScanning = QStringLiteral("scansione");

// What the command line asks for, once read.
struct Request {
  std::optional<int> status;  // ended at once, with this status
  std::optional<std::chrono::milliseconds> scanning;
};

// --scansione may be given its seconds as --scansione=SECONDI, which
// QCommandLineParser does not take for an option of its own without a
// value: the seconds are taken out here into `seconds` (what follows the
// "=", as written), the option left in.
QStringList withoutSeconds(const QStringList& arguments, std::optional<QString>& seconds) {
  const QString prefix = QStringLiteral("--") + kScanning + QLatin1Char('=');
  QStringList left;
  for (const QString& argument : arguments) {
    if (argument.startsWith(prefix)) {
      seconds = argument.mid(prefix.size());
      left << argument.left(prefix.size() - 1);
    } else {
      left << argument;
    }
  }
  return left;
}

// The seconds between two steps: a number from 1 to 10, with a point or a
// comma; none where the text is anything else.
std::optional<std::chrono::milliseconds> scanInterval(const QString& seconds) {
  bool ok = false;
  const double value = QString(seconds).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || !(value >= 1 && value <= 10)) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(qRound(value * 1000));
}

// Help and version. Qt's Italian translation knows the help option by the
// words Qt gave it before Qt 6, not yet by those of addHelpOption(), so the
// option is made here with those words, which Qt's translation turns into
// Italian; the version option is Qt's own.
Options addOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Le contarelle con Tobbo: un gioco per imparare le tabelline."));
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help")},
      QCoreApplication::translate("QCommandLineParser", "Displays this help."));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption scanning(
      kScanning, QStringLiteral("Gioca con un solo pulsante: il riquadro passa da solo da un "
                                "comando all'altro ogni 2 secondi (--scansione=SECONDI: da 1 "
                                "a 10), e Spazio, Invio o un clic sceglie quello riquadrato."));
  parser.addOption(scanning);
  return {help, version, scanning};
}

// --help and --version answer without a screen, as command-line tools do,
// when the command line holds nothing else: anything more may be an option
// of Qt's, which only Qt can tell once it starts the window system.
bool asksOnlyForText(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  QCommandLineParser parser;
  const Options options = addOptions(parser);
  std::optional<QString> seconds;
  return parser.parse(withoutSeconds(arguments, seconds)) &&
         (parser.isSet(options.help) || parser.isSet(options.version));
}

// The command line that the application object left, its own options taken
// out: help and version are printed (status 0), an unknown option is reported
// (status 1); nothing when the game is to start. Printed here and not by
// QCommandLineParser::process(), which ends the program with exit(), running
// the static destructors under the threads that Qt and the font warm-up may
// still run.
Request answerCommandLine() {
  QCommandLineParser parser;
  const Options options = addOptions(parser);
  std::optional<QString> seconds;
  auto refuse = [](const QString& why) {
    std::fputs(qPrintable(QCoreApplication::applicationName() + QStringLiteral(": ") + why +
                          QLatin1Char('\n')),
               stderr);
    return Request{1, std::nullopt};
  };
  if (!parser.parse(withoutSeconds(QCoreApplication::arguments(), seconds))) {
    return refuse(parser.errorText());
  }
  if (parser.isSet(options.help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return {0, std::nullopt};
  }
  if (parser.isSet(options.version)) {
    std::fputs(qPrintable(QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n')),
               stdout);
    return {0, std::nullopt};
  }
  if (!parser.isSet(options.scanning)) {
    return {};
  }
  if (!seconds) {
    return {std::nullopt, tk::Scanner::kDefaultInterval};
  }
  const std::optional<std::chrono::milliseconds> interval = scanInterval(*seconds);
  if (!interval) {
    return refuse(QStringLiteral("--scansione vuole i secondi tra un passo e l'altro, "
                                 "da 1 a 10: ") +
                  *seconds);
  }
  return {std::nullopt, interval};
}

// Said in one line when the window system could not start: the platform
// plugin asked for does not exist, or there is no display it can use.
void reportStartFailure(const tk::StartFailure& failure) {
  if (!failure.unknownPlatform.isEmpty()) {
    std::fputs(qPrintable(QStringLiteral("contarelle: piattaforma grafica sconosciuta: ") +
                          failure.unknownPlatform + QLatin1Char('\n')),
               stderr);
    return;
  }
  const QByteArray x11 = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  QString why;
  if (x11.isEmpty() && wayland.isEmpty()) {
    why = QStringLiteral("DISPLAY e WAYLAND_DISPLAY non sono impostate");
  } else {
    auto shown = [](const char* name, const QByteArray& value) {
      return QLatin1String(name) + (value.isEmpty()
                                        ? QStringLiteral(" non impostata")
                                        : QStringLiteral("=") + QString::fromLocal8Bit(value));
    };
    why = QStringLiteral("non raggiunge lo schermo (") + shown("DISPLAY", x11) +
          QStringLiteral(", ") + shown("WAYLAND_DISPLAY", wayland) + QStringLiteral(")");
  }
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) {
    why += QStringLiteral(" con QT_QPA_PLATFORM=") + QString::fromLocal8Bit(platform);
  }
  std::fputs(qPrintable(QStringLiteral("contarelle: il gioco ha bisogno di una sessione grafica, "
                                       "ma ") +
                        why + QStringLiteral(": avvialo dal desktop.\n")),
             stderr);
}
}  // namespace

int main(int argc, char* argv[]) {
  tk::useUtf8CharacterType();
  tk::keepQtNoticesOffStandardError();
  if (asksOnlyForText(argc, argv)) {
    QCoreApplication app(argc, argv);
    describe();
    return answerCommandLine().status.value_or(0);
  }
  tk::StartWatch watch(&reportStartFailure);
  tk::FontWarmUp fonts;
  // Qt takes its own options (-platform xcb, -style Fusion, -reverse...) out
  // of argc and argv as it starts the window system: what it leaves is ours.
  // So an unknown option is told only once a display answers; without one,
  // the game says it needs one.
  QApplication app(argc, argv);
  watch.done();
  describe();
  const Request request = answerCommandLine();
  if (const std::optional<int> status = request.status) {
    // Ended at once, as every way out of the game ends it, with the window
    // system and the font reading just started: nothing is torn down under
    // them. (Qt reads the font configuration as the application object
    // starts on the offscreen platform, beside the warm-up's reading, and
    // fontconfig then keeps a little of one copy that a leak checker reports
    // at an ordinary exit.)
    tk::endProcess(*status);
  }
  tk::installAccessibility();
  if (request.scanning) {
    tk::Scanner::start(*request.scanning);
  }

  fonts.wait();
  Contarelle window;
  window.show();
  return QApplication::exec();
}
