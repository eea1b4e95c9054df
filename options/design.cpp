// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/design.h"

#include "common/windowdesign.h"

namespace opzioni {

namespace {
// Builds the starting look of the options dialog as plain design values, one function for the
// window and one for each control. The helpers in the unnamed namespace fill in what captions,
// boxes and buttons have in common, and the functions after them pass only what differs. Nothing
// is kept between calls: each one returns a fresh value.
constexpr tk::OleColour kLightCyan = tk::rgb(192, 255, 255);

// Each caption serves twice, as the label's text and as the description of the box below it, so
// one edit changes both.
const QString kCaptionNmax = QStringLiteral("Numero pensieri");
const QString kCaptionVel = QStringLiteral("Velocità dei pensieri");
const QString kCaptionTab = QStringLiteral("Tobbo conosce le contarelle fino a quella del...");

// The captions: Arial 14.25, transparent, sized to their text.
tk::LabelDesign caption(const char* name, tk::Box box, const QString& text) {
  tk::LabelDesign label;
  label.name = QString::fromLatin1(name);
  label.box = box;
  label.caption = text;
  label.fontSize = 14.25f;
  label.autoSize = true;
  return label;
}

// The boxes: Arial 20.25 on white, each named for screen readers by the
// caption that stands above it.
tk::TextBoxDesign box(const char* name, tk::Box place, const QString& text, int maxLength,
                      const QString& description) {
  tk::TextBoxDesign design;
  design.name = QString::fromLatin1(name);
  design.description = description;
  design.box = place;
  design.text = text;
  design.maxLength = maxLength;
  design.fontSize = 20.25f;
  design.backColour = tk::rgb(255, 255, 255);
  return design;
}

// The buttons get a picture and no caption here, so the description carries their words.
tk::ButtonDesign button(const char* name, tk::Box place, const QString& description,
                        const QString& picture, tk::ButtonRole role) {
  tk::ButtonDesign design;
  design.name = QString::fromLatin1(name);
  design.description = description;
  design.box = place;
  design.picture = picture;
  design.backColour = kLightCyan;
  design.role = role;
  return design;
}
}  // namespace

tk::FormDesign opzioniContarelle() {
  return look::window(QStringLiteral("OpzioniContarelle"), QStringLiteral("Opzioni"), 5895, 3435,
                      tk::BorderStyle::Sizable);
}

tk::LabelDesign lblNmax() {
  return caption("LblNmax", {240, 120, 2085, 330}, kCaptionNmax);
}

tk::TextBoxDesign txtNMax() {
  // Two characters hold the highest admitted number, 99, but also 0 and 1, which limits::kNmax
  // excludes.
  return box("TxtNMax", {600, 480, 975, 600}, QStringLiteral("7"), 2, kCaptionNmax);
}

tk::LabelDesign lblVel() {
  return caption("LblVel", {3120, 120, 2565, 330}, kCaptionVel);
}

tk::TextBoxDesign txtVel() {
  // Three characters reach 900, but also 901 to 999, which limits::kVel excludes.
  return box("TxtVel", {3720, 480, 975, 600}, QStringLiteral("100"), 3, kCaptionVel);
}

tk::LabelDesign lblTab() {
  return caption("LblTab", {120, 1320, 5640, 330}, kCaptionTab);
}

tk::TextBoxDesign txtMaxTab() {
  return box("TxtMaxTab", {2160, 1680, 975, 600}, QStringLiteral("10"), 3, kCaptionTab);
}

tk::ButtonDesign command1() {
  return button("Command1", {2640, 2520, 1455, 735}, QStringLiteral("OK"),
                QStringLiteral(":/assets/ok.svg"), tk::ButtonRole::Default);
}

// Starts 105 twips right of command1(), which ends at 2640 + 1455 = 4095.
tk::ButtonDesign command2() {
  return button("Command2", {4200, 2520, 1455, 735}, QStringLiteral("Annulla"),
                QStringLiteral(":/assets/annulla.svg"), tk::ButtonRole::Cancel);
}

}  // namespace opzioni
