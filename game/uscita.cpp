// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out of the game: "NO", File > Esci and closing the window each
// show the farewell window, from which the program ends.
#include "game/contarelle.h"

void Contarelle::LblNO_Click() {
  showFarewell();
}

void Contarelle::mnuEsci_Click() {
  showFarewell();
}

// The farewell window opens from inside the closing: the main window stays on
// the screen behind it, and the program ends before the closing is done.
void Contarelle::Form_Unload(bool&) {
  showFarewell();
}

// One farewell window, made when it is first needed; an exercise that is
// running goes on behind it, since its timer keeps ticking.
void Contarelle::showFarewell() {
  if (!saluti_) {
    saluti_ = std::make_unique<Saluti>();
  }
  saluti_->showModal(form_);
}
