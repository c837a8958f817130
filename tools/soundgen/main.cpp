// pawlish-soundgen OUTDIR [NAME...]: renders the game's clips as 16-bit WAV files into OUTDIR
// (all of them, or only the named ones) and prints each one's length, peak and loudness.
// pawlish-soundgen --list: one line per clip, "name<TAB>effect|loop|music<TAB>description".
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "tools/soundgen/ClipCatalog.h"
#include "tools/soundgen/WavFile.h"

int main(int argc, char** argv) {
  using namespace pawlish;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [NAME...] | --list\n", argv[0]);
    return 2;
  }
  if (std::string(argv[1]) == "--list") {
    for (const ClipRecipe& r : ClipCatalog()) {
      const char* kind = r.kind == ClipKind::Effect ? "effect" : r.kind == ClipKind::Loop ? "loop" : "music";
      std::printf("%s\t%s\t%s\n", r.name.c_str(), kind, r.description.c_str());
    }
    return 0;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::set<std::string> only(argv + 2, argv + argc);

  int written = 0;
  for (const ClipRecipe& recipe : ClipCatalog()) {
    if (!only.empty() && !only.count(recipe.name)) continue;
    const std::vector<Signal> channels = RenderClip(recipe);
    const std::filesystem::path path = outDir / (recipe.name + ".wav");
    if (!WriteWav(path, channels)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    float peak = 0.0f, loud = 0.0f;
    for (const Signal& s : channels) {
      peak = std::max(peak, s.Peak());
      loud = std::max(loud, s.LoudestWindowRms(0.05));
    }
    std::printf("%-22s %7.3f s  peak %6.1f dBFS  loudest %6.1f dBFS\n", recipe.name.c_str(), channels[0].Duration(),
                GainToDecibels(peak), GainToDecibels(loud));
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "soundgen: no clip matched\n");
    return 1;
  }
  return 0;
}
