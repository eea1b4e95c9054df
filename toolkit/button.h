// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A graphical push button with the Default (Enter) or Cancel (Esc) role.

#include <QPushButton>
#include <functional>

#include "toolkit/colour.h"
#include "toolkit/control.h"

namespace tk {

enum class ButtonRole { None, Default, Cancel };

// Where a button keeps its role, for the window that handles Enter and Esc.
inline constexpr char kButtonRoleProperty[] = "tk.buttonRole";

struct ButtonDesign {
  QString name{};
  QString description{};  // what the button does, for screen readers
  Box box{};
  QString picture{};  // resource path of the SVG shown instead of a caption
  OleColour backColour = 0x8000000F;
  ButtonRole role = ButtonRole::None;
  bool visible = true;
};

// A graphical push button: a picture, no caption. The window clicks its
// Default button on Enter (unless another button has the focus) and its
// Cancel button on Esc.
class Button : public Control {
 public:
  Button(Container& container, const ButtonDesign& design);

  ButtonRole role() const { return role_; }
  QPushButton* button() const { return button_; }

  std::function<void()> onClick;

 private:
  QPushButton* button_;
  ButtonRole role_;
};

}  // namespace tk
