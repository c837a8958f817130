#include "game/base/Game.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/io/ContentFolder.h"

namespace pawlish {
namespace {
Game* g_current = nullptr;
}

Game::Game(GameOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      clock_(options_.clock),
      prefs_(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "prefs.json"),
      scene_(std::make_unique<Scene>()) {
  if (!clock_) clock_ = std::make_shared<RealDeviceClock>();
  prefs_.Load();
  previous_ = g_current;
  g_current = this;
}

Game::~Game() {
  // The scene first: components may still talk to singletons in OnDestroy.
  scene_.reset();
  // Reverse creation order: later singletons may use earlier ones while shutting down.
  while (!owned_.empty()) {
    singletons_[owned_.back().first] = nullptr;  // reads as gone while it shuts down
    owned_.pop_back();
  }
  prefs_.Flush();
  g_current = previous_;
}

Game& Game::Current() {
  assert(g_current && "no Game is running");
  return *g_current;
}

bool Game::HasCurrent() { return g_current != nullptr; }

size_t Game::NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Game::Own(size_t slot, Holder held) {
  if (slot < singletons_.size() && singletons_[slot]) {
    singletons_[slot] = nullptr;
    std::erase_if(owned_, [slot](const auto& entry) { return entry.first == slot; });
  }
  if (slot >= singletons_.size()) singletons_.resize(slot + 1, nullptr);
  singletons_[slot] = held.get();
  owned_.emplace_back(slot, std::move(held));
}

std::filesystem::path Game::ContentDir() const {
  if (!options_.contentDir.empty()) return options_.contentDir;
  return DefaultContentDir();
}

std::string Game::SingletonNodeName(const char* mangled) {
  // "pawlish::LevelManager" -> "LevelManager", so nodes read well in logs and Find().
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

void Game::SetPaused(bool value) {
  paused_ = value;
  onPauseChanged.Invoke(value);
}

void Game::Tick(float realDelta) {
  time_.BeginFrame(realDelta);
  queue_.Drain();
  const float dt = time_.DeltaTime();
  scheduler_.SetFrameDelta(dt);  // routines started during the frame take its time at once
  scene_->Update(dt);            // components, in update order
  scheduler_.Step(dt);  // routines run after the components, as an engine's would
  tweens_.Step(time_.UnscaledDeltaTime(), time_.TimeScale());
  scene_->FlushDestroyed();
  prefs_.FlushInBackground();  // the one coalesced save of the frame; nothing is written when clean
}

}  // namespace pawlish
