/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file that another process
 * may also update. The constructor loads the file; scheduling, cancelling and delivering change
 * the entries and then rewrite the whole document. Before a rewrite or a delivery, the delivered
 * marks in the file are merged in, matched by id, so ids must stay unique across runs.
 */
#include "engine/services/DesktopNotifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/ContentReader.h"

namespace pawlish {

DesktopNotifications::DesktopNotifications(std::filesystem::path file, std::shared_ptr<NotificationPopper> popper)
    : file_(std::move(file)), popper_(std::move(popper)) {
  Read();
}

namespace {

// The ids the file marks as shown: another process (the delivery timer) may have shown some
// since this one last read it.
std::vector<int> DeliveredInFile(const std::filesystem::path& file) {
  std::vector<int> ids;
  std::ifstream in(file, std::ios::binary);
  if (!in) return ids;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const auto json = ParseJson(buffer.str());
  // A file of the wrong shape counts as having nothing delivered, so a merge then changes nothing.
  if (!json || !json->is_object() || !json->contains("notifications") || !(*json)["notifications"].is_array()) return ids;
  for (const Json& item : (*json)["notifications"])
    if (item.is_object() && item.value("delivered", false) && item.contains("id") && item["id"].is_number_integer())
      ids.push_back(item["id"].get<int>());
  return ids;
}

}  // namespace

// Marks are only ever turned on here: an entry delivered in memory stays so even if the file says
// otherwise, and ids known only to the file are ignored.
void DesktopNotifications::MergeDelivered() {
  if (file_.empty()) return;
  const std::vector<int> delivered = DeliveredInFile(file_);
  for (Entry& e : entries_)
    if (std::find(delivered.begin(), delivered.end(), e.id) != delivered.end()) e.delivered = true;
}

void DesktopNotifications::Read() {
  std::ifstream in(file_, std::ios::binary);
  // A file that cannot be opened, as on a first run, leaves the set empty without a warning.
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const auto json = ParseJson(buffer.str());
  const Json* list = json && json->is_object() && json->contains("notifications") ? &(*json)["notifications"] : nullptr;
  if (!list || !list->is_array()) {
    Log::Warning("Notifications: " + file_.string() + " does not read; starting with no scheduled notifications");
    return;
  }
  for (const Json& item : *list) {
    Entry e;
    DateTime fire;
    if (!item.is_object() || !item.contains("fireTime") || !item["fireTime"].is_string() ||
        !DateTime::ParseIso(item["fireTime"].get<std::string>(), fire)) {
      Log::Warning("Notifications: skipped an entry of " + file_.filename().string() + " without a readable fireTime");
      continue;
    }
    e.fireTime = fire;
    e.id = item.value("id", 0);
    e.channel = item.value("channel", std::string());
    e.title = item.value("title", std::string());
    e.text = item.value("text", std::string());
    e.delivered = item.value("delivered", false);
    lastId_ = std::max(lastId_, e.id);
    entries_.push_back(std::move(e));
  }
  // The stored lastId can exceed every id in the list: after ids 1 to 7 are cancelled the list is
  // empty, yet the next one must be 8, not 1 again.
  if (json->contains("lastId") && (*json)["lastId"].is_number_integer())
    lastId_ = std::max(lastId_, (*json)["lastId"].get<int>());
}

void DesktopNotifications::Write() {
  if (file_.empty()) return;
  // The file is replaced as a whole, so marks set by another process since the last read would be
  // lost without this merge.
  MergeDelivered();
  Json list = Json::array();
  for (const Entry& e : entries_)
    list.push_back({{"id", e.id},
                    {"channel", e.channel},
                    {"title", e.title},
                    {"text", e.text},
                    {"fireTime", e.fireTime.Iso()},
                    {"delivered", e.delivered}});
  Json channels = Json::array();
  for (const ChannelInfo& c : channels_) channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  const Json document{{"lastId", lastId_}, {"channels", channels}, {"notifications", list}};
  const std::string error = WriteFileAtomically(file_, document.dump(2) + "\n");
  if (!error.empty()) Log::Error("Notifications: could not write " + file_.string() + ": " + error);
}

void DesktopNotifications::CancelAllNotifications() {
  entries_.clear();
  Write();
}

// A known id is overwritten in place, so the list holds one entry per channel. Only memory changes
// here; the file follows with the next Write.
void DesktopNotifications::RegisterChannel(const std::string& id, const std::string& name, const std::string& description) {
  auto same = [&](const ChannelInfo& c) { return c.id == id; };
  if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end())
    *it = {id, name, description};
  else
    channels_.push_back({id, name, description});
}

int DesktopNotifications::Schedule(const std::string& channel, const std::string& title, const std::string& text,
                                   DateTime fireTime) {
  Entry e;
  e.id = ++lastId_;
  e.channel = channel;
  e.title = title;
  e.text = text;
  e.fireTime = fireTime;
  entries_.push_back(e);
  // Written at once, so that the entry outlasts the game. A failed write is only logged, and the
  // id is returned all the same.
  Write();
  return e.id;
}

int DesktopNotifications::DeliverDue(DateTime now, bool show) {
  // Picks up what another process has shown meanwhile, so that it is not shown twice.
  MergeDelivered();
  int shown = 0;
  bool changed = false;
  for (Entry& e : entries_) {
    // An entry whose fireTime equals now is already due.
    if (e.delivered || e.fireTime > now) continue;
    if (show) {
      // Not shown (no service just now): kept for the next delivery.
      if (!popper_ || !popper_->Show(e.channel, e.title, e.text)) continue;
      ++shown;
    }
    e.delivered = true;
    changed = true;
  }
  // Merged marks alone need no write, since they came from the file.
  if (changed) Write();
  return shown;
}

}  // namespace pawlish
