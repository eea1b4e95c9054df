#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "toolkit/container.h"

namespace tk {

// Controls of one kind that share a Click handler, addressed by a 16-bit
// index. Elements come from the design (add) or are loaded at run time as
// copies of element 0: every property of it, its container included, but
// hidden and under the new index.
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
    elements_[index] = std::move(control);
  }

  // Loads a copy of element 0; an index in use keeps its element.
  void load(std::int16_t index) {
    if (exists(index) || !exists(0)) {
      return;
    }
    const Control& model = *elements_.at(0);
    add(index, model.container(), model.copyDesign());
  }

  // Unloads a loaded element; element 0 stays.
  void unload(std::int16_t index) {
    if (index != 0) {
      elements_.erase(index);
    }
  }

  bool exists(std::int16_t index) const { return elements_.count(index) != 0; }
  std::size_t count() const { return elements_.size(); }

  Control& operator()(std::int16_t index) { return *elements_.at(index); }
  const Control& operator()(std::int16_t index) const { return *elements_.at(index); }

  std::function<void(std::int16_t)> onClick;

 private:
  QString name_;
  std::map<std::int16_t, std::unique_ptr<Control>> elements_;
};

}  // namespace tk
