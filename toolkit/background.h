// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a job on another thread without making anyone wait for it who no longer needs it.

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace tk {

// Runs a job on Qt's shared pool of threads and gives the future of its
// result. Unlike std::async's, this future never waits when it is dropped:
// whoever no longer needs the result lets the job finish on its own, and the
// application waits for unfinished jobs only when it ends.
template <class Job>
QFuture<std::invoke_result_t<Job>> inBackground(Job job) {
  using Result = std::invoke_result_t<Job>;
  auto promise = std::make_shared<QPromise<Result>>();
  QFuture<Result> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, job = std::move(job)]() mutable {
    promise->addResult(job());
    promise->finish();
  });
  return future;
}

}  // namespace tk
