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
  if (design_.fontStretch == 0) {
    const QFont font = designFont(design_.fontName, design_.fontSize, design_.fontBold);
    const int width = pixelSpan(design_.box.left, design_.box.width).length;
    design_.fontStretch = design_.autoSize ? fittingStretch(font, design_.caption, width) : 100;
  }
  applyFont();
}

LabelDesign Label::copyDesign() const {
  LabelDesign copy = design_;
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
  if (design_.fontStretch != 100) {
    font_.setStretch(design_.fontStretch);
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
  const QFontMetricsF metrics(font_);
  const double width = std::ceil(metrics.horizontalAdvance(design_.caption));
  const double height = std::ceil(metrics.height());
  setMeasuredSize(float(pixelsToTwips(width)), float(pixelsToTwips(height)));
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
      lineReady_ = true;
    }
    const QSizeF size = line_.size();
    // The laid-out line is a pixel taller than the font's height, a pixel
    // that no glyph touches.
    if (size.width() <= box.width() && size.height() <= box.height() + 1) {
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
