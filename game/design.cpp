// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/design.h"

#include "common/windowdesign.h"

namespace design {

namespace {
// The labels of the main window: Arial, transparent, sized to their caption.
tk::LabelDesign blueLabel(const char* name, tk::Box box, const QString& caption, float points) {
  tk::LabelDesign label;
  label.name = QString::fromLatin1(name);
  label.box = box;
  label.caption = caption;
  label.fontSize = points;
  label.foreColour = kBlue;
  label.alignment = tk::Alignment::Centre;
  // Form_Resize sets the font size of Domanda and Operazione, then reads their width and height
  // back to centre them on the cloud, so the label must follow its caption.
  label.autoSize = true;
  return label;
}

tk::ShapeDesign cloud(const char* name, tk::Box box) {
  tk::ShapeDesign shape;
  shape.name = QString::fromLatin1(name);
  shape.description = QStringLiteral("Nuvoletta dei pensieri di Tobbo");
  shape.box = box;
  return shape;
}
}  // namespace

tk::FormDesign contarelle() {
  return look::window(QStringLiteral("Contarelle"), QStringLiteral("Contarelle"), 10830, 9120,
                      tk::BorderStyle::Sizable);
}

tk::TimerDesign tempo() {
  return {QStringLiteral("Tempo"), 0, false};
}

tk::PanelDesign area() {
  tk::PanelDesign panel;
  panel.name = QStringLiteral("Area");
  // A screen reader passes over the play area: what a child hears is what
  // lies in it.
  panel.description = QString();
  // Left, top, width and height in twips. Form_Resize replaces all four with shares of the
  // window's size, the width for instance with 0.55 of the window's.
  panel.box = {4560, 3840, 5895, 3255};
  panel.backColour = tk::kSystemWindowBackground;
  panel.pointer = tk::MousePointer::Crosshair;
  return panel;
}

tk::LabelDesign lblNO() {
  // The box is relative to Area, the parent that the constructor gives both words; Form_Resize
  // moves "SI" to 0.3 and "NO" to 0.7 of Area's width.
  return blueLabel("LblNO", {0, 960, 720, 540}, QStringLiteral("NO"), 24);
}

tk::LabelDesign lblSI() {
  return blueLabel("LblSI", {0, 0, 450, 540}, QStringLiteral("SI"), 24);
}

tk::LabelDesign numero() {
  // Element 0 of the array, hidden from the start: the thoughts of an exercise count from 1, where
  // the loops of Tempo_Timer and Esatto begin.
  tk::LabelDesign label;
  label.name = QStringLiteral("Numero");
  label.box = {4320, 1560, 1080, 360};
  label.caption = QStringLiteral("Numero");
  label.fontSize = 15.75f;
  label.autoSize = true;
  label.visible = false;
  label.pointer = tk::MousePointer::Icon;
  label.pointerPicture = QStringLiteral(":/assets/stella.svg");
  return label;
}

tk::LabelDesign autore() {
  return blueLabel("Autore", {120, 600, 2820, 240},
                   QStringLiteral("di Calcolastro <tobbo@example.org>"), 9.75f);
}

tk::LabelDesign scritta() {
  return blueLabel("Scritta", {120, 120, 4380, 495}, QStringLiteral("Le contarelle con Tobbo"),
                   21.75f);
}

tk::LabelDesign info() {
  tk::LabelDesign label = blueLabel("Info", {6000, 7560, 810, 540}, QStringLiteral("Info"), 24);
  label.visible = false;
  label.announced = true;
  // What the child waits for is never hidden by the play area.
  label.onTop = true;
  return label;
}

tk::LabelDesign operazione() {
  // Esatto appends " = " and the product to the caption, so "6 x 10" ends as "6 x 10 = 60".
  tk::LabelDesign label =
      blueLabel("Operazione", {4080, 3120, 240, 495}, QStringLiteral("?"), 21.75f);
  label.visible = false;
  label.announced = true;
  return label;
}

tk::LabelDesign domanda() {
  // Visible from the start, unlike Operazione, which shares its place on the cloud; Form_KeyDown
  // tells by this which of the two to say.
  tk::LabelDesign label = blueLabel("Domanda", {5160, 1560, 4830, 495},
                                    QStringLiteral("Vuoi fare i conti con me?"), 21.75f);
  // The question comes before "SI" and "NO", whenever it shows.
  label.announced = true;
  return label;
}

tk::ShapeDesign nuvolina3() {
  // The boxes of neighbouring ellipses overlap by 15 twips: this one ends at 2760 + 1215 = 3975
  // and Nuvolina2 starts at 3960. Form_Resize makes them just touch.
  return cloud("Nuvolina3", {2880, 2760, 2775, 1215});
}
tk::ShapeDesign nuvolina2() {
  return cloud("Nuvolina2", {2760, 3960, 855, 375});
}
tk::ShapeDesign nuvolina1() {
  return cloud("Nuvolina1", {2280, 4320, 615, 375});
}

tk::ImageDesign tobboSorride() {
  tk::ImageDesign image;
  // Form_Resize writes the ratio 2460 / 3780 out again for both pictures, so a new shape here
  // needs the same change there.
  image.box = {1800, 5040, 2460, 3780};
  image.picture = QStringLiteral(":/assets/tobbo-sorride.svg");
  image.description = QStringLiteral("Tobbo sorridente");
  image.stretch = true;
  return image;
}

tk::ImageDesign tobboPensa() {
  tk::ImageDesign image;
  image.box = {-240, 3720, 2340, 3930};
  image.picture = QStringLiteral(":/assets/tobbo-pensa.svg");
  image.description = QStringLiteral("Tobbo pensieroso");
  image.stretch = true;
  // Tobbo(0) starts hidden and Tobbo(1) visible, the state that showInvitation restores.
  image.visible = false;
  return image;
}

tk::MenuDesign mnuFile() {
  return {QStringLiteral("mnuFile"), QStringLiteral("File"), true};
}
tk::MenuDesign mnuOpzioni() {
  return {QStringLiteral("mnuOpzioni"), QStringLiteral("&Opzioni"), true};
}
tk::MenuDesign mnuEsci() {
  return {QStringLiteral("mnuEsci"), QStringLiteral("&Esci"), true};
}

}  // namespace design
