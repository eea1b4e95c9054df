#include "toolkit/textbox.h"

#include <QValidator>
#include <algorithm>

#include "toolkit/font.h"

namespace tk {

// Judges every change of the box's text against the one before it. A change
// that ends within the limit, or shortens the text, is taken as it is;
// stepping back through the box's own undo history is taken too, since every
// text there was once taken. Anything else has inserted more than fits: the
// inserted part is cut to what fits, and a change of which nothing fits is
// refused, so the box keeps its text, cursor and selection.
class LengthLimit : public QValidator {
 public:
  LengthLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString& text) { previous_ = text; });
  }

  // The program's own text is shown whole.
  void setProgramText(const QString& text) {
    program_ = true;
    edit_->setText(text);
    program_ = false;
    previous_ = edit_->text();
  }

  State validate(QString& text, int& cursor) const override {
    const qsizetype length = text.size();
    if (program_ || text == previous_ || length <= limit_ || length < previous_.size() ||
        edit_->isRedoAvailable()) {
      return Acceptable;
    }
    // What the change kept of the text before it: a head and a tail. The
    // cursor stands right after what was inserted.
    qsizetype tail = std::clamp<qsizetype>(length - cursor, 0, previous_.size());
    if (text.right(tail) != previous_.right(tail)) {
      tail = 0;
      while (tail < std::min(length, previous_.size()) &&
             text[length - 1 - tail] == previous_[previous_.size() - 1 - tail]) {
        ++tail;
      }
    }
    const qsizetype headLimit = std::min(length, previous_.size()) - tail;
    qsizetype head = 0;
    while (head < headLimit && text[head] == previous_[head]) {
      ++head;
    }
    const qsizetype room = limit_ - head - tail;
    if (room <= 0) {
      return Invalid;
    }
    text = text.left(head + room) + text.right(tail);
    cursor = int(head + room);
    return Acceptable;
  }

 private:
  QLineEdit* edit_;
  int limit_;
  QString previous_;
  bool program_ = false;
};

TextBox::TextBox(Container& container, const TextBoxDesign& design)
    : Control(container, new QLineEdit, design.name, design.box, design.visible),
      edit_(static_cast<QLineEdit*>(widget())),
      maxLength_(design.maxLength) {
  edit_->setFont(designFont(design.fontName, design.fontSize, design.fontBold));
  edit_->setAccessibleName(design.description);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, toQColor(design.backColour));
  palette.setColor(QPalette::Text, toQColor(design.foreColour));
  edit_->setPalette(palette);
  if (maxLength_ > 0) {
    limit_ = new LengthLimit(edit_, maxLength_);
    edit_->setValidator(limit_);
  }
  setText(design.text);
}

void TextBox::setText(const QString& text) {
  if (limit_) {
    limit_->setProgramText(text);
  } else {
    edit_->setText(text);
  }
}

void TextBox::setFocus() {
  edit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tk
