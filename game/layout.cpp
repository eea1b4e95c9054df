// SPDX-License-Identifier: GPL-3.0-or-later
// The scene follows the window's size: the play area, Tobbo, his cloud and
// its texts, and the words "SI" and "NO" are placed from the window's outer
// size and from what the controls report back, one step after another.
//
// Every formula is worked out in double precision and rounded to single
// precision when it is written; each step reads back what the steps before
// it wrote.
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/wholenumber.h"
#include "game/contarelle.h"

void Contarelle::Form_Resize() {
  // The outer width as a whole number of twips, nearest, ties to even. It is
  // held wider than 16 bits: a maximised window on a large screen is wider
  // than 32767 twips.
  const std::int32_t W =
      roundHalfEven(double(form_.Width()), std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
  const double w = W;
  const float H = form_.Height();
  const double h = H;
  // Width to height of Tobbo's pictures.
  const float R = float(2460.0 / 3780.0);

  Area.setWidth(float(w * 0.55));
  Area.setHeight(float(h * 0.5));
  Area.setTop(float(h - double(Area.Height()) * 1.2));
  Area.setLeft(float(w * 0.4));

  // Both pictures get the same box, standing on the bottom edge of the play area.
  for (std::int16_t i : {std::int16_t(0), std::int16_t(1)}) {
    tk::Image& picture = Tobbo(i);
    picture.setWidth(float(h * 0.5 * double(R)));
    picture.setHeight(float(h * 0.5));
    picture.setLeft(0);
    picture.setTop(float(double(Area.Height()) + double(Area.Top()) - double(picture.Height())));
  }

  // The cloud climbs from Tobbo's head to the upper right, each ellipse
  // resting on the one before it.
  Nuvolina1.setWidth(float(w * 0.1));
  Nuvolina1.setHeight(float(w * 0.1 / 3));
  Nuvolina1.setTop(float(double(Tobbo(0).Top()) - double(Nuvolina1.Height())));
  Nuvolina1.setLeft(Tobbo(0).Width());

  Nuvolina2.setWidth(float(w * 0.1));
  Nuvolina2.setHeight(float(w * 0.1 / 3));
  Nuvolina2.setTop(float(double(Nuvolina1.Top()) - double(Nuvolina2.Height())));
  Nuvolina2.setLeft(float(double(Nuvolina1.Width()) + double(Nuvolina1.Left())));

  Nuvolina3.setWidth(float(w * 0.4));
  Nuvolina3.setHeight(float(w * 0.4 / 3));
  Nuvolina3.setTop(float(double(Nuvolina2.Top()) - double(Nuvolina3.Height())));
  Nuvolina3.setLeft(float(double(Nuvolina2.Width()) + double(Nuvolina2.Left())));

  // The two texts of the cloud, each centred on the big ellipse with the
  // caption it shows now, measured in its new size.
  const float points = float(std::floor(w / 600));
  for (tk::Label* text : {&Domanda, &Operazione}) {
    text->setFontSize(points);
    text->setTop(float(double(Nuvolina3.Height()) / 2 + double(Nuvolina3.Top()) -
                       double(text->Height()) / 2));
    text->setLeft(float(double(Nuvolina3.Width()) / 2 + double(Nuvolina3.Left()) -
                        double(text->Width()) / 2));
  }

  // "SI" and "NO" halfway down the play area, at three and seven tenths of its width.
  LblSI.setTop(float(double(Area.Height()) / 2 - double(LblSI.Height()) / 2));
  LblSI.setLeft(float(double(Area.Width()) * 0.3));
  LblNO.setTop(float(double(Area.Height()) / 2 - double(LblNO.Height()) / 2));
  LblNO.setLeft(float(double(Area.Width()) * 0.7));
}
