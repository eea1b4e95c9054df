// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

// How the farewell window looks: a dedication, the author's address and two
// pictures, the tiger waving goodbye and Tobbo dancing in sunglasses.
namespace saluti_design {

// The author's contact address, on a domain reserved for examples.
inline constexpr char kAddress[] = "tobbo@example.org";

tk::FormDesign saluti();
tk::ImageDesign image2();
tk::ImageDesign image1();
tk::LabelDesign label2();
tk::LabelDesign label1();

}  // namespace saluti_design
