#pragma once
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/progress/GameDataRecords.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class FlyingGroupController;
class GiftAnimatorHelper;
class GiftView;
class Image;

// A level-progress gift: the box drops onto a table, a tap anywhere opens it, its contents come
// out into their cells, and closing flies them to the counters (they were paid at the tap).
class GiftScreen : public AnimatedPopup {
 public:
  static constexpr float GIFT_VIEW_ANIMATION_DURATION = 0.2f;
  static constexpr int CELLS = 6;  // coins, gems, three boosters, patience

  GiftScreen() { currencyCounterActive = true; }
  void Awake() override;
  void Show() override;
  void Populate(const Gift& gift);
  // The tap that opens the box: pays the gift and plays the opening.
  void OnCollectClick();
  // The contents appear, at the box's opening frame.
  void InstantiateGifts();
  // The close button: the contents fly to their counters and the screen goes.
  void CloseScreen();
  // Back to the main screen with its checks once the screen has gone.
  void Close() override;

  bool Opened() const { return opened_; }
  const std::vector<Ref<GiftView>>& Views() const { return views_; }
  int ActiveCells() const;

  Gift currentGift;
  int placedViews = 0;
  std::vector<Ref<Node>> cells;
  Ref<Node> background;
  Ref<Node> table;
  Ref<Node> giftBox;  // holds the closed and the open pictures; drops in
  Ref<Node> closedGift;
  Ref<Node> openGift;
  Ref<Image> shadow;
  Ref<GiftAnimatorHelper> giftAnimator;
  Ref<Button> tapCatcher;  // the whole screen, while the box waits for its tap
  Ref<Button> closeButton;
  Ref<Node> viewsParent;
  Ref<FlyingGroupController> flyingGroup;

 private:
  void Appear();
  void PlaceView(GiftView& view);
  void AddView(const std::string& picture, int count);
  void LayOutCells(int active);

  std::vector<Ref<GiftView>> views_;
  std::vector<Vec2> cellPositions_;
  bool opened_ = false;
  bool openRequested_ = false;
  bool closing_ = false;
};

}  // namespace pawlish
