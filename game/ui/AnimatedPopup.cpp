/*
 * Opens and closes popups through an animator whose events drive the logic. "Appear" blocks input,
 * plays a sound and ends in OnOpen, which lifts the block after a short delay; Close plays the
 * closing state, whose last event leads to BaseOnClose, where the popup is really hidden.
 * LateUpdate turns the animator's progress into scale and fade.
 */
#include "game/ui/AnimatedPopup.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Easing.h"
#include "engine/scene/CanvasGroup.h"
#include "game/base/Game.h"
#include "game/ui/UIManager.h"

namespace pawlish {

namespace {

AnimatorState MakeState(const char* name, float length, bool loop,
                        std::initializer_list<std::pair<float, const char*>> events) {
  AnimatorState state;
  state.name = name;
  state.length = length;
  state.loop = loop;
  for (const auto& [time, event] : events) state.events.push_back({time, 0, event});
  return state;
}

}  // namespace

// Built on first use and shared by all popups without an animator of their own, hence const. The
// event names must match those in OnAnimatorEvent, which ignores any other.
std::shared_ptr<const AnimatorController> AnimatedPopup::DefaultController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Appear";
    c->states.push_back(MakeState("Appear", 0.3f, false, {{0.f, "OnAppearAnimationStart"}, {0.f, "BlockInput"}, {1.f, "OnOpen"}}));
    c->states.push_back(MakeState("Idle", 1.f, true, {}));
    c->states.push_back(MakeState(DISAPPEAR, 0.22f, false, {{0.f, "BlockInput"}, {1.f, "OnClose"}}));
    AnimatorTransition toIdle;
    toIdle.from = "Appear";
    toIdle.to = "Idle";
    toIdle.onExitTime = true;
    c->transitions.push_back(toIdle);
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

void AnimatedPopup::Awake() {
  Node& node = GetNode();
  // A CanvasGroup already on the node is reused.
  if (!fade_) fade_ = node.GetComponent<CanvasGroup>() ? node.GetComponent<CanvasGroup>() : &node.AddComponent<CanvasGroup>();
  // An animator set beforehand keeps its own controller; its states need the same names for Close
  // and LateUpdate to work with them.
  if (!animator) {
    Animator& made = node.AddComponent<Animator>();
    made.SetController(DefaultController());
    animator = &made;
  }
  animator->onEvent.Subscribe([this](const std::string& name) { OnAnimatorEvent(name); });
  OnInitialize();
}

void AnimatedPopup::OnInitialize() {
  // The manager builds its popups inside its own creation, before Instance() can find it.
  UIManager* manager = nullptr;
  for (Node* n = GetNode().Parent(); n && !manager; n = n->Parent()) manager = n->GetComponent<UIManager>();
  if (!manager) manager = &UIManager::Instance();
  closeAllSub_ = manager->onCloseAllPopups.Subscribe([this] { Close(); });
}

void AnimatedPopup::OnDestroy() {
  if (Game::HasCurrent()) {
    Game::Current().GetScheduler().Stop(unlockRoutine_);
    Game::Current().GetScheduler().Stop(soundRoutine_);
  }
}

void AnimatedPopup::OnAnimatorEvent(const std::string& name) {
  if (name == "OnAppearAnimationStart") OnAppearAnimationStart();
  else if (name == "BlockInput") BlockInput();
  else if (name == "OnOpen") OnOpen();
  else if (name == "OnClose") OnClose();
}

// Only starts the closing animation; the node stays active until OnClose arrives. On an inactive
// popup just the open mark is cleared.
void AnimatedPopup::Close() {
  isOpen_ = false;
  if (GetNode().ActiveInHierarchy() && animator) animator->Play(DISAPPEAR);
}

// The action replaces an earlier one that has not run yet.
void AnimatedPopup::Close(std::function<void()> actionOnClosed) {
  customOnCloseAction = std::move(actionOnClosed);
  Close();
}

void AnimatedPopup::OnAppearAnimationStart() {
  Scheduler& scheduler = Game::Current().GetScheduler();
  // A popup shown again within the delay plays its sound once, not twice.
  scheduler.Stop(soundRoutine_);
  soundRoutine_ = scheduler.Delay(appearSoundDelay, [] { UIManager::Instance().PlayAudio(SoundKey::Popup); });
}

void AnimatedPopup::OnOpen() {
  onOpenEvent();
  isOpen_ = true;
  Scheduler& scheduler = Game::Current().GetScheduler();
  scheduler.Stop(unlockRoutine_);
  // Input stays blocked a little longer than the animation itself.
  unlockRoutine_ = scheduler.Delay(UNLOCK_INPUT_DELAY, [] { UIManager::Instance().UnlockInput(); });
}

void AnimatedPopup::BlockInput() { UIManager::Instance().BlockInput(); }
void AnimatedPopup::UnlockInput() { UIManager::Instance().UnlockInput(); }

void AnimatedPopup::OnClose() { BaseOnClose(); }

bool AnimatedPopup::OpeningOnTop() const {
  auto* top = dynamic_cast<AnimatedPopup*>(UIManager::Instance().Top());
  // Only a popup still playing "Appear" will lift the block itself, once open.
  return top && top != this && top->GetNode().ActiveInHierarchy() && top->animator &&
         top->animator->CurrentState() == "Appear";
}

void AnimatedPopup::BaseOnClose() {
  if (customOnCloseAction) {
    // Moved out and cleared before the call, so the action can set a new one without it being
    // wiped afterwards. It runs while the popup is still active.
    auto action = std::move(customOnCloseAction);
    customOnCloseAction = nullptr;
    action();
  }
  GetNode().SetActive(false);
  // The closing animation blocked touches; nothing else will lift the block now, unless a popup
  // opening meanwhile (the main screen leaves as the level start comes) holds it until it is open.
  if (!OpeningOnTop()) UIManager::Instance().UnlockInput();
  onClosed();
  onClosedEvent();
  // Comes last, when this popup is hidden and its listeners have been told.
  UIManager::Instance().TryToDeliverUpgrades();
}

void AnimatedPopup::LateUpdate(float) {
  // The look of the two animations: a springy pop in, a quick shrink and fade out.
  if (!animator) return;
  const std::string& state = animator->CurrentState();
  const float t = std::clamp(animator->NormalizedTime(), 0.f, 1.f);
  float scale = 1.f, alpha = 1.f;
  if (state == "Appear") {
    scale = 0.7f + 0.3f * EaseValue(Ease::OutBack, t);
    // Fully opaque at 0.4 of the animation, while the scale is still springing up from 0.7.
    alpha = std::min(1.f, t * 2.5f);
  } else if (state == DISAPPEAR) {
    scale = 1.f - 0.25f * EaseValue(Ease::InBack, t);
    alpha = 1.f - t;
  }
  // Only the inner panel is scaled if there is one, but the fade covers the whole popup. In any
  // other state both values are 1, which clears what the animations left.
  Node& target = panel ? *panel : GetNode();
  target.SetLocalScale({scale, scale});
  if (fade_) fade_->alpha = alpha;
}

}  // namespace pawlish
