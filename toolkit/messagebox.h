#pragma once

#include <QString>

class QWidget;

namespace tk {

// A modal message: the text, a caption, one OK button, no icon.
void messageBox(QWidget* parent, const QString& text, const QString& caption);

}  // namespace tk
