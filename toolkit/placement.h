// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace tk {

// Where a top-level window stands and how large it is with its frame: the
// frame as the platform knows it, the window centred on the screen (again
// once its frame is known) or once over the window that opened it, and
// whether its outer size or its minimised state changed since it last told.
class Placement {
 public:
  explicit Placement(QWidget& window) : window_(&window) {}

  // The frame as the platform knows it at this moment; none before it is
  // known.
  QMargins frameMargins() const;
  // The window with its frame, in pixels of the screen.
  QRect outerGeometry() const;
  // Resizes the window so that, with the frame it has now, it has this
  // outer size.
  void setOuterSize(QSize outer);

  // Centred with its frame; until the window is mapped the frame counts as
  // none.
  void centreOnScreen();
  // Centred once, before it is mapped, over the screen its owner shows on.
  void placeOnce(const Placement* owner);

  // The size or the frame may have changed: a window still standing where
  // it was centred before its frame was known is centred again. True when
  // the outer size is not the one last told.
  bool outerSizeMayHaveChanged();
  // The window was minimised, maximised or restored. True when its
  // minimised state is not the one last told.
  bool stateChanged();
  // The outer size and state as they are now were told.
  void told();

 private:
  QWidget* window_;
  std::optional<QPoint> centredAt_;  // where the frame was put, while it stays there
  QSize centredFrame_;               // the frame counted when it was put there
  QSize toldSize_;                   // the outer size last told, in pixels
  bool toldMinimised_ = false;
};

}  // namespace tk
