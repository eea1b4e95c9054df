// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text label drawn by its container, sized to its caption when AutoSize is on.

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QStaticText>
#include <functional>
#include <optional>

#include "toolkit/colour.h"
#include "toolkit/drawn.h"
#include "toolkit/pointer.h"

namespace tk {

enum class Alignment : int { Left = 0, Right = 1, Centre = 2 };

struct LabelDesign {
  QString name{};
  Box box{};
  QString caption{};
  QString fontName = QStringLiteral("Arial");
  float fontSize = 8.25f;
  bool fontBold = false;
  // Letter spacing in logical pixels, 0 or less; none: the label finds it
  // when it is first measured, so that its caption fits the width of its box.
  std::optional<double> letterSpacing{};
  OleColour foreColour = kSystemButtonText;
  Alignment alignment = Alignment::Left;
  bool autoSize = false;  // off: the caption wraps at word boundaries
  bool visible = true;
  // On: the label is feedback that a screen reader says when it shows or
  // its caption changes, though it never takes the focus.
  bool announced = false;
  // Lies above every other control of its container, panels included.
  bool onTop = false;
  MousePointer pointer = MousePointer::Default;
  QString pointerPicture{};  // resource path of a custom pointer picture
};

// A transparent text label, drawn by its container. With AutoSize on, Width
// and Height follow the caption on one line and are measured again on every
// write of Caption, FontSize or FontBold; Left and Top stay. A design
// caption that the substitute font sets a few percent wider than its box is
// set with its letters closed up just enough to fit, and keeps that letter
// spacing at every size the label then takes.
class Label : public Drawn {
 public:
  Label(Container& container, const LabelDesign& design);

  // The design of a copy: every property as it stands now, but hidden.
  LabelDesign copyDesign() const;

  const QString& Caption() const { return design_.caption; }
  void setCaption(const QString& caption);
  float FontSize() const { return design_.fontSize; }
  void setFontSize(float points);
  bool FontBold() const { return design_.fontBold; }
  void setFontBold(bool bold);
  OleColour ForeColor() const { return design_.foreColour; }
  void setForeColor(OleColour colour);
  Alignment alignment() const { return design_.alignment; }
  bool autoSize() const { return design_.autoSize; }
  bool wordWrap() const { return !design_.autoSize; }
  const QString& fontName() const { return design_.fontName; }
  MousePointer mousePointer() const { return design_.pointer; }
  const QString& pointerPicture() const { return design_.pointerPicture; }
  // The font the caption is measured and drawn with, and its colour.
  const QFont& font() const { return font_; }
  const QColor& colour() const { return colour_; }

  void paint(QPainter& painter) const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  QString accessibleName() const override {
    return spoken ? spoken(design_.caption) : design_.caption;
  }
  // How a screen reader is to say the caption where a speech synthesiser
  // would not read it as a child does; none: as it is written.
  std::function<QString(const QString& caption)> spoken;

 protected:
  void measure() override;
  QSizeF measuredSize() const override;

 private:
  void applyFont();
  // Finds the letter spacing that fits the design's caption to the design's
  // box; true when it closed the letters up.
  bool fitToDesignBox() const;
  // Measures now when shown; a hidden label is measured when next read.
  void remeasure();

  LabelDesign design_;
  // The font, and the letter spacing that fits the design's caption to the
  // design's box: found at the first measure, which a read may take, and
  // kept.
  mutable QFont font_;
  mutable std::optional<double> spacing_;
  mutable QString fitCaption_;  // the design's caption and width, until fitted
  int fitWidth_ = 0;
  // The caption laid out once on one line, until its text or font changes.
  mutable QStaticText line_;
  mutable QSizeF lineSize_;  // line_.size(), kept: it is asked at every paint
  mutable bool lineReady_ = false;
  QColor colour_;
  int flags_;
};

}  // namespace tk
