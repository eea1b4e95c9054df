// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/textbox.h"

// How the options dialog looks when it is created: the window and every
// control with its place and size in twips, its font and its colours.
namespace opzioni {

tk::FormDesign opzioniContarelle();
tk::LabelDesign lblNmax();
tk::TextBoxDesign txtNMax();
tk::LabelDesign lblVel();
tk::TextBoxDesign txtVel();
tk::LabelDesign lblTab();
tk::TextBoxDesign txtMaxTab();
tk::ButtonDesign command1();
tk::ButtonDesign command2();

}  // namespace opzioni
