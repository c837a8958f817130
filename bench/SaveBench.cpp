// pawlish-bench-save: what a save costs the game thread.  A store in a temporary folder holds a
// save record of the shipped size; every frame (16 ms apart) one value changes and the frame's
// flush runs, first as the synchronous Flush, then as the game's FlushInBackground.  Prints the
// median and 99th percentile of the flush call for each (wall clock: the write's waits count).
//   pawlish-bench-save [SAVES]     (default 200 of each)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/PrefStore.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

template <class FlushCall>
std::vector<double> Run(const fs::path& file, int saves, FlushCall flush) {
  PrefStore store(file);
  store.SetString("playerData", std::string(6000, 'x'));  // about the size of a late-game record
  std::vector<double> micros;
  for (int i = 0; i < saves; ++i) {
    store.SetInt("softCurrency", i);
    const auto start = Clock::now();
    flush(store);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  store.Flush();
  return micros;
}

int Main(int saves) {
  const fs::path dir = fs::temp_directory_path() / ("pawlish-bench-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto sync = Run(dir / "prefs.json", saves, [](PrefStore& s) { s.Flush(); });
  const auto background = Run(dir / "prefs.json", saves, [](PrefStore& s) { s.FlushInBackground(); });
  fs::remove_all(dir);
  std::printf("%-22s %10s %10s\n", "flush on the game thread", "median", "p99");
  std::printf("%-22s %8.1f us %8.1f us\n", "Flush (synchronous)", Percentile(sync, 0.5), Percentile(sync, 0.99));
  std::printf("%-22s %8.1f us %8.1f us\n", "FlushInBackground", Percentile(background, 0.5), Percentile(background, 0.99));
  return Percentile(background, 0.99) <= 200.0 ? 0 : 3;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) { return pawlish::Main(argc > 1 ? std::max(1, std::atoi(argv[1])) : 200); }
