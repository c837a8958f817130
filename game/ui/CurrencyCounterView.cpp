/*
 * Builds the coin and gem halves of the counter and keeps their numbers, visibility and draw order
 * up to date. PlayerData's currency callbacks drive the numbers, while Setup and Hide drive the
 * fades. Both use the canvas groups unchecked, so Awake must have run before either. Draw order
 * takes a slower path: a flag is set at once and Update applies it at its next check.
 */
#include "game/ui/CurrencyCounterView.h"

#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr float TOP_Y = -70.f;
// In a level the HUD owns the top edge and popups hang their ribbons just below it, so the
// counter goes to the bottom edge.
constexpr float IN_LEVEL_Y = 70.f;

struct Half {
  Node* container;
  Text* number;
  CanvasGroup* plus;
};

// The plus button's callback keeps a reference to view, so the view has to outlive the button.
// Awake meets this by building both halves under the view's own node.
Half MakeHalf(Node& parent, const char* name, const char* icon, Vec2 position, CurrencyCounterView& view) {
  Image& back = ui::Picture(parent, name, ui::UiArt("panel"), {330, 96}, position, ui::TOP);
  back.preserveAspect = false;
  Node& node = back.GetNode();
  ui::Picture(node, "Icon", ui::Icon(icon), {104, 104}, {-150, 0});
  Text& number = ui::Label(node, "Count", "0", 50, {200, 80}, {-6, 2});
  Button& plus = ui::MakeButton(node, "Plus", ui::UiArt("button_round"), "", {84, 84}, {150, 0}, [&view] { view.OpenShop(); });
  ui::Picture(plus.GetNode(), "PlusIcon", ui::Icon("plus"), {54, 54});
  return {&node, &number, &plus.GetNode().AddComponent<CanvasGroup>()};
}

}  // namespace

void CurrencyCounterView::Awake() {
  Node& node = GetNode();
  canvasGroup = &node.AddComponent<CanvasGroup>();
  const Half coins = MakeHalf(node, "Coins", "coin", {-220, TOP_Y}, *this);
  const Half gems = MakeHalf(node, "Gems", "gem", {200, TOP_Y}, *this);
  coinsContainer = coins.container;
  coinsCounterView = coins.number;
  coinsPlusCanvasGroup = coins.plus;
  gemsContainer = gems.container;
  gemsCounterView = gems.number;
  gemsPlusCanvasGroup = gems.plus;
}

void CurrencyCounterView::Start() {
  PlayerData& player = PlayerData::Instance();
  softSub_ = player.softCurrencyUpdated.Subscribe([this] { UpdateCurrencyCounters(); });
  hardSub_ = player.hardCurrencyUpdated.Subscribe([this] { UpdateCurrencyCounters(); });
  // The subscriptions report later changes only, so the current amounts are read once here.
  UpdateCurrencyCounters();
}

// Stops fades that are still running, found by the group each one was tagged with through
// SetTarget. A new fade started without that tag would escape this.
void CurrencyCounterView::KillFades() {
  TweenManager& tweens = Game::Current().Tweens();
  for (CanvasGroup* group : {canvasGroup.Get(), coinsPlusCanvasGroup.Get(), gemsPlusCanvasGroup.Get()})
    if (group) tweens.KillByTarget(group);
}

void CurrencyCounterView::Setup(bool showPlusButtons, bool showHardCurrency, bool showSoftCurrency) {
  // Must come before the node is shown: a Hide still in progress would otherwise finish later and
  // deactivate the counter that was just set up.
  KillFades();
  GetNode().SetActive(true);
  TweenManager& tweens = Game::Current().Tweens();
  tweens.Fade(*canvasGroup, 1.f, ANIMATION_DURATION).SetTarget(canvasGroup.Get());
  UpdateCurrencyCounters();
  // The plus buttons fade while their halves switch at once. Setup(false, true, false), for
  // example, shows the gems alone, without a plus.
  const float plus = showPlusButtons ? 1.f : 0.f;
  tweens.Fade(*coinsPlusCanvasGroup, plus, ANIMATION_DURATION).SetTarget(coinsPlusCanvasGroup.Get());
  tweens.Fade(*gemsPlusCanvasGroup, plus, ANIMATION_DURATION).SetTarget(gemsPlusCanvasGroup.Get());
  // A hidden "+" must not take taps either.
  coinsPlusCanvasGroup->interactable = coinsPlusCanvasGroup->blocksRaycasts = showPlusButtons;
  gemsPlusCanvasGroup->interactable = gemsPlusCanvasGroup->blocksRaycasts = showPlusButtons;
  coinsContainer->SetActive(showSoftCurrency);
  gemsContainer->SetActive(showHardCurrency);
  const bool inLevel = UIManager::Instance().HUDShown();
  for (Node* half : {coinsContainer.Get(), gemsContainer.Get()}) {
    // Anchor and height change together, since the sign of the offset depends on the edge: -70
    // from the top, 70 from the bottom. The x position is kept, so the halves stay side by side.
    half->GetComponent<UIRect>()->anchor = inLevel ? ui::BOTTOM : ui::TOP;
    half->SetLocalPosition({half->LocalPosition().x, inLevel ? IN_LEVEL_Y : TOP_Y});
  }
}

void CurrencyCounterView::Hide() {
  KillFades();
  // The callback runs after the fade, when the node may already be gone, so it holds a Ref and
  // checks it.
  Ref<Node> node(&GetNode());
  Game::Current().Tweens().Fade(*canvasGroup, 0.f, ANIMATION_DURATION).SetTarget(canvasGroup.Get()).OnComplete([node] {
    if (node) node->SetActive(false);
  });
}

void CurrencyCounterView::UpdateCurrencyCounters() {
  // No labels exist until Awake has built them, and OnEnable can call this too. Awake sets both
  // labels, so checking one covers the pair.
  if (!coinsCounterView) return;
  PlayerData& player = PlayerData::Instance();
  coinsCounterView->text = std::to_string(player.SoftCurrency());
  gemsCounterView->text = std::to_string(player.HardCurrency());
}

void CurrencyCounterView::OpenShop() {
  if (shopOpenEnabled) openShop();
}

void CurrencyCounterView::NormalizeSorting() {
  Log::Info("Normalize");
  sortingOrderOverriden = false;
}

void CurrencyCounterView::Update(float dt) {
  sortingClock_ += dt;
  // A changed flag shows after at most about a tenth of a second. With frames of 0.016 s the check
  // passes on the seventh, at 0.112 s.
  if (sortingClock_ < SORTING_CHECK_INTERVAL) return;
  sortingClock_ = 0.f;
  GetNode().SetDrawOrder(sortingOrderOverriden ? ScreenOrder::CURRENCY_COUNTER_OVER_POPUPS : ScreenOrder::CURRENCY_COUNTER);
}

}  // namespace pawlish
