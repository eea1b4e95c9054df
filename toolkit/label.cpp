#include "toolkit/label.h"

#include <QFontMetricsF>
#include <cmath>

#include "toolkit/font.h"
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
    : Control(container, new Clickable<QLabel>, design.name, design.box, design.visible),
      label_(static_cast<Clickable<QLabel>*>(widget())),
      design_(design) {
  label_->setTextFormat(Qt::PlainText);
  label_->setText(design_.caption);
  label_->setAlignment(qtAlignment(design_.alignment));
  label_->setWordWrap(!design_.autoSize);
  label_->setAttribute(Qt::WA_TranslucentBackground);
  label_->setAutoFillBackground(false);
  applyPointer(label_, design_.pointer, design_.pointerPicture);
  // The handler may unload this control: it runs from a copy.
  label_->onClick = [this] {
    if (onClick) {
      auto handler = onClick;
      handler();
    }
  };
  setForeColor(design_.foreColour);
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
  label_->setText(caption);
  measure();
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
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, toQColor(colour));
  label_->setPalette(palette);
}

void Label::applyFont() {
  label_->setFont(designFont(design_.fontName, design_.fontSize, design_.fontBold));
  measure();
}

void Label::measure() {
  if (!design_.autoSize) {
    return;
  }
  const QFontMetricsF metrics(label_->font());
  const double width = std::ceil(metrics.horizontalAdvance(design_.caption));
  const double height = std::ceil(metrics.height());
  setMeasuredSize(float(pixelsToTwips(width)), float(pixelsToTwips(height)));
}

}  // namespace tk
