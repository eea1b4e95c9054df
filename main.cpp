// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

#include "game/contarelle.h"
#include "toolkit/accessibility.h"
#include "toolkit/fontwarmup.h"
#include "toolkit/startwatch.h"

namespace {
void addOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Le contarelle con Tobbo: un gioco per imparare le tabelline."));
  parser.addHelpOption();
  parser.addVersionOption();
}

void describe(QCoreApplication& app) {
  QCoreApplication::setApplicationName(QStringLiteral("contarelle"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CONTARELLE_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
  // The window manager groups the windows with the menu entry of this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(CONTARELLE_APP_ID));

  QCommandLineParser parser;
  addOptions(parser);
  // Help, version and unknown options print and end the program here.
  parser.process(app);
}

// --help and --version answer without a screen, as command-line tools do.
bool onlyAsksForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
        arg == "--version" || arg == "-?") {
      return true;
    }
  }
  return false;
}

// The command line without the options that Qt takes for itself when it
// starts the window system (-platform xcb, -style Fusion, -reverse...).
QStringList withoutQtOptions(int argc, char* argv[]) {
  static const QByteArrayList withValue = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowtitle",
                                           "title",
                                           "qwindowicon",
                                           "icon",
                                           "session",
                                           "display",
                                           "name",
                                           "visual",
                                           "style",
                                           "stylesheet"};
  static const QByteArrayList alone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  QStringList kept;
  for (int i = 0; i < argc; ++i) {
    QByteArray arg(argv[i]);
    if (i > 0 && arg.startsWith('-') && arg != "-" && arg != "--") {
      QByteArray name = arg.mid(arg.startsWith("--") ? 2 : 1);
      if (alone.contains(name) || name.startsWith("qmljsdebugger=") || name.startsWith("style=") ||
          name.startsWith("stylesheet=")) {
        continue;
      }
      if (withValue.contains(name)) {
        ++i;
        continue;
      }
    }
    kept << QString::fromLocal8Bit(arg);
  }
  return kept;
}

// An unknown option is reported as Qt reports it, before any display is
// looked for.
bool reportUnknownOptions(int argc, char* argv[]) {
  QCommandLineParser parser;
  addOptions(parser);
  if (parser.parse(withoutQtOptions(argc, argv))) {
    return false;
  }
  std::fputs(qPrintable(QStringLiteral("contarelle: ") + parser.errorText() + QLatin1Char('\n')),
             stderr);
  return true;
}

// Said in one line when Qt could open no display.
void reportNoDisplay() {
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
  if (reportUnknownOptions(argc, argv)) {
    return 1;
  }
  if (onlyAsksForText(argc, argv)) {
    QCoreApplication app(argc, argv);
    describe(app);
    return 0;
  }
  tk::StartWatch watch(&reportNoDisplay);
  tk::FontWarmUp fonts;
  QApplication app(argc, argv);
  watch.done();
  describe(app);
  tk::installAccessibility();

  fonts.wait();
  Contarelle window;
  window.show();
  return QApplication::exec();
}
