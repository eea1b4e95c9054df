#pragma once

#include <QLabel>
#include <functional>

#include "toolkit/clickable.h"
#include "toolkit/colour.h"
#include "toolkit/control.h"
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
  OleColour foreColour = kSystemButtonText;
  Alignment alignment = Alignment::Left;
  bool autoSize = false;  // off: the caption wraps at word boundaries
  bool visible = true;
  MousePointer pointer = MousePointer::Default;
  QString pointerPicture{};  // resource path of a custom pointer picture
};

// A transparent text label. With AutoSize on, Width and Height follow the
// caption on one line and are measured again on every write of Caption,
// FontSize or FontBold; Left and Top stay.
class Label : public Control {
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
  const QString& fontName() const { return design_.fontName; }
  MousePointer mousePointer() const { return design_.pointer; }
  const QString& pointerPicture() const { return design_.pointerPicture; }

  std::function<void()> onClick;

 private:
  void applyFont();
  void measure();

  Clickable<QLabel>* label_;
  LabelDesign design_;
};

}  // namespace tk
