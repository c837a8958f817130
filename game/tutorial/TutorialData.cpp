/*
 * Turns the tutorial's JSON document into blocks of steps and picks the block that fits the
 * current situation. Load reads the text and passes the parsed document to Parse, which builds
 * each block through ParseBlock and ParseStep. The first failure in a block travels up as an error
 * string and is logged in Parse, where that block is dropped. Later, TryGetTutorialBlock tests the
 * stored conditions against a TutorialSituation; their requiredValue stays text until then.
 */
#include "game/tutorial/TutorialData.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

// The whole text has to be a number. from_chars stops at the first foreign character, so "3" gives
// 3, while "3a", " 3" and an empty text are refused.
bool ParseLevel(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseBool(const std::string& text, bool& out) {
  std::string lower(text);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The comma stores the value first and then returns true for "understood": "False" sets out to
  // false and still returns true.
  if (lower == "true") return out = true, true;
  if (lower == "false") return out = false, true;
  return false;
}

// By authored name or by number; false (with the reason) for anything else.
template <class E>
bool ReadEnum(const ContentReader& at, E& out, std::string& error) {
  if (at.Value() && at.Value()->is_string()) {
    if (TryParse(at.Value()->get<std::string>(), out)) return true;
    error = at.Message("unknown name \"" + at.Value()->get<std::string>() + "\"");
    return false;
  }
  E value{};
  if (!at.Read(value, error) || !IsDefined(value)) {
    // An empty error means the number was read but has no table entry; a filled one comes from the
    // failed read. This only works if the caller passes in an empty string.
    if (error.empty()) error = at.Message("value outside the table");
    else error = at.Message(error);
    return false;
  }
  out = value;
  return true;
}

bool ReadPair(const ContentReader& at, Vec2& out, std::string& error) {
  // A missing pair is no error and leaves out as it was, so a spotlight without a size stays 200
  // by 200.
  if (!at.Exists()) return true;
  if (!at.ReadPair(out.x, out.y, error)) {
    error = at.Message(error);
    return false;
  }
  return true;
}

bool ParseStep(const ContentReader& at, TutorialStep& step, std::string& error) {
  step.tutorialStepID = at["tutorialStepID"].Or(std::string());
  step.narratorActive = at["narratorActive"].Or(false);
  step.narratorText = at["narratorText"].Or(std::string());
  // Clamped rather than refused: an authored 1.4 becomes 1, and a missing position falls back to
  // the middle, 0.5.
  step.narratorXPosition = std::clamp(at["narratorXPosition"].Or(0.5f), 0.f, 1.f);
  step.narratorYPosition = std::clamp(at["narratorYPosition"].Or(0.5f), 0.f, 1.f);
  step.narratorInversed = at["narratorInversed"].Or(false);
  step.tutorialBlockFinalizer = at["tutorialBlockFinalizer"].Or(false);
  if (!ReadEnum(at["tutorialStepEndAction"], step.tutorialStepEndAction, error)) return false;
  // A missing start action keeps the default None. The end action above has no such check and
  // always goes through ReadEnum.
  if (at["tutorialStepStartAction"].Exists() &&
      !ReadEnum(at["tutorialStepStartAction"], step.tutorialStepStartAction, error))
    return false;
  const ContentReader spots = at["spotlightDatas"];
  for (size_t i = 0; i < spots.Size(); ++i) {
    SpotlightData spot;
    if (!ReadEnum(spots[i]["objectToSpotlight"], spot.objectToSpotlight, error)) return false;
    if (!ReadPair(spots[i]["spotlightRectSize"], spot.spotlightRectSize, error)) return false;
    if (!ReadPair(spots[i]["spotlightOffset"], spot.spotlightOffset, error)) return false;
    step.spotlightDatas.push_back(spot);
  }
  return true;
}

bool ParseBlock(const ContentReader& at, TutorialBlock& block, std::string& error) {
  // The identifier is what completed lessons are remembered by, so an empty one is refused even
  // though it reads without error.
  if (!at["tutorialBlockID"].Read(block.tutorialBlockID, error) || block.tutorialBlockID.empty()) {
    error = at["tutorialBlockID"].Message(error.empty() ? "empty identifier" : error);
    return false;
  }
  block.closeAllUI = at["closeAllUI"].Or(false);
  const ContentReader conditions = at["blockConditions"];
  for (size_t i = 0; i < conditions.Size(); ++i) {
    Condition condition;
    if (!ReadEnum(conditions[i]["conditionType"], condition.conditionType, error)) return false;
    // Only the text itself is checked here. A value that does not suit its type, such as "abc" for
    // Level, loads without complaint but makes a condition that never holds.
    if (!conditions[i]["requiredValue"].Read(condition.requiredValue, error)) {
      error = conditions[i]["requiredValue"].Message(error);
      return false;
    }
    block.blockConditions.push_back(condition);
  }
  const ContentReader steps = at["tutorialSteps"];
  for (size_t i = 0; i < steps.Size(); ++i) {
    TutorialStep step;
    if (!ParseStep(steps[i], step, error)) return false;
    block.tutorialSteps.push_back(std::move(step));
  }
  // TutorialManager starts a block at step 0; with no step there, the lesson would count as
  // running and never reach an end.
  if (block.tutorialSteps.empty()) {
    error = steps.Message("a lesson needs at least one step");
    return false;
  }
  return true;
}

}  // namespace

