#pragma once

class QWidget;

namespace tk {

// Pictures are announced to screen readers as graphics, under their description.
void installAccessibility();
void markAsPicture(QWidget* widget);
// Top-level windows are announced as such.
void markAsWindow(QWidget* widget);

}  // namespace tk
