/*
 * Turns station taps into a walk and lets the stations act in tap order. Move appends a path to
 * visitQueue and the station to interactionQueue; Update then drives Step, which starts a walk
 * through NextPathPoint, moves the node at an eased speed and calls Arrive at each point. Arrive
 * pops the head point and lets the station there act if it also heads interactionQueue. Win and
 * Lose empty both queues and keep one pending callback for the emotion's end, which CancelEmotion
 * can drop.
 */
#include "game/floor/AssistantController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/base/Invokation.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Vec2 Unit(Vec2 v) {
  const float length = v.Length();
  return length > 0.0f ? v / length : Vec2{};
}

float SqrDistance(const PathPoint* a, const PathPoint* b) {
  return a && b ? (b->Position() - a->Position()).SqrMagnitude() : 0.0f;
}

}  // namespace

AssistantFigure* AssistantController::AppearanceView() const {
  // AssistantFigure is not itself a Component, so the raw pointer alone could dangle. The Ref to
  // the same object as a Component goes null when it dies, which forces a new search.
  if (figure_ && figureComponent_) return figure_;
  figure_ = GetNode().GetComponentInChildren<AssistantFigure>(true);
  figureComponent_ = dynamic_cast<Component*>(figure_);
  return figure_;
}

void AssistantController::Start() {
  // The figure's arm poses follow what the hands carry.
  if (!inventory) return;
  handsSub_ = inventory->onUpdateHandsBusiness.Subscribe([this](bool left, bool right) {
    if (AssistantFigure* figure = AppearanceView()) figure->UpdateHandsStatus(left, right);
  });
}

void AssistantController::OnDestroy() {
  // The fallback timer captures a bare this, so it must be stopped before the assistant goes away.
  CancelEmotion();
}

void AssistantController::Setup(bool chargeUp) {
  currentPoint = spawnPoint;
  if (spawnPoint) {
    GetNode().SetPosition(spawnPoint->Position());
    SetSortingOrder(spawnPoint->sortingOrder);
  }
  if (AssistantFigure* figure = AppearanceView()) figure->Setup();
  boosted = chargeUp;
  if (lighting) lighting->SetActive(chargeUp);
  currentSpeed = chargeUp ? boostedSpeed : normalSpeed;
  if (navigationSystem) navigationSystem->Setup();
}

void AssistantController::Move(InteractableNode& target) {
  if (!acceptsTaps || !acceptsTaps()) return;
  if (&target == currentPoint.Get() && visitQueue.empty()) {
    target.Interact(*this);
    return;
  }
  const Ref<InteractableNode> station(target);
  if (interactionQueue.size() >= MAX_QUEUED_INTERACTIONS ||
      std::count(interactionQueue.begin(), interactionQueue.end(), station) >= MAX_QUEUED_PER_STATION) {
    target.onQueueFull(target);
    return;
  }
  // Without a walk graph the assistant acts where it stands.
  if (navigationSystem) {
    // A new path starts where the queued walk will end, not where the assistant is now, so
    // successive taps chain.
    PathPoint* start = visitQueue.empty() ? currentPoint.Get() : visitQueue.back().Get();
    std::vector<PathPoint*> path = start ? navigationSystem->FindPath(*start, target) : std::vector<PathPoint*>{};
    if (path.empty()) {
      Log::Warning("Assistant: no path from " + (start ? start->GetNode().Name() : std::string("nowhere")) + " to " +
                   target.GetNode().Name() + "; the tap is ignored");
      return;
    }
    // A longer path drops its first point, the start, which is already queued or stood on. A
    // one-point path is kept, so that a repeated station still gets a visit entry of its own for
    // Arrive to match with its interaction.
    if (path.size() >= 2) path.erase(path.begin());
    for (PathPoint* p : path) visitQueue.emplace_back(p);
  }
  interactionQueue.push_back(station);
  UpdateNavigationMarkers();
}

void AssistantController::UpdateNavigationMarkers() {
  if (navigationSystem) navigationSystem->UpdateNavigationMarkers(interactionQueue);
}

void AssistantController::RemoveFromInteractionQueue(InteractableNode& interactable) {
  const Ref<InteractableNode> station(interactable);
  if (std::find(interactionQueue.begin(), interactionQueue.end(), station) == interactionQueue.end()) return;
  std::erase(interactionQueue, station);
  RebuildPath();
}

