#pragma once

#include <QLineEdit>

#include "toolkit/colour.h"
#include "toolkit/control.h"

namespace tk {

struct TextBoxDesign {
  QString name{};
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

// A single-line text box. MaxLength limits what the user types or pastes; a
// longer text written by the program is shown whole, and the user may then
// shorten it but not lengthen it.
class TextBox : public Control {
 public:
  TextBox(Container& container, const TextBoxDesign& design);

  QString Text() const { return edit_->text(); }
  void setText(const QString& text);
  int MaxLength() const { return maxLength_; }
  void setFocus();

 private:
  void fitLimit();

  QLineEdit* edit_;
  int maxLength_;
};

}  // namespace tk
