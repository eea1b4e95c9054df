// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/textbox.h"

#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>

#include "toolkit/font.h"

namespace tk {

namespace {
// Characters as the user counts them: code points, a pair of surrogates one.
qsizetype characters(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
      ++count;
    }
  }
  return count;
}

// The place at or before `at` where a character and its combining marks begin.
qsizetype clusterStartAtOrBefore(const QString& text, qsizetype at) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(at);
  return finder.isAtBoundary() ? at : std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

// The place at or after `at` where one begins (or the end).
qsizetype clusterStartAtOrAfter(const QString& text, qsizetype at) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(at);
  if (finder.isAtBoundary()) {
    return at;
  }
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? text.size() : next;
}

// How much of `inserted` fits in `room` characters, cut only where a
// character and its combining marks end.
qsizetype fitting(const QString& inserted, qsizetype room) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, inserted);
  qsizetype kept = 0;
  qsizetype used = 0;
  for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
    used += characters(QStringView(inserted).mid(kept, next - kept));
    if (used > room) {
      break;
    }
    kept = next;
  }
  return kept;
}
}  // namespace

// Judges every change of the box's text against the one before it, counting
// whole characters (code points). A change that ends within the limit, or
// shortens the text, is taken as it is; stepping back through the box's own
// undo history is taken too, since every text there was once taken. Anything
// else has inserted more than fits: the inserted part is cut to what fits,
// never inside a character nor between a character and its combining marks,
// and a change of which nothing fits is refused, so the box keeps its text,
// cursor and selection.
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
    if (program_ || text == previous_ || edit_->isRedoAvailable()) {
      return Acceptable;
    }
    const qsizetype count = characters(text);
    if (count <= limit_ || count < characters(previous_)) {
      return Acceptable;
    }
    // What the change kept of the text before it: a head and a tail, each
    // of whole characters. The cursor stands right after what was inserted.
    const qsizetype length = text.size();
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
    head = clusterStartAtOrBefore(text, head);
    tail = length - clusterStartAtOrAfter(text, std::max(length - tail, head));
    const qsizetype room = limit_ - characters(QStringView(text).left(head)) -
                           characters(QStringView(text).right(tail));
    if (room <= 0) {
      return Invalid;
    }
    const QString inserted = text.mid(head, length - tail - head);
    const qsizetype kept = fitting(inserted, room);
    if (kept == 0) {
      return Invalid;
    }
    text = text.left(head) + inserted.left(kept) + text.right(tail);
    cursor = int(head + kept);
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
  // Text in a script the design's font lacks (a child may type or paste
  // anything) shows as boxes: looking it up among the system's other fonts
  // took Qt up to 15 s on a desktop with many, and wrote a line on standard
  // error for every font it tried.
  QFont font = designFont(design.fontName, design.fontSize, design.fontBold);
  font.setStyleStrategy(QFont::NoFontMerging);
  edit_->setFont(font);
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
