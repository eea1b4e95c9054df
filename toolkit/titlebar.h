// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The title bar a fixed window draws itself where the client draws its frame.

#include <QWidget>

namespace tk {

// The title bar of a fixed window on Wayland, where the client draws its own
// frame and Qt's frame would offer minimise and maximise buttons to a window
// that has neither: the window's icon, its caption and a close button; a
// press anywhere else on it lets the compositor move the window.
class TitleBar : public QWidget {
 public:
  explicit TitleBar(QWidget* window);

  static bool wanted();  // the platform leaves the frame to the client
  static int heightInPixels();
  // The colour of the caption and the close button: the palette's text of an
  // active window, or of an inactive one.
  static QColor titleColour(const QPalette& palette, bool active);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect closeBox() const;
  bool closing_ = false;
};

}  // namespace tk
