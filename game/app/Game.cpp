#include "game/app/Game.h"

#include <algorithm>
#include <cstdlib>

namespace pawlish {
namespace {
Game* g_current = nullptr;
}

Game::Game(GameOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      clock_(options_.clock),
      prefs_(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "prefs.json") {
  if (!clock_) clock_ = std::make_shared<RealDeviceClock>();
  prefs_.Load();
  previous_ = g_current;
  g_current = this;
}

Game::~Game() {
  // Reverse creation order: later singletons may use earlier ones while shutting down.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) singletons_.erase(*it);
  prefs_.Flush();
  g_current = previous_;
}

Game& Game::Current() {
  assert(g_current && "no Game is running");
  return *g_current;
}

bool Game::HasCurrent() { return g_current != nullptr; }

std::filesystem::path Game::ContentDir() const {
  if (!options_.contentDir.empty()) return options_.contentDir;
  if (const char* env = std::getenv("PAWLISH_CONTENT_DIR"); env && *env) return env;
  return PAWLISH_SOURCE_CONTENT_DIR;
}

int Game::AddFrameStep(int order, std::function<void(float)> step) {
  const int id = nextStepId_++;
  auto pos = std::upper_bound(steps_.begin(), steps_.end(), order,
                              [](int o, const FrameStep& fs) { return o < fs.order; });
  steps_.insert(pos, FrameStep{id, order, std::move(step)});
  return id;
}

void Game::RemoveFrameStep(int id) {
  std::erase_if(steps_, [id](const FrameStep& s) { return s.id == id; });
}

void Game::Tick(float realDelta) {
  time_.BeginFrame(realDelta);
  queue_.Drain();
  const float dt = time_.DeltaTime();
  scheduler_.SetFrameDelta(dt);  // routines started by the steps take this frame's time at once
  // Copy: a step may add or remove steps.
  auto steps = steps_;
  for (auto& s : steps) s.step(dt);
  scheduler_.Step(dt);
  tweens_.Step(time_.UnscaledDeltaTime(), time_.TimeScale());
  prefs_.Flush();  // the one coalesced save of the frame; nothing is written when clean
}

}  // namespace pawlish
