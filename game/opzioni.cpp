// SPDX-License-Identifier: GPL-3.0-or-later
// The options: the menu command opens a new dialog every time, filled with
// the current settings, and waits until it is closed.
#include "game/contarelle.h"
#include "options/opzionicontarelle.h"

void Contarelle::mnuOpzioni_Click() {
  VisOpzioni();
}

void Contarelle::VisOpzioni() {
  OpzioniContarelle opzioni({Vel, Nmax, MaxTab});
  opzioni.TxtMaxTab.setText(QString::number(MaxTab));
  opzioni.TxtNMax.setText(Nmax.toText());
  opzioni.TxtVel.setText(Vel.toText());
  opzioni.showModal(form_);
}
