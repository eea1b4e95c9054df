// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/timer.h"

// How the main window looks before anything happens: every control with its
// place and size in twips, its font and its colours.
namespace design {

inline constexpr tk::OleColour kBlue = tk::rgb(0, 0, 255);

tk::FormDesign contarelle();
tk::TimerDesign tempo();
tk::PanelDesign area();
tk::LabelDesign lblNO();
tk::LabelDesign lblSI();
tk::LabelDesign numero();
tk::LabelDesign autore();
tk::LabelDesign scritta();
tk::LabelDesign info();
tk::LabelDesign operazione();
tk::LabelDesign domanda();
tk::ShapeDesign nuvolina3();
tk::ShapeDesign nuvolina2();
tk::ShapeDesign nuvolina1();
tk::ImageDesign tobboSorride();
tk::ImageDesign tobboPensa();
tk::MenuDesign mnuFile();
tk::MenuDesign mnuOpzioni();
tk::MenuDesign mnuEsci();

}  // namespace design
