// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/opzionicontarelle.h"

#include <limits>

#include "common/wholenumber.h"
#include "options/design.h"
#include "options/numerictext.h"
#include "toolkit/messagebox.h"
#include "toolkit/taborder.h"

namespace {
const QString kTitle = QStringLiteral("Numerandia");
const QString kVelNotANumber =
    QStringLiteral("La velocità deve essere un numero compreso tra 10 e 900!!!");
const QString kVelOutOfRange = QStringLiteral("La velocità deve essere compresa tra 10 e 900!!!");
const QString kNmaxWrong = QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!");
const QString kMaxTabWrong = QStringLiteral("Tobbo conosce al max la contarella del 1000!!!");

bool within(double value, double lowest, double highest) {
  return !(value < lowest) && !(value > highest);
}
}  // namespace

OpzioniContarelle::OpzioniContarelle(Impostazioni settings)
    : form_(opzioni::opzioniContarelle()),
      settings_(settings),
      LblNmax(form_, opzioni::lblNmax()),
      TxtNMax(form_, opzioni::txtNMax()),
      LblVel(form_, opzioni::lblVel()),
      TxtVel(form_, opzioni::txtVel()),
      LblTab(form_, opzioni::lblTab()),
      TxtMaxTab(form_, opzioni::txtMaxTab()),
      Command1(form_, opzioni::command1()),
      Command2(form_, opzioni::command2()) {
  tk::setTabOrder({&TxtNMax, &TxtVel, &TxtMaxTab, &Command1, &Command2});
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  form_.load();
}

OpzioniContarelle::~OpzioniContarelle() = default;

void OpzioniContarelle::showModal(const tk::Form& owner) {
  TxtNMax.setFocus();
  form_.showModal(&owner);
}

// OK: the speed first, then the thoughts, then the table; the first bad box
// ends it. Each text is read once, and the value read is the one written.
void OpzioniContarelle::Command1_Click() {
  const auto vel = readNumericText(TxtVel.Text());
  if (!vel) {
    report(kVelNotANumber, TxtVel);
    return;
  }
  if (!within(*vel, 10, 900)) {
    report(kVelOutOfRange, TxtVel);
    return;
  }
  const auto nmax = readNumericText(TxtNMax.Text());
  if (!nmax || !within(*nmax, 2, 99)) {
    report(kNmaxWrong, TxtNMax);
    return;
  }
  const auto maxTab = readNumericText(TxtMaxTab.Text());
  if (!maxTab || !within(*maxTab, 0, 1000)) {
    report(kMaxTabWrong, TxtMaxTab);
    return;
  }

  settings_.Vel = SettingValue(TxtVel.Text());
  settings_.Nmax = SettingValue(TxtNMax.Text());
  settings_.MaxTab = std::int16_t(roundHalfEven(*maxTab, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max()));
  form_.unload();
}

// Cancel, and Esc, which clicks it.
void OpzioniContarelle::Command2_Click() {
  form_.unload();
}

void OpzioniContarelle::report(const QString& message, tk::TextBox& box) {
  tk::messageBox(form_.widget(), message, kTitle);
  box.setFocus();
}
