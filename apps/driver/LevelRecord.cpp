/*
 * Lets scripts name enumeration values in a level record. It works on the JSON: names are swapped
 * for their numbers in a copy, and OverwriteRecord then fills a default LevelData from that copy.
 * Values that are not strings, and entries of an unexpected shape, pass through unchanged.
 */
#include "apps/driver/LevelRecord.h"

#include <string>

#include "apps/driver/CommandArgs.h"
#include "game/core/EnumTable.h"

namespace pawlish {
namespace {

// The string is replaced in place by the enumerator's number. `field` is used only for the error
// message.
template <NamedEnum E>
void NameToNumber(Json& value, const char* field) {
  if (!value.is_string()) return;
  E parsed{};
  if (!TryParse(value.get<std::string>(), parsed))
    throw CommandError("\"" + value.get<std::string>() + "\" is not a " + field + " name");
  value = static_cast<int>(parsed);
}

template <NamedEnum E>
void FieldNamesToNumbers(Json& record, const char* field) {
  auto it = record.find(field);
  if (it == record.end()) return;
  // One name or a list of names is accepted, so the same helper serves "animal" and "services".
  if (it->is_array()) {
    for (Json& entry : *it) NameToNumber<E>(entry, field);
  } else {
    NameToNumber<E>(*it, field);
  }
}

void GoalNamesToNumbers(Json& goal) {
  if (goal.is_object()) FieldNamesToNumbers<LevelEventType>(goal, "eventType");
}

void VisitorNamesToNumbers(Json& visitor) {
  if (!visitor.is_object()) return;
  FieldNamesToNumbers<VisitorType>(visitor, "visitorType");
  FieldNamesToNumbers<AnimalType>(visitor, "animal");
  FieldNamesToNumbers<ServiceType>(visitor, "services");
  FieldNamesToNumbers<ItemType>(visitor, "items");
}

void ListNamesToNumbers(Json& record, const char* field, void (*convert)(Json&)) {
  auto it = record.find(field);
  if (it != record.end() && it->is_array())
    for (Json& entry : *it) convert(entry);
}

}  // namespace

LevelData ReadLevelRecord(const Json& record) {
  if (!record.is_object()) throw CommandError("\"level\" must be a level record object");
  // The conversion writes into the JSON, so it needs its own copy; the caller's command stays as
  // it was.
  Json numbered = record;
  if (auto it = numbered.find("mainGoal"); it != numbered.end()) GoalNamesToNumbers(*it);
  ListNamesToNumbers(numbered, "additionalGoals", GoalNamesToNumbers);
  ListNamesToNumbers(numbered, "visitors", VisitorNamesToNumbers);
  ListNamesToNumbers(numbered, "secondChanceVisitors", VisitorNamesToNumbers);
  LevelData level;
  OverwriteRecord(level, numbered, "level");
  return level;
}

}  // namespace pawlish
