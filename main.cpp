#include <QApplication>

#include "game/contarelle.h"
#include "toolkit/accessibility.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Contarelle"));
  tk::installAccessibility();

  Contarelle window;
  window.show();
  return QApplication::exec();
}
