// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Holds controls of one kind under 16-bit indices, loading and unloading copies of element 0.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/container.h"

namespace tk {

// Controls of one kind that share a Click handler, addressed by a 16-bit
// index. Elements come from the design (add) or are loaded at run time as
// copies of element 0: every property of it, its container included, but
// hidden and under the new index. An element is found straight from its
// index, without a search: the timer reaches every thought on each tick.
template <class Control, class Design>
class ControlArray {
 public:
  explicit ControlArray(QString name) : name_(std::move(name)) {}

  // The name of element i: "Numero(3)".
  QString elementName(std::int16_t index) const {
    return name_ + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
  }

  void add(std::int16_t index, Container& container, Design design) {
    design.name = elementName(index);
    auto control = std::make_unique<Control>(container, design);
    control->onClick = [this, index] {
      if (onClick) {
        onClick(index);
      }
    };
    std::unique_ptr<Control>& element = slot(index);
    if (!element) {
      ++count_;
    }
    element = std::move(control);
  }

  // Loads a copy of element 0; an index in use keeps its element.
  void load(std::int16_t index) {
    if (exists(index) || !exists(0)) {
      return;
    }
    const Control& model = (*this)(0);
    add(index, model.container(), model.copyDesign());
  }

  // Unloads a loaded element; element 0 stays. The element leaves its
  // container and its index at once; it is freed once the event being
  // handled is over, since that may be its own click.
  void unload(std::int16_t index) {
    if (index == 0 || !exists(index)) {
      return;
    }
    std::unique_ptr<Control> element = std::move(slot(index));
    --count_;
    element->withdraw();
    if (unloaded_.empty()) {
      QTimer::singleShot(0, &freer_, [this] { unloaded_.clear(); });
    }
    unloaded_.push_back(std::move(element));
  }

  bool exists(std::int16_t index) const { return find(index) != nullptr; }
  // The elements there are, from the lowest index up.
  std::vector<Control*> elements() const {
    std::vector<Control*> all;
    all.reserve(count_);
    for (auto at = below_.crbegin(); at != below_.crend(); ++at) {
      if (*at) {
        all.push_back(at->get());
      }
    }
    for (const auto& element : from0_) {
      if (element) {
        all.push_back(element.get());
      }
    }
    return all;
  }
  std::size_t count() const { return count_; }

  Control& operator()(std::int16_t index) { return element(index); }
  const Control& operator()(std::int16_t index) const { return element(index); }

  std::function<void(std::int16_t)> onClick;

 private:
  // Indices from 0 up in one row, those below 0 (-1, -2...) in another.
  static std::size_t placeInRow(std::int16_t index) {
    return index < 0 ? std::size_t(-(index + 1)) : std::size_t(index);
  }

  Control* find(std::int16_t index) const {
    const auto& row = index < 0 ? below_ : from0_;
    const std::size_t at = placeInRow(index);
    return at < row.size() ? row[at].get() : nullptr;
  }

  std::unique_ptr<Control>& slot(std::int16_t index) {
    auto& row = index < 0 ? below_ : from0_;
    const std::size_t at = placeInRow(index);
    if (at >= row.size()) {
      row.resize(at + 1);
    }
    return row[at];
  }

  // An index with no element is a fault of the program, never of its user.
  Control& element(std::int16_t index) const {
    Control* found = find(index);
    if (!found) {
      qFatal("%s has no element %d", qPrintable(name_), int(index));
    }
    return *found;
  }

  QString name_;
  std::vector<std::unique_ptr<Control>> from0_;
  std::vector<std::unique_ptr<Control>> below_;
  std::size_t count_ = 0;
  // Unloaded, waiting to be freed.
  std::vector<std::unique_ptr<Control>> unloaded_;
  QObject freer_;  // what frees them goes with the array
};

}  // namespace tk
