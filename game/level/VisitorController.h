#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/core/VisitorEntity.h"
#include "engine/scene/Sprite.h"
#include "game/level/Order.h"
#include "game/level/VisitorFeedback.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {

class Animal;
class Carriable;
class InventoryController;
class OrderView;
class Slot;
class TimedProcess;
class TimerView;
class VisitorFigure;
class VisitorQueueSlot;

// One visitor: walks from the spawn point to its counter, shows its order and patience, takes
// deliveries, and leaves - paying once served, angry when its patience runs out, or unpaid when
// the reception is cleared.
class VisitorController : public Component {
 public:
  // How long an emotion lasts on a visitor without an animated figure.
  static constexpr float EMOTION_SECONDS = 1.0f;
  static constexpr int PATIENCE_LEVELS = 3;

  // Visitors walk after the reception has spawned and before the assistant steps.
  int UpdateOrder() const override { return PhaseOrder(UpdatePhase::Visitors); }
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void Setup(const VisitorEntity& visitor, int index);
  void OrderTap() { onOrderTap(*this); }
  void MoveToQueueSlot(VisitorQueueSlot& slot);
  void SetReceptionSlot(VisitorQueueSlot& slot);
  void SetOrdering(int ordering);
  void MakeOrder();
  void StartPatienceTimer();
  void StartPatienceLevel(int patienceLevel, float fillAmount);
  // Full patience again (second chance, patience power-up); infinite patience ends.
  void StartNormalTimer();
  void TakeAnimal(Animal& animal);
  void UpdateOrder(InventoryController& inventory);
  // Walks out through the door; pays first if it was served while the level still plays.  A
  // second call does nothing.
  void Leave();

  TimerView* Timer() const;
  // The patience clock, on the visitor's node; `timer` shows it.
  TimedProcess& PatienceProcess();
  int Patience() const { return currentPatienceLevel; }
  int SortOrder() const;
  int VisitorIndex() const { return visitorIndex; }
  const VisitorEntity& VisitorData() const { return visitorData; }
  bool StandingStill() const { return !moving; }
  bool OnReception() const { return onReception; }
  bool Leaving() const { return leaving; }
  bool WalkingOut() const { return walkingOut_; }
  Order* OrderState() const { return orderState.get(); }
  VisitorFigure* Figure() const;
  // "Visitor 2 Barry (VisitorController)", for the logs.
  std::string ToString() const;

  Callback<VisitorController&> onOrderTap;
  Callback<VisitorController&> onVisitorLeft;
  Callback<int> onVisitorLeftPayment;
  Callback<Animal&> onAnimalAccepted;
  Callback<> onOrderComplete, onVisitorPayment, onReceptionReached, onOrderUpdated, onVisitorLeave;
  // Likes and a smile given, for their badges: with `landing` set the badge flies to the goal
  // display and runs it on arrival; without, it shows in place.  With nobody listening the goal
  // display changes at once.
  Callback<const std::function<void()>&> onLikesGiven, onSmileGiven;

  Ref<TimerView> timer;
  Ref<OrderView> ordersView;
  Ref<VisitorFeedback> feedback;
  Ref<Sprite> patienceFace;  // in the patience ring, one face per patience colour
  std::vector<std::string> patienceFaces{"art/icons/patience_face_happy.svg", "art/icons/patience_face_worried.svg",
                                         "art/icons/patience_face_angry.svg"};
  Ref<Slot> animalslot;
  Ref<Node> tapHandler;  // the visitor's touch area
  std::vector<std::string> patienceColors{"art/icons/patience_green.svg", "art/icons/patience_yellow.svg",
                                          "art/icons/patience_red.svg"};
  SoundKey happySound = SoundKey::GuestHappyMale;
  SoundKey wrongOrderSound = SoundKey::MaleWrongOrder;
  SoundKey appearAtReceptionSound = SoundKey::MaleAppear;
  SoundKey angrySound = SoundKey::GuestAngryMale;
  int sortingOrder = 0;
  int figureSortingOrder = 20;  // the still picture's own draw order, without a figure
  float speed = 1.0f;           // world units per second
  float movementSpeed = 1.5f;   // the template's walking speed, taken at setup
  Ref<VisitorQueueSlot> targetSlot;
  Ref<VisitorQueueSlot> receptionSlot;
  Ref<VisitorQueueSlot> exitSlot;  // the door, set by the reception
  bool moving = false;
  std::unique_ptr<Order> orderState;
  bool onReception = false;
  bool leaving = false;
  std::vector<float> patienceDurations;
  bool giveSmileOnCompletion = true;
  int currentPatienceLevel = 0;
  int currentPayment = 0;
  int visitorIndex = 0;

 private:
  void OnWalkedToReception();
  void OnOrderUpdated(const std::vector<Carriable*>& carriables);
  void GiveLikes(int count);
  void GiveSmile();
  void Emotion(bool happy, std::function<void()> after);
  void Walk();

  VisitorEntity visitorData;
  Subscription orderSub_;
  Subscription tapSub_;
  bool walkingOut_ = false;
  // The figure is part of the template, looked up once.
  mutable Ref<Component> figure_;
  mutable bool figureLooked_ = false;
  uint64_t emotionRoutine_ = 0;
  Ref<TimedProcess> patience_;
};

}  // namespace pawlish
