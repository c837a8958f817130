#pragma once
#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/anim/Scheduler.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Callback.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace pawlish {

class AudioService;

struct GameOptions {
  uint64_t seed = 1;
  // Folder of the save file; empty keeps the preference store in memory only (tests).
  std::filesystem::path dataDir;
  // Authored content folder; empty uses DefaultContentDir().
  std::filesystem::path contentDir;
  // Null: the real device clock.  Tests and the driver pass a fake they keep moving.
  std::shared_ptr<DeviceClock> clock;
};

// One run of the game: owns the engine objects and the scene singletons.  Exactly one Game is
// current at a time; `X::Instance()` of a singleton resolves through Game::Current().  Tests make
// a fresh Game per case.
class Game {
 public:
  explicit Game(GameOptions options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game& Current();
  static bool HasCurrent();

  // One frame: service completions, per-frame steps, routines, tweens, deferred destroys,
  // one preference flush.  `realDelta` is clamped and scaled by Time.
  void Tick(float realDelta);

  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  MainThreadQueue& Queue() { return queue_; }
  DeviceClock& Clock() { return *clock_; }
  // "<dataDir>/prefs.json", or memory only without a data folder.
  PrefStore& Prefs() { return prefs_; }
  Scheduler& GetScheduler() { return scheduler_; }
  TweenManager& Tweens() { return tweens_; }
  const GameOptions& Options() const { return options_; }
  std::filesystem::path ContentDir() const;
  std::filesystem::path ContentPath(const std::string& relative) const { return ContentDir() / relative; }

  // The scene: every component of the game lives on a node under its root.
  Scene& GetScene() { return *scene_; }

  // Singleton component of type T (managers that need engine calls), on its own node under the
  // scene root, made on first access.
  template <class T>
  T& SceneSingleton() {
    const size_t slot = TypeSlot<T>();
    if (slot < sceneSingletons_.size())
      if (auto* found = static_cast<T*>(sceneSingletons_[slot].Get())) return *found;
    T& made = scene_->Root().AddChild(SingletonNodeName(typeid(T).name())).template AddComponent<T>();
    if (slot >= sceneSingletons_.size()) sceneSingletons_.resize(slot + 1);
    sceneSingletons_[slot] = Ref<Component>(&made);
    return made;
  }
  template <class T>
  T* FindSceneSingleton() {
    const size_t slot = TypeSlot<T>();
    return slot < sceneSingletons_.size() ? static_cast<T*>(sceneSingletons_[slot].Get()) : nullptr;
  }

  // Scene singleton of type T, made on first access and kept until the Game ends.  Singletons
  // are destroyed in reverse order of creation.
  template <class T>
  T& Singleton() {
    if (T* found = FindSingleton<T>()) return *found;
    return Emplace<T>(std::make_unique<T>());
  }
  template <class T>
  T* FindSingleton() {
    const size_t slot = TypeSlot<T>();
    return slot < singletons_.size() ? static_cast<T*>(singletons_[slot]) : nullptr;
  }
  // Installs a specific instance (a fake service, a configured object) before first access.
  template <class T>
  T& Emplace(std::unique_ptr<T> instance) {
    T* raw = instance.get();
    Own(TypeSlot<T>(), Holder(instance.release(), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

  // The global pause: while set, the level and reception clocks, visitor walking, station and
  // patience timers and pausable delayed calls stand still.  SetPaused raises onPauseChanged on
  // every write, also when nothing changes.
  bool Paused() const { return paused_; }
  void SetPaused(bool value);
  // Whether there is a current game and it is paused; code that may outlive its game asks this.
  static bool CurrentPaused() { return HasCurrent() && Current().Paused(); }
  Callback<bool> onPauseChanged;

  // The sound effects of this game; null until a service registers (none: silent).
  AudioService* Audio() const { return audio_; }
  void SetAudio(AudioService* audio) { audio_ = audio; }

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  static std::string SingletonNodeName(const char* mangled);
  // A small number per singleton class, the same in every Game: the look-ups index a vector
  // instead of hashing the type's name.
  static size_t NextTypeSlot();
  template <class T>
  static size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
  }
  // Takes `held` as the singleton of `slot`; one already there is destroyed first.
  void Own(size_t slot, Holder held);

  GameOptions options_;
  Game* previous_ = nullptr;
  Time time_;
  Random random_;
  MainThreadQueue queue_;
  std::shared_ptr<DeviceClock> clock_;
  PrefStore prefs_;  // declared before the singletons: they may write to it while shutting down
  Scheduler scheduler_;  // also before the singletons, which may stop routines and tweens as they go
  TweenManager tweens_;
  bool paused_ = false;
  AudioService* audio_ = nullptr;
  // After the scheduler and tweens: components stop routines and tweens when destroyed.
  std::unique_ptr<Scene> scene_;
  std::vector<Ref<Component>> sceneSingletons_;  // by TypeSlot
  std::vector<void*> singletons_;                // by TypeSlot, null where none
  std::vector<std::pair<size_t, Holder>> owned_;  // in creation order
};

}  // namespace pawlish
