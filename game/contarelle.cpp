// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/contarelle.h"

#include "game/design.h"
#include "game/voce.h"

// Builds the main window from the designs, connects its events and sets the options the game
// starts with. The form comes first, then the controls with the form, the play area or the File
// menu as parent, so the members' declaration order matters. The control arrays are filled before
// the handlers and the focus order are set, and the form is loaded last. After that the handlers
// carry the game.
Contarelle::Contarelle()
    : form_(design::contarelle()),
      Tempo(form_, design::tempo()),
      Area(form_, design::area()),
      LblNO(Area, design::lblNO()),
      LblSI(Area, design::lblSI()),
      Numero(QStringLiteral("Numero")),
      Autore(form_, design::autore()),
      Scritta(form_, design::scritta()),
      Info(form_, design::info()),
      Operazione(form_, design::operazione()),
      Domanda(form_, design::domanda()),
      Nuvolina3(form_, design::nuvolina3()),
      Nuvolina2(form_, design::nuvolina2()),
      Nuvolina1(form_, design::nuvolina1()),
      Tobbo(QStringLiteral("Tobbo")),
      mnuFile(form_, design::mnuFile()),
      mnuOpzioni(mnuFile, design::mnuOpzioni()),
      mnuEsci(mnuFile, design::mnuEsci()),
      random_(std::make_unique<SystemRandomSource>()) {
  // Element 0 is never a thought: Avvio loads and Esatto unloads from 1 upward, so this one stays,
  // invisible.
  Numero.add(0, Area, design::numero());
  // The index carries meaning: 1 smiles and starts an exercise when clicked, 0 thinks while one
  // runs.
  Tobbo.add(1, form_, design::tobboSorride());
  Tobbo.add(0, form_, design::tobboPensa());
  wireEvents();
  orderFocus();
  form_.load();
}

// Members go in reverse order of declaration, so the controls are gone before form_.
Contarelle::~Contarelle() = default;

void Contarelle::wireEvents() {
  form_.onLoad = [this] { Form_Load(); };
  form_.onResize = [this] { Form_Resize(); };
  Tempo.onTimer = [this] { Tempo_Timer(); };
  LblSI.onClick = [this] { LblSI_Click(); };
  LblNO.onClick = [this] { LblNO_Click(); };
  Numero.onClick = [this](std::int16_t index) { Numero_Click(index); };
  Info.onClick = [this] { Info_Click(); };
  Tobbo.onClick = [this](std::int16_t index) { Tobbo_Click(index); };
  // The feedback label and the thinking Tobbo answer a click only once the
  // exercise is solved: told so, the toolkit offers them to no way in
  // before, and a click on a falling "NO" goes to what lies beneath it.
  Info.answering = [this] { return Risolto != 0; };
  Tobbo(0).answering = [this] { return Risolto != 0; };
  mnuEsci.onClick = [this] { mnuEsci_Click(); };
  mnuOpzioni.onClick = [this] { mnuOpzioni_Click(); };
  form_.onUnload = [this](bool& cancel) { Form_Unload(cancel); };
  form_.onKeyDown = [this](int key, Qt::KeyboardModifiers shift) { Form_KeyDown(key, shift); };
  form_.onNotFound = [this](const QString& typed) { Form_NotFound(typed); };
  // The cloud shows "6 x 10"; a screen reader says "sei per dieci".
  Operazione.spoken = &voce::operazione;
}

// The keyboard goes round the controls of the screen that shows: the
// invitation, the thoughts from the smallest number up (an order that tells
// nothing of which is right), or the solved exercise.
void Contarelle::orderFocus() {
  tk::FocusOrder order;
  order.group({&LblSI, &LblNO, &Tobbo(1)});
  order.group(tk::FocusOrder::elementsOf(Numero), tk::FocusOrder::Sort::ByNumber);
  order.group({&Info, &Tobbo(0)});
  form_.setFocusOrder(std::move(order));
}

void Contarelle::show() {
  form_.show();
}

void Contarelle::setRandomSource(std::unique_ptr<RandomSource> source) {
  // The former source is destroyed here. The new one must not be null: Avvio seeds and reads it
  // unchecked.
  random_ = std::move(source);
}

void Contarelle::Form_Load() {
  // A speed of 100 gives each axis a whole step from -50 to 49 twips per tick.
  Vel = SettingValue(std::int16_t(100));
  // Factors run from 0 to 10, both included.
  MaxTab = 10;
  // Seven thoughts: the product and six others.
  Nmax = SettingValue(std::int16_t(7));
}

// What Tobbo asks or thinks, said again on request: the question in the
// invitation, the multiplication while it runs and once it is solved.
void Contarelle::Form_KeyDown(int key, Qt::KeyboardModifiers shift) {
  if (key != voce::kRipeti || shift != Qt::NoModifier) {
    return;
  }
  form_.say(Domanda.Visible() ? Domanda.Caption() : voce::operazione(Operazione.Caption()));
}

void Contarelle::Form_NotFound(const QString& typed) {
  form_.say(voce::nonCe(typed));
}
