// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows a modal message with one OK button.

#include <QString>

class QWidget;

namespace tk {

// A modal message: the text, a caption, one OK button, no icon.
void messageBox(QWidget* parent, const QString& text, const QString& caption);

}  // namespace tk
