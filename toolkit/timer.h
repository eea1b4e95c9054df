// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A periodic timer of a window, ticking only while enabled.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace tk {

class Form;

struct TimerDesign {
  QString name{};
  int interval = 0;  // milliseconds; 0 never ticks
  bool enabled = false;
};

// A periodic timer. It ticks every Interval milliseconds while Enabled; once
// disabled, no further tick is delivered, not even one already due.
class Timer {
 public:
  Timer(Form& form, const TimerDesign& design);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void setInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isTicking() const { return timer_ && timer_->isActive(); }

  std::function<void()> onTimer;

 private:
  void sync();

  // Owned by the window's widget, so that the window's timers can be listed;
  // the one that goes first, the window or the timer, takes it along.
  QPointer<QTimer> timer_;
  int interval_;
  bool enabled_;
};

}  // namespace tk
