// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QWidget>
#include <cstdint>
#include <vector>

// The plain-Qt way of flying the thoughts: one panel that paints every number
// itself from a cached QStaticText. The numbers are made as the game makes its
// thoughts (bold, 14 to 28 points, seven dark colours, a step of -50 to 49
// twips a tick each way, all starting at the centre) and turn at the edges the
// same way.
class NumberPanel : public QWidget {
 public:
  explicit NumberPanel(QWidget* parent = nullptr);

  // Makes `count` numbers at the centre, each with its own size, colour and step.
  void load(int count, std::uint32_t seed);
  // One tick: every number turns at the edges it touches and moves one step;
  // the old and the new box of each are marked for repaint, or with
  // setWholeRepaint(true) the whole panel once.
  void step();
  void setWholeRepaint(bool whole) { wholeRepaint_ = whole; }

  int count() const { return int(numbers_.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Number {
    QStaticText text;
    QFont font;
    QColor colour;
    QRectF box;  // pixels
    QPointF step;
  };
  std::vector<Number> numbers_;
  bool wholeRepaint_ = false;
};
