// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>

#include "toolkit/form.h"
#include "toolkit/label.h"

namespace fixture {
// Floats compared bit for bit: QCOMPARE would forgive the last digits.
inline quint32 bits(float value) {
  return std::bit_cast<quint32>(value);
}

inline tk::FormDesign formDesign() {
  tk::FormDesign design;
  design.name = QStringLiteral("Prova");
  design.caption = QStringLiteral("Prova");
  design.clientWidth = 6000;
  design.clientHeight = 4500;
  return design;
}

inline tk::LabelDesign labelDesign(const QString& caption, bool autoSize) {
  tk::LabelDesign design;
  design.name = QStringLiteral("Etichetta");
  design.box = {300, 450, 1500, 600};
  design.caption = caption;
  design.fontSize = 24;
  design.autoSize = autoSize;
  return design;
}
}  // namespace fixture
