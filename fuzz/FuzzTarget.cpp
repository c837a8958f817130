// One libFuzzer target per entry point; PAWLISH_FUZZ_TARGET names the entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/entries/FuzzEntries.h"

// Hands each libFuzzer input, as text, to one entry's run function; the entry is looked up by name
// on the first call and kept, and an unknown name aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const pawlish::fuzz::Entry* entry = [] {
    const auto* e = pawlish::fuzz::FindEntry(PAWLISH_FUZZ_TARGET);
    if (!e) {
      std::fprintf(stderr, "no fuzz entry named %s\n", PAWLISH_FUZZ_TARGET);
      std::abort();
    }
    return e;
  }();
  entry->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
