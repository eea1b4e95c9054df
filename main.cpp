#include <QApplication>
#include <QCommandLineParser>
#include <memory>

#include "game/contarelle.h"
#include "toolkit/accessibility.h"

namespace {
void describe(QCoreApplication& app) {
  QCoreApplication::setApplicationName(QStringLiteral("contarelle"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CONTARELLE_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
  // The window manager groups the windows with the menu entry of this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(CONTARELLE_APP_ID));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Le contarelle con Tobbo: un gioco per imparare le tabelline."));
  parser.addHelpOption();
  parser.addVersionOption();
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
}  // namespace

int main(int argc, char* argv[]) {
  if (onlyAsksForText(argc, argv)) {
    QCoreApplication app(argc, argv);
    describe(app);
    return 0;
  }
  QApplication app(argc, argv);
  describe(app);
  tk::installAccessibility();

  Contarelle window;
  window.show();
  return QApplication::exec();
}
