// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qttranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tk {

// Loads the qtbase translation for a language from a folder and installs it; if either step fails,
// the translator is deleted and null returned. On success the application owns it.
QTranslator* installQtTranslation(QLocale::Language language, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
      QCoreApplication::installTranslator(translator)) {
    return translator;
  }
  delete translator;
  return nullptr;
}

}  // namespace tk
