// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

#include "tests/shownwindows.h"
#include "toolkit/surface.h"

// Watches, in a child process, for the farewell window to speak: once it has
// opened and said its words, prints them on a line of standard output and
// hands the window to what the child does next.
class FarewellWords {
 public:
  FarewellWords(std::chrono::milliseconds every, std::function<void(QWidget& farewell)> then)
      : then_(std::move(then)) {
    watch_.setInterval(every);
    QObject::connect(&watch_, &QTimer::timeout, [this] { look(); });
    watch_.start();
  }
  FarewellWords(const FarewellWords&) = delete;
  FarewellWords& operator=(const FarewellWords&) = delete;

 private:
  void look() {
    const QList<QWidget*> shown = shown::windowsNamed(QLatin1String("Saluti"));
    auto* host = shown.size() == 1 ? shown.first()->findChild<tk::Surface*>() : nullptr;
    const QAccessible::Id said = host ? host->announcerId() : 0;
    if (said == 0) {
      return;
    }
    watch_.stop();
    std::printf("%s\n",
                qPrintable(QAccessible::accessibleInterface(said)->text(QAccessible::Name)));
    std::fflush(stdout);
    then_(*shown.first());
  }

  QTimer watch_;
  std::function<void(QWidget& farewell)> then_;
};
