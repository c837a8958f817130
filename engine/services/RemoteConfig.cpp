/*
 * Checks the body of an answer step by step and returns either its two texts or a failure that
 * names the first thing wrong.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/io/JsonRecord.h"

namespace pawlish {
namespace {

RemoteConfigResult Failure(std::string error) { return RemoteConfigResult{false, {}, {}, std::move(error)}; }

}  // namespace

RemoteConfigResult ParseRemoteConfigAnswer(const std::string& body) {
  std::string error;
  auto answer = ParseJson(body, &error);
  if (!answer) return Failure("the answer is " + error);
  if (!answer->is_object()) return Failure("the answer is not a JSON object");
  auto version = answer->find("gameDataVersion");
  auto document = answer->find("gameData");
  // The version must be a JSON string: "1.5" in quotes passes, the number 1.5 is refused. An empty
  // string passes too.
  if (version == answer->end() || !version->is_string()) return Failure("the answer has no text \"gameDataVersion\"");
  if (document == answer->end() || !document->is_string()) return Failure("the answer has no text \"gameData\"");
  return RemoteConfigResult{true, version->get<std::string>(), document->get<std::string>(), {}};
}

}  // namespace pawlish
