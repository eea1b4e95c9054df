// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/opzionicontarelle.h"

#include <limits>

#include "common/wholenumber.h"
#include "options/design.h"
#include "options/numerictext.h"
#include "options/settinglimits.h"
#include "toolkit/messagebox.h"
#include "toolkit/taborder.h"

namespace {
// Runs the options dialog, from building its controls to handing the accepted values back to the
// window that opened it. The user's texts stay in the boxes until OK, which reads and checks them
// and only then writes through the references in settings_. A bad text leads to a message and back
// to its box, with the dialog still open.
const QString kTitle = QStringLiteral("Numerandia");

// The messages name the limits that the checks apply.
QString velNotANumber() {
  return QStringLiteral("La velocità deve essere un numero compreso tra %1 e %2!!!")
      .arg(limits::kVel.lowest)
      .arg(limits::kVel.highest);
}
QString velOutOfRange() {
  return QStringLiteral("La velocità deve essere compresa tra %1 e %2!!!")
      .arg(limits::kVel.lowest)
      .arg(limits::kVel.highest);
}
// The first arg() fills %1 and the second %2, giving "tra 2 e 99", so lowest must come first.
QString nmaxWrong() {
  return QStringLiteral("Tobbo riesce ad avere tra %1 e %2 pensieri!!!")
      .arg(limits::kNmax.lowest)
      .arg(limits::kNmax.highest);
}
// Names only the upper limit, though a negative number or a text that is no number gets this
// message too.
QString maxTabWrong() {
  return QStringLiteral("Tobbo conosce al max la contarella del %1!!!")
      .arg(limits::kMaxTab.highest);
}
}  // namespace

// Each control is built on form_, which must therefore stay declared before them. The settings are
// references, so the variables behind them must outlive the dialog.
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
  // Set beforehand, since showModal() returns only once the dialog is closed.
  TxtNMax.setFocus();
  form_.showModal(&owner);
}

// OK: the speed first, then the thoughts, then the table; the first bad box
// ends it. Each text is read once, and the value read is the one written.
void OpzioniContarelle::Command1_Click() {
  const auto vel = readNumericText(TxtVel.Text());
  if (!vel) {
    report(velNotANumber(), TxtVel);
    return;
  }
  // The check sees the value unrounded: "9.9" is refused, not taken as 10.
  if (!limits::kVel.admits(*vel)) {
    report(velOutOfRange(), TxtVel);
    return;
  }
  const auto nmax = readNumericText(TxtNMax.Text());
  if (!nmax || !limits::kNmax.admits(*nmax)) {
    report(nmaxWrong(), TxtNMax);
    return;
  }
  const auto maxTab = readNumericText(TxtMaxTab.Text());
  if (!maxTab || !limits::kMaxTab.admits(*maxTab)) {
    report(maxTabWrong(), TxtMaxTab);
    return;
  }

  // Written only after all three checks, so a bad last box leaves every setting as it was. Speed
  // and thoughts keep the typed text, while the table is rounded: "2.5" is stored as 2.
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
