// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puts Qt's own translation of the texts Qt writes by itself into place.

#include <QLibraryInfo>
#include <QLocale>
#include <QString>

class QTranslator;

namespace tk {

// Qt writes some texts by itself: a text box's context menu, the standard
// buttons, the command line's help and errors. From now on it writes them in
// `language`, whatever the desktop's, from Qt's own translation (qtbase) in
// `folder`, Qt's translations folder unless told. Needs the application
// object, which owns the translator; call it before the first text is made.
// Where the translation is missing, Qt goes on in English and this returns
// null; otherwise the translator installed.
QTranslator* installQtTranslation(
    QLocale::Language language,
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace tk
