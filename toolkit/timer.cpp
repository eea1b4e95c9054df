// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/timer.h"

#include <QWidget>

#include "toolkit/form.h"

namespace tk {

// Interval and enabled state are stored here, and sync() starts or stops the Qt timer to match.
Timer::Timer(Form& form, const TimerDesign& design)
    : timer_(new QTimer(form.widget())), interval_(design.interval), enabled_(design.enabled) {
  timer_->setObjectName(design.name);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (enabled_ && onTimer) {
      onTimer();
    }
  });
  sync();
}

Timer::~Timer() {
  // Null if the window's widget already deleted it, and deleting null does nothing.
  delete timer_.data();
}

void Timer::setInterval(int milliseconds) {
  interval_ = milliseconds;
  sync();
}

void Timer::setEnabled(bool enabled) {
  enabled_ = enabled;
  sync();
}

void Timer::sync() {
  if (!timer_) {
    return;
  }
  if (enabled_ && interval_ > 0) {
    // Restarts a running countdown: at 1000 ms, a setter called after 900 puts the tick 1000
    // later.
    timer_->start(interval_);
  } else {
    timer_->stop();
  }
}

}  // namespace tk
