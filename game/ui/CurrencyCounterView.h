/*
 * Declares the currency counter, whose parts are built in Awake and then arranged by Setup for
 * whichever screen is showing. The public Refs point to nodes and components under its own node.
 */
#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class CanvasGroup;
class Node;
class Text;

// The shared coin and gem counter at the top of the screen; each popup says which parts it wants.
class CurrencyCounterView : public Component {
 public:
  static constexpr int overridenSortingLevel = 20;
  static constexpr float ANIMATION_DURATION = 0.3f;
  static constexpr float SORTING_CHECK_INTERVAL = 0.1f;

  void Awake() override;
  void Start() override;
  // Refreshes the numbers whenever the counter is shown again.
  void OnEnable() override { UpdateCurrencyCounters(); }
  void Update(float dt) override;

  void Setup(bool showPlusButtons, bool showHardCurrency, bool showSoftCurrency);
  void Hide();
  void UpdateCurrencyCounters();
  void OpenShop();
  // Only raises the flag; the draw order follows at Update's next check.
  void OverrideSorting() { sortingOrderOverriden = true; }
  void NormalizeSorting();

  Callback<> openShop;
  Ref<Node> coinsContainer;
  Ref<Node> gemsContainer;
  Ref<Text> coinsCounterView;
  Ref<Text> gemsCounterView;
  Ref<CanvasGroup> canvasGroup;
  Ref<CanvasGroup> coinsPlusCanvasGroup;
  Ref<CanvasGroup> gemsPlusCanvasGroup;
  // While false, taps on either plus button do nothing, though the buttons stay visible.
  bool shopOpenEnabled = true;
  bool sortingOrderOverriden = false;

 private:
  void KillFades();
  Subscription softSub_;
  Subscription hardSub_;
  // Seconds gathered since the last draw order check.
  float sortingClock_ = 0.f;
};

}  // namespace pawlish