void AssistantController::RebuildPath() {
  // Move refills interactionQueue, so the stations are copied first. During a walk the point ahead
  // goes back to the front, because Arrive pops the front when the segment ends. At rest the
  // current point goes there, and the non-empty visit queue makes Move queue the station underfoot
  // instead of acting at once.
  const std::vector<Ref<InteractableNode>> stations = interactionQueue;
  const Ref<PathPoint> first = visitQueue.empty() ? currentPoint : targetPoint;
  visitQueue.clear();
  interactionQueue.clear();
  if (first) visitQueue.push_back(first);
  for (const auto& station : stations)
    if (station) Move(*station);
  UpdateNavigationMarkers();
}

void AssistantController::EmptyQueues() {
  visitQueue.clear();
  interactionQueue.clear();
  UpdateNavigationMarkers();
}

void AssistantController::GoIdle() {
  // An emotion (the end of a level reached from a station) plays on.
  AssistantFigure* figure = AppearanceView();
  if (figure && figure->CurrentState() != AssistantFigure::AssistantStates::EMOTION) figure->Idle(false);
}

void AssistantController::Clear() {
  EmptyQueues();
  blocked = false;
  moving = false;
  fromStanding = true;
  if (inventory) inventory->Clear();
  CancelEmotion();
  if (AssistantFigure* figure = AppearanceView()) figure->Idle(false);
  boosted = false;
  if (lighting) lighting->SetActive(false);
}

void AssistantController::Stop() {
  EmptyQueues();
  // Without this a later walk would first finish the abandoned segment.
  moving = false;
  fromStanding = true;
  if (AssistantFigure* figure = AppearanceView()) figure->Idle(false);
}

void AssistantController::Win(std::function<void()> actionAfter) { PlayEmotion(std::move(actionAfter), true); }
void AssistantController::Lose(std::function<void()> actionAfter) { PlayEmotion(std::move(actionAfter), false); }

void AssistantController::PlayEmotion(std::function<void()> actionAfter, bool won) {
  EmptyQueues();
  moving = false;
  fromStanding = true;
  if (inventory) inventory->Clear();
  // Comes before the new action is stored, because it clears emotionEnd_ as well as stopping the
  // timer.
  CancelEmotion();
  emotionEnd_ = std::move(actionAfter);
  const unsigned serial = ++emotionSerial_;
  if (AssistantFigure* figure = AppearanceView()) {
    const Ref<AssistantController> self(this);
    auto ended = [self, serial] {
      if (self && self->emotionSerial_ == serial) self->EmotionEnded();
    };
    if (won)
      figure->Win(ended);
    else
      figure->Lose(ended);
    return;
  }
  emotionTimer_ = Invokation::InvokeAfter(EMOTION_SECONDS, [this] { EmotionEnded(); }, false);
}

void AssistantController::EmotionEnded() {
  Invokation::StopRoutine(emotionTimer_);
  emotionTimer_ = 0;
  // Taken first: the action may start another emotion or clear the assistant.
  auto action = std::move(emotionEnd_);
  // A moved-from std::function has no specified content, and EmotionPlaying tests this field.
  // Emptying it also makes a second end do nothing.
  emotionEnd_ = nullptr;
  if (action) action();
}

void AssistantController::CancelEmotion() {
  Invokation::StopRoutine(emotionTimer_);
  emotionTimer_ = 0;
  emotionEnd_ = nullptr;
  ++emotionSerial_;
}

void AssistantController::SetSortingOrder(int value) {
  sortingOrder = value;
  if (AssistantFigure* figure = AppearanceView()) figure->SetSortingOrder(value);
  if (inventory) inventory->SetSortingOrder(value + 1);
}

// Sums share / mean multiplier over the speed-up, slow-down and cruising stretches; a ramp between
// c and 1 has the mean (c + 1) / 2. With accelerationPart 0.2 and a cruising coefficient of 1,
// standstill to standstill gives 0.4 + 0.4 + 0.6 = 1.4, or 4.2 at maxSpeed 3; corners of 0.5 at
// both ends give about 1.133, or 3.4.
float AssistantController::NormalSpeed(float maxSpeed, float startSpeedCoefficient, float finalSpeedCoefficient) const {
  const float a = accelerationPart;
  return (2 * a / (finalSpeedCoefficient + 1) + 2 * a / (startSpeedCoefficient + 1) +
          2 * (1 - 2 * a) / (normalMoveSpeedCoefficient + 1)) *
         maxSpeed;
}

