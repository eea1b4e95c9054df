// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A single-line text box whose MaxLength limits what the user types or pastes.

#include <QLineEdit>

#include "toolkit/colour.h"
#include "toolkit/control.h"

namespace tk {

struct TextBoxDesign {
  QString name{};
  QString description{};  // what the box holds, for screen readers: its label's caption
  Box box{};
  QString text{};
  int maxLength = 0;  // 0: no limit
  QString fontName = QStringLiteral("Arial");
  float fontSize = 8.25f;
  bool fontBold = false;
  OleColour backColour = rgb(255, 255, 255);
  OleColour foreColour = kSystemWindowText;
  bool visible = true;
};

class LengthLimit;

// A single-line text box. MaxLength limits what the user types or pastes, in
// whole characters: a paste is cut to what fits, a key that does not fit is
// refused. A longer text written by the program is shown whole; while the
// text is longer than MaxLength the user may only shorten it.
class TextBox : public Control {
 public:
  TextBox(Container& container, const TextBoxDesign& design);

  QString Text() const { return edit_->text(); }
  void setText(const QString& text);
  int MaxLength() const { return maxLength_; }
  void setFocus();

 private:
  QLineEdit* edit_;
  LengthLimit* limit_ = nullptr;
  int maxLength_;
};

}  // namespace tk
