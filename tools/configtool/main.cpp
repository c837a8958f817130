// Authoring tool for the configuration document.
//   pawlish-configtool export [--content DIR] OUT
//       writes the document of the authored record (DIR/gamedata.json) to OUT
//   pawlish-configtool import IN [--content DIR] [--out FILE]
//       overwrites the authored record from the document IN, with the remote override's rules
//       (present keys replace, absent keys keep, unknown keys are ignored), and writes the result
//       to FILE (default: DIR/gamedata.json)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/ContentFolder.h"
#include "game/progress/GameDataDocument.h"

namespace fs = std::filesystem;
using namespace pawlish;

namespace {

int Usage() {
  std::cerr << "usage: pawlish-configtool export [--content DIR] OUT\n"
               "       pawlish-configtool import IN [--content DIR] [--out FILE]\n";
  return 2;
}

bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Written next to the target and renamed over it, so a failed write never leaves half a file.
bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  fs::path contentDir = DefaultContentDir();
  fs::path out;
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "--content" || args[i] == "--out") && i + 1 < args.size()) {
      (args[i] == "--content" ? contentDir : out) = args[i + 1];
      ++i;
    } else if (args[i].starts_with("--")) {
      return Usage();
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 1) return Usage();
  const fs::path authoredFile = contentDir / "gamedata.json";

  if (command == "export") {
    if (!out.empty()) return Usage();
    auto data = LoadGameDataFile(authoredFile, contentDir);
    if (!data) return 1;
    if (!WriteText(positional[0], GameDataDocumentText(*data))) {
      std::cerr << "cannot write " << positional[0] << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "import") {
    std::string document;
    if (!ReadText(positional[0], document)) {
      std::cerr << "cannot read " << positional[0] << "\n";
      return 1;
    }
    // A missing authored file starts from the built-in defaults (and says so).
    GameData data = LoadGameDataFile(authoredFile, contentDir).value_or(GameData{});
    if (!OverwriteGameDataFromText(data, document, contentDir)) return 1;
    const fs::path target = out.empty() ? authoredFile : out;
    if (!WriteText(target, GameDataDocumentText(data))) {
      std::cerr << "cannot write " << target << "\n";
      return 1;
    }
    return 0;
  }
  return Usage();
}
