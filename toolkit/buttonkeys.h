// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace tk {

// The keys of a window's push buttons: Return presses the focused button, or
// else the window's default one; Esc presses its cancel button. Keys that a
// control of the window took never reach it.
class ButtonKeys : public QObject {
 public:
  explicit ButtonKeys(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace tk
