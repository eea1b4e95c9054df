// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

#include "toolkit/framewatch.h"
#include "toolkit/modalfocus.h"

class QEvent;
class QWidget;

namespace tk {

// What a top-level window answers to the window system: a frame it is told
// of late, the keyboard given to it or its activation while a modal window
// blocks it (both handed on to the modal window), and, for a window of fixed
// size, a minimise it has no box for (it comes straight back).
class WindowTies : public QObject {
 public:
  WindowTies(QWidget* window, bool fixedSize, std::function<void()> frameMayHaveChanged);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool fixedSize_;
  FrameWatch frameWatch_;
  ModalFocus modalFocus_;
};

}  // namespace tk