// Level and PreLevel compare the same number and differ only in whether a level is being played:
// with "2", Level holds during level 2 and PreLevel before it starts. A popup condition may also
// ask for "false" and then holds while that popup is closed.
bool Condition::CheckCondition(const TutorialSituation& now) const {
  int level = 0;
  bool open = false;
  switch (conditionType) {
    case ConditionType::Level:
      return ParseLevel(requiredValue, level) && level == now.levelNumber && now.playing;
    case ConditionType::PreLevel:
      return ParseLevel(requiredValue, level) && level == now.levelNumber && !now.playing;
    case ConditionType::UpgradesPopupOpen:
      return ParseBool(requiredValue, open) && open == now.upgradesPopupOpen;
    case ConditionType::LevelInitPopupOpen:
      return ParseBool(requiredValue, open) && open == now.levelInitPopupOpen;
    case ConditionType::LocationsPopupOpen:
      return ParseBool(requiredValue, open) && open == now.locationsPopupOpen;
  }
  return false;
}

// All conditions must hold together. A block without conditions fits every situation, because
// all_of is true for an empty list.
bool TutorialBlock::CheckConditions(const TutorialSituation& now) const {
  return std::all_of(blockConditions.begin(), blockConditions.end(),
                     [&](const Condition& c) { return c.CheckCondition(now); });
}

bool TutorialBlock::HasConditionOfType(ConditionType type) const {
  return std::any_of(blockConditions.begin(), blockConditions.end(),
                     [type](const Condition& c) { return c.conditionType == type; });
}

// The result points into tutorialBlocks, so it is valid only while that list stays unchanged. An
// empty `completed` function rules out no block.
const TutorialBlock* TutorialData::TryGetTutorialBlock(
    const TutorialSituation& now, const std::function<bool(const std::string&)>& completed) const {
  for (const TutorialBlock& block : tutorialBlocks)
    if (block.CheckConditions(now) && !(completed && completed(block.tutorialBlockID))) return &block;
  return nullptr;
}

TutorialData TutorialData::Parse(const Json& document, const std::string& file) {
  TutorialData data;
  const ContentReader blocks = ContentReader(document, file)["tutorialBlocks"];
  if (!blocks.IsArray()) {
    Log::Error(blocks.Message("expected a list of lessons, got " + blocks.TypeName()) + "; no lessons are given");
    return data;
  }
  for (size_t i = 0; i < blocks.Size(); ++i) {
    TutorialBlock block;
    // Made anew for each block, since ReadEnum tells its failures apart by whether this string is
    // still empty.
    std::string error;
    if (!ParseBlock(blocks[i], block, error)) {
      Log::Error(error + "; this lesson is left out");
      continue;
    }
    data.tutorialBlocks.push_back(std::move(block));
  }
  return data;
}

TutorialData TutorialData::Load(const std::string& contentRelativePath) {
  const auto path = Game::Current().ContentPath(contentRelativePath);
  std::ifstream in(path);
  if (!in) {
    Log::Error("tutorial.json: cannot read " + path.string() + "; no lessons are given");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto document = ParseJson(text.str(), &error);
  if (!document) {
    Log::Error("tutorial.json: " + error + "; no lessons are given");
    return {};
  }
  return Parse(*document, "tutorial.json");
}

}  // namespace pawlish
