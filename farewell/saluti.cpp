// SPDX-License-Identifier: GPL-3.0-or-later
#include "farewell/saluti.h"

#include "farewell/salutidesign.h"
#include "toolkit/announcer.h"
#include "toolkit/process.h"
#include "toolkit/scanner.h"

namespace {
// The address lies between the pictures and the dedication in the stacking
// order: its element is added just before the dedication is made.
tk::Container& withAddress(tk::ControlArray<tk::Label, tk::LabelDesign>& label2, tk::Form& form) {
  // The array's only element has index 1; there is no element 0.
  label2.add(1, form, saluti_design::label2());
  return form;
}
}  // namespace

// Members are built in the order the class declares them, and that order sets the stacking. Label2
// must stay declared before Label1, because withAddress uses the array while Label1's arguments
// are being worked out.
Saluti::Saluti()
    : form_(saluti_design::saluti()),
      Image2(form_, saluti_design::image2()),
      Image1(form_, saluti_design::image1()),
      Label2(QStringLiteral("Label2")),
      Label1(withAddress(Label2, form_), saluti_design::label1()) {
  wireEvents();
  form_.load();
}

Saluti::~Saluti() = default;

// The handlers capture this, so the object must stay at the same address for as long as its
// controls can raise events.
void Saluti::wireEvents() {
  form_.onClick = [this] { Form_Click(); };
  form_.onUnload = [this](bool& cancel) { Form_Unload(cancel); };
  Image1.onClick = [this] { Image1_Click(); };
  Image2.onClick = [this] { Image2_Click(); };
  Label1.onClick = [this] { Label1_Click(); };
  Label2.onClick = [this](std::int16_t index) { Label2_Click(index); };
}

void Saluti::showModal(const tk::Form& owner) {
  // A child who cannot see the window hears the dedication, the address and
  // the way out as it opens.
  form_.say(tk::asSentences({Label1.Caption(), Label2(1).Caption(), uscita()}));
  form_.showModal(&owner);
}

// How the window is closed, for a child who cannot see it: with one switch,
// by the switch; otherwise by the keys that close a window.
QString Saluti::uscita() {
  return tk::Scanner::running() ? QStringLiteral("Per uscire premi il pulsante.")
                                : QStringLiteral("Per uscire premi Alt e F4.");
}

void Saluti::Form_Click() {
  tk::endProcess();
}

// The cancel flag is left untouched, as the process ends before the caller could read it.
void Saluti::Form_Unload(bool&) {
  tk::endProcess();
}

void Saluti::Image1_Click() {
  tk::endProcess();
}

void Saluti::Image2_Click() {
  tk::endProcess();
}

void Saluti::Label1_Click() {
  tk::endProcess();
}

void Saluti::Label2_Click(std::int16_t) {
  tk::endProcess();
}
