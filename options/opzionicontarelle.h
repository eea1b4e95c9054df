// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "options/settingvalue.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/textbox.h"

// The three settings the dialog reads and writes, held by the window that
// opens it.
struct Impostazioni {
  SettingValue& Vel;
  SettingValue& Nmax;
  std::int16_t& MaxTab;
};

// The options dialog: the number of Tobbo's thoughts, their speed and the
// highest table. OK writes all three settings back when all three texts are
// valid, and otherwise names the first bad box; Cancel, Esc and the close
// button write nothing. Every way of closing it ends its modal show.
class OpzioniContarelle {
 public:
  explicit OpzioniContarelle(Impostazioni settings);
  ~OpzioniContarelle();
  OpzioniContarelle(const OpzioniContarelle&) = delete;
  OpzioniContarelle& operator=(const OpzioniContarelle&) = delete;

  // Shown modally, centred on the screen over the window that opens it (the
  // owner), the focus in TxtNMax; returns once the dialog is closed.
  void showModal(const tk::Form& owner);
  tk::Form& form() { return form_; }

  // Events.
  void Command1_Click();
  void Command2_Click();

 private:
  tk::Form form_;
  Impostazioni settings_;

 public:
  // The controls, in the order of the design.
  tk::Label LblNmax;
  tk::TextBox TxtNMax;
  tk::Label LblVel;
  tk::TextBox TxtVel;
  tk::Label LblTab;
  tk::TextBox TxtMaxTab;
  tk::Button Command1;
  tk::Button Command2;

 private:
  // Shows one of the four messages and moves the focus to the box it names.
  void report(const QString& message, tk::TextBox& box);
};
