// Authoring tool for the configuration document.
//   pawlish-configtool export [--content DIR] OUT
//       writes the document of the authored record (DIR/gamedata.json) to OUT
//   pawlish-configtool import IN [--content DIR] [--out FILE]
//       overwrites the authored record from the document IN, with the remote override's rules
//       (present keys replace, absent keys keep, unknown keys are ignored), and writes the result
//       to FILE (default: DIR/gamedata.json)
//   pawlish-configtool levels OPERATION... [--set main|looped|all] [--index N] [--content DIR] [--out FILE]
//       runs the level authoring operations on the authored record's levels (every level of the
//       chosen lists, or the one at N) and writes the result as import does.  Operations:
//       sort-visitors, default-patience (visitors), default-patience-second-chance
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
               "       pawlish-configtool import IN [--content DIR] [--out FILE]\n"
               "       pawlish-configtool levels OPERATION... [--set main|looped|all] [--index N] [--content DIR] [--out FILE]\n"
               "         OPERATION: sort-visitors, default-patience, default-patience-second-chance\n";
  return 2;
}

bool RunLevelOperation(LevelData& level, const std::string& operation) {
  if (operation == "sort-visitors") {
    level.SortVisitorsByTime();
  } else if (operation == "default-patience") {
    level.SetMainVisitorsDefaultPatience();
  } else if (operation == "default-patience-second-chance") {
    level.SetAdditionalVisitorsDefaultPatience();
  } else {
    std::cerr << "unknown level operation " << operation << "\n";
    return false;
  }
  return true;
}

// The operations on the chosen levels; false, with nothing written, on a bad name or index.
bool RunLevelOperations(GameData& data, const std::vector<std::string>& operations, const std::string& set, int index) {
  std::vector<LevelsSetData*> sets;
  if (set == "main" || set == "all") sets.push_back(&data.mainLevelsSet);
  if (set == "looped" || set == "all") sets.push_back(&data.loopedLevelsSet);
  if (sets.empty()) {
    std::cerr << "--set must be main, looped or all\n";
    return false;
  }
  for (LevelsSetData* levels : sets) {
    auto& order = levels->levelsOrder;
    if (index >= static_cast<int>(order.size())) {
      std::cerr << "no level at index " << index << "\n";
      return false;
    }
    for (size_t i = 0; i < order.size(); ++i) {
      if (index >= 0 && static_cast<int>(i) != index) continue;
      for (const std::string& operation : operations)
        if (!RunLevelOperation(order[i], operation)) return false;
    }
  }
  return true;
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
  std::string set = "all";
  int index = -1;
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "--content" || args[i] == "--out") && i + 1 < args.size()) {
      (args[i] == "--content" ? contentDir : out) = args[i + 1];
      ++i;
    } else if (args[i] == "--set" && i + 1 < args.size()) {
      set = args[++i];
    } else if (args[i] == "--index" && i + 1 < args.size()) {
      char* end = nullptr;
      const long value = std::strtol(args[i + 1].c_str(), &end, 10);
      if (end == args[i + 1].c_str() || *end || value < 0 || value > 100000) return Usage();
      index = static_cast<int>(value);
      ++i;
    } else if (args[i].starts_with("--")) {
      return Usage();
    } else {
      positional.push_back(args[i]);
    }
  }
  const fs::path authoredFile = contentDir / "gamedata.json";
  if (command == "levels") {
    if (positional.empty()) return Usage();
    auto data = LoadGameDataFile(authoredFile, contentDir);
    if (!data || !RunLevelOperations(*data, positional, set, index)) return 1;
    const fs::path target = out.empty() ? authoredFile : out;
    if (!WriteText(target, GameDataDocumentText(*data))) {
      std::cerr << "cannot write " << target << "\n";
      return 1;
    }
    return 0;
  }
  if (positional.size() != 1) return Usage();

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
