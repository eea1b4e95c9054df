// SPDX-License-Identifier: GPL-3.0-or-later
// The child's answers and the dialogue with Tobbo: a wrong thought drops a
// "NO", the right one ends the exercise with "OK", and Tobbo or the "OK"
// bring the invitation back.
#include "game/contarelle.h"

void Contarelle::Numero_Click(std::int16_t index) {
  InfoInCaduta = true;
  // Thought 1 always carries the product: the index alone decides.
  if (index == 1) {
    Esatto();
  } else {
    Sbagliato();
  }
}

void Contarelle::Esatto() {
  mnuOpzioni.setEnabled(true);
  Tempo.setEnabled(false);
  Operazione.setCaption(Operazione.Caption() + QStringLiteral(" = ") + Numero(1).Caption());
  Info.setCaption(QStringLiteral("OK"));
  Info.setTop(float(double(Tobbo(0).Top()) + double(Tobbo(0).Height()) / 2));
  Info.setLeft(float(double(Tobbo(0).Left()) + Tobbo(0).Width()));
  Info.setVisible(true);
  const int thoughts = thoughtCount();
  for (int i = 1; i <= thoughts; ++i) {
    Numero.unload(std::int16_t(i));
  }
  Risolto = -1;
}

void Contarelle::Sbagliato() {
  Info.setTop(Area.Top());
  Info.setVisible(true);
  Info.setCaption(QStringLiteral("NO"));
}

void Contarelle::Tobbo_Click(std::int16_t index) {
  if (index == 1) {
    Avvio();
  } else if (index == 0 && Risolto) {
    showInvitation();
  }
}

void Contarelle::Info_Click() {
  if (Risolto) {
    showInvitation();
  }
}

void Contarelle::showInvitation() {
  Tobbo(1).setVisible(true);
  Tobbo(0).setVisible(false);
  Operazione.setVisible(false);
  Info.setVisible(false);
  Domanda.setVisible(true);
  LblSI.setVisible(true);
  LblNO.setVisible(true);
}
