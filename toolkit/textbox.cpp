#include "toolkit/textbox.h"

#include <algorithm>

#include "toolkit/font.h"

namespace tk {

namespace {
constexpr int kNoLimit = 32767;
}

TextBox::TextBox(Container& container, const TextBoxDesign& design)
    : Control(container, new QLineEdit, design.name, design.box, design.visible),
      edit_(static_cast<QLineEdit*>(widget())),
      maxLength_(design.maxLength) {
  edit_->setFont(designFont(design.fontName, design.fontSize, design.fontBold));
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, toQColor(design.backColour));
  palette.setColor(QPalette::Text, toQColor(design.foreColour));
  edit_->setPalette(palette);
  // Qt's own limit does the work; it is only widened to a longer text that
  // the program put in, and narrows again as the user shortens it.
  QObject::connect(edit_, &QLineEdit::textChanged, [this] { fitLimit(); });
  setText(design.text);
}

void TextBox::setText(const QString& text) {
  const int limit = maxLength_ > 0 ? maxLength_ : kNoLimit;
  edit_->setMaxLength(std::max<int>(limit, text.size()));
  edit_->setText(text);
}

void TextBox::setFocus() {
  edit_->setFocus(Qt::OtherFocusReason);
}

void TextBox::fitLimit() {
  const int limit = maxLength_ > 0 ? maxLength_ : kNoLimit;
  edit_->setMaxLength(std::max<int>(limit, edit_->text().size()));
}

}  // namespace tk
