// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "common/look.h"
#include "toolkit/form.h"

// The design of one of the game's windows, in the look the three share: its
// names, the size of its client area in twips and its border.
namespace look {

inline tk::FormDesign window(const QString& name, const QString& caption, float clientWidth,
                             float clientHeight, tk::BorderStyle border) {
  tk::FormDesign form;
  form.name = name;
  form.caption = caption;
  form.backColour = kPaleYellow;
  form.clientWidth = clientWidth;
  form.clientHeight = clientHeight;
  form.border = border;
  form.icon = windowIcon();
  return form;
}

}  // namespace look
