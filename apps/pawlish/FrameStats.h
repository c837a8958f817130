#pragma once
// Frame statistics of a window loop, printed as one line when the run ends: loop frames,
// presents, presents per second, process CPU per wall second and per frame, the median and 99th
// percentile of the intervals between presents, and peak resident memory.  The game prints it
// with --frame-stats; bench/BareLoop.cpp prints the same line for its bare SDL loop.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pawlish {

class FrameStats {
 public:
  // Counting starts WARM_UP_SECONDS after the first frame, past the loading of the first screen.
  static constexpr double WARM_UP_SECONDS = 1.0;

  FrameStats() { Restart(); }
  void Restart() {
    wallStart_ = Now(CLOCK_MONOTONIC);
    cpuStart_ = Now(CLOCK_PROCESS_CPUTIME_ID);
    frames_ = presents_ = 0;
    intervals_.clear();
  }
  // True once the warm-up and then `seconds` of counted frames have passed.
  bool Done(double seconds) {
    if (warmingUp_ && WallSeconds() >= WARM_UP_SECONDS) {
      warmingUp_ = false;
      Restart();
    }
    return !warmingUp_ && WallSeconds() >= seconds;
  }

  double WallSeconds() const { return Now(CLOCK_MONOTONIC) - wallStart_; }
  // Seconds since the process was started (the kernel's start time, to its clock tick), loading
  // of shared libraries included; negative where unknown.
  static double SinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    return Now(CLOCK_BOOTTIME) - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // After each loop frame; `presented` when it showed a new picture.
  void Frame(bool presented) {
    ++frames_;
    if (!presented) return;
    const double now = Now(CLOCK_MONOTONIC);
    if (presents_++ > 0) intervals_.push_back(now - lastPresent_);
    lastPresent_ = now;
  }
  // One line on stdout; `label` names the program.
  void Print(const char* label) const {
    const double wall = WallSeconds();
    const double cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart_;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "%s: frames %ld presents %ld wall %.2f s fps %.1f cpu %.3f s cpu_per_s %.4f cpu_per_frame_ms %.3f "
        "present_ms_median %.2f present_ms_p99 %.2f rss_peak_mib %.1f\n",
        label, frames_, presents_, wall, presents_ / wall, cpu, cpu / wall, frames_ ? 1000.0 * cpu / frames_ : 0.0,
        1000.0 * Percentile(0.5), 1000.0 * Percentile(0.99), usage.ru_maxrss / 1024.0);
    std::fflush(stdout);
  }

 private:
  static double Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
  }
  double Percentile(double p) const {
    if (intervals_.empty()) return 0.0;
    std::vector<double> v = intervals_;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
  }

  double wallStart_ = 0, cpuStart_ = 0;
  bool warmingUp_ = true;
  double lastPresent_ = 0;
  long frames_ = 0, presents_ = 0;
  std::vector<double> intervals_;
};

}  // namespace pawlish
