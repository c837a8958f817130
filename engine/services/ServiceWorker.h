#pragma once
// The thread a desktop service answers from: jobs run one at a time in the order posted, each
// after an optional latency, as a network service's answers would come.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Threads.h"
#ifdef PAWLISH_NO_THREADS
#include <emscripten/eventloop.h>
#endif

namespace pawlish {

#ifdef PAWLISH_NO_THREADS
// In a page without threads: the same jobs in the same order, each from a browser timer after
// the latency, so answers still come later than the call that asked.
class ServiceWorker {
 public:
  explicit ServiceWorker(std::chrono::milliseconds latency = {}) : latency_(latency) {}
  ~ServiceWorker() {
    if (timer_) emscripten_clear_timeout(timer_);
    timer_ = 0;
    Settle();
  }
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  void Post(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    if (!timer_) Arm();
  }
  void Settle() {
    while (!jobs_.empty()) RunOne();
  }

 private:
  void Arm() { timer_ = emscripten_set_timeout(&ServiceWorker::Fire, static_cast<double>(latency_.count()), this); }
  static void Fire(void* self) {
    auto* worker = static_cast<ServiceWorker*>(self);
    worker->timer_ = 0;
    if (!worker->jobs_.empty()) worker->RunOne();
    if (!worker->jobs_.empty() && !worker->timer_) worker->Arm();
  }
  void RunOne() {
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    job();
  }

  std::chrono::milliseconds latency_;
  std::deque<std::function<void()>> jobs_;
  long timer_ = 0;
};
#else
class ServiceWorker {
 public:
  explicit ServiceWorker(std::chrono::milliseconds latency = {}) : latency_(latency), thread_([this] { Run(); }) {}
  // Runs what was posted, then stops.
  ~ServiceWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Blocks until every job posted so far (and any they posted) has run.
  void Settle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      lock.unlock();
      if (latency_.count() > 0) std::this_thread::sleep_for(latency_);
      job();
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  std::chrono::milliseconds latency_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};
#endif

}  // namespace pawlish