AssistantController::SegmentProfile AssistantController::Profile(bool fromStandingStill) const {
  SegmentProfile profile;
  profile.D = SqrDistance(fromPoint.Get(), targetPoint.Get());
  profile.last = !visitQueue.empty() && targetPoint && visitQueue.back() == targetPoint;
  const float c = cornerMoveSpeedCoefficient;
  const float p = 2 * accelerationPart;
  const float startDiv = fromStandingStill ? 1.0f : c + 1;
  const float endDiv = profile.last ? 1.0f : c + 1;
  profile.V = NormalSpeed(currentSpeed, fromStandingStill ? 0.0f : c, profile.last ? 0.0f : c);
  // A lone segment 2 units long at speed 3 has D = 4 and V = 4.2, so tA = tD = 4 * 0.4 / 4.2,
  // about 0.38, while T = 4 / 3, about 1.33. A V of 0 gives zero times instead of a division by
  // zero.
  profile.tA = profile.V > 0 ? profile.D * p / (profile.V * startDiv) : 0.0f;
  profile.tD = profile.V > 0 ? profile.D * p / (profile.V * endDiv) : 0.0f;
  profile.T = targetTime;
  return profile;
}

float AssistantController::MovingSpeedMultiplier(bool fromStandingStill) const {
  const SegmentProfile s = Profile(fromStandingStill);
  const float n = normalMoveSpeedCoefficient;
  const float t = currentTime;
  if (t < s.tA) return Lerp(fromStandingStill ? STANDING_SPEED : cornerMoveSpeedCoefficient, n, t / s.tA);
  if (t <= s.tD) return n;
  // From tD to T - tD the fraction is negative and Lerp's clamp keeps the cruising value n, so
  // slowing starts only at T - tD, about 0.95 for the segment worked out in Profile. Past T the
  // end multiplier holds until the point is reached.
  return Lerp(n, s.last ? STANDING_SPEED : cornerMoveSpeedCoefficient, (t - (s.T - s.tD)) / s.tD);
}

void AssistantController::Update(float dt) {
  if ((Game::HasCurrent() && Game::Current().Paused()) || blocked) return;
  Step(dt);
}

void AssistantController::Step(float dt) {
  if (visitQueue.empty() && interactionQueue.empty()) return;
  if (visitQueue.empty()) {
    // Off the queue before it acts: acting may end the level, which empties the queue.
    Ref<InteractableNode> station = interactionQueue.front();
    interactionQueue.erase(interactionQueue.begin());
    UpdateNavigationMarkers();
    if (station) station->Interact(*this);
    return;
  }
  if (!moving) {
    NextPathPoint();
    moving = true;
    fromStanding = true;
    AssistantFigure* figure = AppearanceView();
    if (figure && figure->CurrentState() == AssistantFigure::AssistantStates::IDLE) figure->Run();
  }
  if (!targetPoint) {
    Arrive();  // the point went away: treat it as reached
    return;
  }
  const Vec2 d = targetPoint->Position() - GetNode().Position();
  if (d.SqrMagnitude() < ARRIVAL_SQR_DISTANCE) {
    Arrive();
    return;
  }
  const float m = MovingSpeedMultiplier(fromStanding);
  GetNode().SetPosition(GetNode().Position() + Unit(d) * (m * dt * currentSpeed));
  // The walk multiplier can fall to 0.1, but the animation slows by at most 5 percent.
  if (AssistantFigure* figure = AppearanceView()) figure->SetSpeed(std::clamp(m, 0.95f, 1.0f));
  currentTime += dt;
}

void AssistantController::Arrive() {
  if (visitQueue.empty()) {
    moving = false;
    return;
  }
  if (targetPoint) currentPoint = targetPoint;
  // Off the queues before the station acts: acting may end the level, which empties them.
  const Ref<PathPoint> head = visitQueue.front();
  visitQueue.erase(visitQueue.begin());
  // Only the station at the head acts: walking over one that is queued for later doesn't trigger
  // it.
  if (!interactionQueue.empty() && head && head.Get() == interactionQueue.front().Get()) {
    Ref<InteractableNode> station = interactionQueue.front();
    interactionQueue.erase(interactionQueue.begin());
    UpdateNavigationMarkers();
    station->Interact(*this);
  }
  if (visitQueue.empty()) {
    moving = false;
    GoIdle();
  } else {
    NextPathPoint();
    fromStanding = false;
  }
}

void AssistantController::NextPathPoint() {
  fromPoint = currentPoint;
  targetPoint = visitQueue.front();
  SetSortingOrder(targetPoint ? targetPoint->sortingOrder : sortingOrder);
  currentTime = 0.0f;
  targetTime = currentSpeed > 0 ? SqrDistance(fromPoint.Get(), targetPoint.Get()) / currentSpeed : 0.0f;
  if (!targetPoint) return;
  // Measured from the node itself: arrival is accepted up to about 0.316 units short, so the node
  // may not stand exactly on fromPoint.
  if (AssistantFigure* figure = AppearanceView()) figure->TurnInDirection(Unit(targetPoint->Position() - GetNode().Position()));
}

}  // namespace pawlish
