#include "toolkit/timer.h"

#include <QWidget>

#include "toolkit/form.h"

namespace tk {

// The QTimer is a child of its window, so the window's timers can be listed;
// a window's controls always go before the window itself.
Timer::Timer(Form& form, const TimerDesign& design)
    : timer_(form.widget()), interval_(design.interval), enabled_(design.enabled) {
  timer_.setObjectName(design.name);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (enabled_ && onTimer) {
      onTimer();
    }
  });
  sync();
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
  if (enabled_ && interval_ > 0) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

}  // namespace tk
