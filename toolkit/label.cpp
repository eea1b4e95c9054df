// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/surface.h"
#include "toolkit/twips.h"

namespace tk {

namespace {
Qt::Alignment qtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}
}  // namespace

Label::Label(Container& container, const LabelDesign& design)
    : Drawn(container, design.name, design.box, design.visible),
      design_(design),
      flags_(int(qtAlignment(design.alignment)) | Qt::TextForceLeftToRight |
             (design.autoSize ? 0 : int(Qt::TextWordWrap))) {
  if (design_.pointer != MousePointer::Default) {
    setPointer(cursorFor(design_.pointer, design_.pointerPicture));
  }
  colour_ = toQColor(design_.foreColour);
  setAnnounced(design_.announced);
  spacing_ = design_.letterSpacing;
  if (!spacing_ && design_.autoSize) {
    fitCaption_ = design_.caption;
    fitWidth_ = pixelSpan(design_.box.left, design_.box.width).length;
  } else if (!spacing_) {
    spacing_ = 0;
  }
  applyFont();
  if (design_.onTop) {
    liftAboveWidgets();
  }
}

// Measuring the design's caption takes the font's engine: it is done when
// the label is first measured, so a label hidden at the start costs nothing
// until it shows.
bool Label::fitToDesignBox() const {
  if (spacing_) {
    return false;
  }
  const QFont font = designFont(design_.fontName, design_.fontSize, design_.fontBold);
  spacing_ = fittingSpacing(font, fitCaption_, fitWidth_);
  fitCaption_.clear();
  if (*spacing_ == 0) {
    return false;
  }
  font_.setLetterSpacing(QFont::AbsoluteSpacing, *spacing_);
  lineReady_ = false;
  return true;
}

LabelDesign Label::copyDesign() const {
  // A copy is set in the font its model was fitted with, found now if the
  // model was never measured.
  fitToDesignBox();
  LabelDesign copy = design_;
  copy.letterSpacing = spacing_;
  copy.box = box();
  copy.visible = false;
  return copy;
}

void Label::setCaption(const QString& caption) {
  design_.caption = caption;
  lineReady_ = false;
  repaint();
  remeasure();
  notify(QAccessible::NameChanged);
  announceChange();
}

void Label::setFontSize(float points) {
  design_.fontSize = points;
  applyFont();
}

void Label::setFontBold(bool bold) {
  design_.fontBold = bold;
  applyFont();
}

void Label::setForeColor(OleColour colour) {
  design_.foreColour = colour;
  colour_ = toQColor(colour);
  repaint();
}

void Label::applyFont() {
  // Resolved against the container's font, as a widget's font would be.
  font_ = designFont(design_.fontName, design_.fontSize, design_.fontBold)
              .resolve(container().host()->font());
  if (spacing_ && *spacing_ != 0) {
    font_.setLetterSpacing(QFont::AbsoluteSpacing, *spacing_);
  }
  lineReady_ = false;
  repaint();
  remeasure();
}

void Label::remeasure() {
  if (!design_.autoSize) {
    return;
  }
  // The thoughts are loaded hidden and given a caption, a size and a weight
  // before they show: they are measured once, with the font they show in.
  if (!Visible()) {
    measureLater();
    return;
  }
  measure();
}

void Label::measure() {
  const QSizeF size = measuredSize();
  setMeasuredSize(float(size.width()), float(size.height()));
}

QSizeF Label::measuredSize() const {
  QFontMetricsF metrics(font_);
  double advance = metrics.horizontalAdvance(design_.caption);
  if (!spacing_ && fitCaption_ == design_.caption && std::ceil(advance) <= fitWidth_) {
    // The design's caption fits its box as it is: nothing to fit, and no
    // second measure of it (most labels of a window, at its start).
    spacing_ = 0;
    fitCaption_.clear();
  } else if (fitToDesignBox()) {
    metrics = QFontMetricsF(font_);
    advance = metrics.horizontalAdvance(design_.caption);
  }
  const double width = std::ceil(advance);
  const double height = std::ceil(metrics.height());
  return {pixelsToTwips(width), pixelsToTwips(height)};
}

void Label::paint(QPainter& painter) const {
  if (design_.caption.isEmpty()) {
    return;
  }
  painter.setFont(font_);
  painter.setPen(colour_);
  const QRect box = geometry();
  if (design_.autoSize) {
    // One line, laid out once: it draws the very pixels drawText would.
    if (!lineReady_) {
      line_.setText(design_.caption);
      line_.setTextFormat(Qt::PlainText);
      line_.setPerformanceHint(QStaticText::AggressiveCaching);
      line_.prepare(QTransform(), font_);
      lineSize_ = line_.size();
      lineReady_ = true;
    }
    const QSizeF size = lineSize_;
    // The laid-out line is a pixel taller than the font's height, a pixel
    // that no glyph touches.
    const bool tall = size.height() <= box.height() + 1;
    // A bold line is laid out up to a pixel wider than it measures; set from
    // the left and cut at its box it shows what drawText shows, from glyphs
    // laid out once rather than at every paint.
    if (tall && size.width() > box.width() && size.width() <= box.width() + 1 &&
        design_.alignment == Alignment::Left) {
      painter.save();
      painter.setClipRect(box, Qt::IntersectClip);
      painter.drawStaticText(QPointF(box.topLeft()), line_);
      painter.restore();
      return;
    }
    if (tall && size.width() <= box.width()) {
      double x = box.left();
      if (design_.alignment == Alignment::Right) {
        x += box.width() - size.width();
      } else if (design_.alignment == Alignment::Centre) {
        x += (box.width() - size.width()) / 2;
      }
      painter.drawStaticText(QPointF(x, box.top()), line_);
      return;
    }
  }
  // Wrapped at word boundaries, or cut off by a box too small for it.
  painter.drawText(box, flags_, design_.caption);
}

}  // namespace tk
