// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "toolkit/controlarray.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

// The farewell window, through which every way out of the game passes. It
// cannot be dismissed: any click on it, and closing it, ends the program.
class Saluti {
 public:
  Saluti();
  ~Saluti();

  // Shows the window modally, centred, over the window that opens it (the
  // owner). Every way out of it ends the program, so this never returns to
  // its caller.
  void showModal(const tk::Form& owner);
  tk::Form& form() { return form_; }

  // Events: each ends the program at once.
  [[noreturn]] void Form_Click();
  [[noreturn]] void Form_Unload(bool& cancel);
  [[noreturn]] void Image1_Click();
  [[noreturn]] void Image2_Click();
  [[noreturn]] void Label1_Click();
  [[noreturn]] void Label2_Click(std::int16_t index);

 private:
  void wireEvents();
  static QString uscita();

  tk::Form form_;

 public:
  // The controls, from the bottom of the stacking order to the top.
  tk::Image Image2;
  tk::Image Image1;
  tk::ControlArray<tk::Label, tk::LabelDesign> Label2;
  tk::Label Label1;
};
