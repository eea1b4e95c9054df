// SPDX-License-Identifier: GPL-3.0-or-later
#include "farewell/salutidesign.h"

#include "common/windowdesign.h"

namespace saluti_design {

namespace {
// The labels of the farewell window: transparent, regular weight, the
// default text colour.
tk::LabelDesign plainLabel(const char* name, tk::Box box, const QString& caption, float points) {
  tk::LabelDesign label;
  label.name = QString::fromLatin1(name);
  label.box = box;
  label.caption = caption;
  label.fontName = QStringLiteral("MS Sans Serif");
  label.fontSize = points;
  return label;
}
}  // namespace

tk::FormDesign saluti() {
  return look::window(QStringLiteral("Saluti"), QStringLiteral("Info"), 6450, 4485,
                      tk::BorderStyle::FixedSingle);
}

// Larger than the space left to it: the window's edges cut it off on the
// right and at the bottom.
tk::ImageDesign image2() {
  tk::ImageDesign image;
  image.name = QStringLiteral("Image2");
  image.box = {3120, 1320, 3345, 3240};
  image.picture = QStringLiteral(":/assets/tigre-saluta.svg");
  image.description = QStringLiteral("Una tigre che saluta con le due zampe alzate");
  return image;
}

tk::ImageDesign image1() {
  tk::ImageDesign image;
  image.name = QStringLiteral("Image1");
  image.box = {960, 2880, 885, 1050};
  image.picture = QStringLiteral(":/assets/tobbo-occhiali.svg");
  image.description = QStringLiteral("Tobbo che balla con gli occhiali da sole");
  return image;
}

// Element 1 of the label array Label2.
tk::LabelDesign label2() {
  tk::LabelDesign label =
      plainLabel("Label2", {120, 3960, 2490, 360}, QString::fromLatin1(kAddress), 13.5f);
  label.autoSize = true;
  return label;
}

tk::LabelDesign label1() {
  return plainLabel("Label1", {240, 240, 5895, 1575},
                    QStringLiteral("Questo programma è stato scritto da Calcolastro per far "
                                   "giocare tutti i bambini del mondo     "),
                    18);
}

}  // namespace saluti_design
