/*
 * Builds and fills one row comparing a station value before and after the next level. Make creates
 * the nodes and hands back the view; one of the two Init overloads must then fill it. The
 * four-value form shows both numbers and two overlaid bars, while the single-value form is for the
 * last level. Each undoes what the other hid, so a row can go back and forth between them.
 */
#include "game/ui/UpgradesSettingView.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
// The back and both fills share this size, so equal fill amounts end at the same place.
constexpr float BAR_WIDTH = 300.f;
constexpr float BAR_HEIGHT = 34.f;
}  // namespace

UpgradesSettingView& UpgradesSettingView::Make(Node& parent, const std::string& name, const std::string& caption, float y,
                                               std::string unit) {
  Node& row = ui::Rect(parent, name, {700, 70}, {0, y});
  UpgradesSettingView& view = row.AddComponent<UpgradesSettingView>();
  view.unit = std::move(unit);
  ui::Label(row, "Caption", caption, 34, {190, 60}, {-265, 0}, ui::CENTER, ui::INK, false);
  Node& bars = ui::Rect(row, "Bars", {BAR_WIDTH, BAR_HEIGHT}, {-10, 0});
  ui::Picture(bars, "Back", ui::UiArt("bar_back"), {BAR_WIDTH, BAR_HEIGHT}).preserveAspect = false;
  // The next level's bar under the current one: the part it adds shows in gold.
  Image& next = ui::Picture(bars, "To", ui::UiArt("bar_fill_gold"), {BAR_WIDTH, BAR_HEIGHT});
  Image& now = ui::Picture(bars, "From", ui::UiArt("bar_fill"), {BAR_WIDTH, BAR_HEIGHT});
  for (Image* bar : {&next, &now}) {
    bar->preserveAspect = false;
    bar->fillMethod = FillMethod::Horizontal;
  }
  view.fromProgressBar = &now;
  view.toProgressBar = &next;
  Node& values = ui::Rect(row, "Values", {240, 60}, {250, 0});
  view.normalObject = &values;
  view.from = &ui::Label(values, "From", "", 34, {100, 60}, {-70, 0}, ui::CENTER, ui::INK, false);
  ui::Label(values, "Arrow", ">", 34, {30, 60}, {-8, 0}, ui::CENTER, ui::INK, false);
  view.to = &ui::Label(values, "To", "", 38, {110, 60}, {60, 0});
  // Stands in the same place as the "Values" group; the Init overloads show one and hide the
  // other.
  view.max = &ui::Label(row, "Max", "", 38, {200, 60}, {250, 0});
  return view;
}

float UpgradesSettingView::BarFill(float value, float start, float end) {
  // From 2 to 10, a value of 4 gives 2 / 8 = 0.25. A shrinking ladder from 10 to 4 takes the
  // branch below, where 7 gives 1 - 3 / 6 = 0.5. Nothing is clamped: a value outside the span
  // gives a result outside 0 to 1.
  if (start < end) return (value - start) / (end - start);
  if (start > end) return 1.f - (value - end) / (start - end);
  return 1.f;  // a ladder that never changes the value: the bar is simply full
}

std::string UpgradesSettingView::Format(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros; from a million up it switches to an
  // exponent, as in "1e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void UpgradesSettingView::Init(float fromValue, float toValue, float startValue, float endValue) {
  // The limit is the smallest positive normal float, so in practice the row is hidden only when
  // the level leaves the value as it was.
  if (std::fabs(toValue - fromValue) < std::numeric_limits<float>::min()) {
    GetNode().SetActive(false);
    return;
  }
  // An earlier call may have hidden the row or left it in its last-level form, so each part is
  // switched back explicitly.
  GetNode().SetActive(true);
  normalObject->SetActive(true);
  max->GetNode().SetActive(false);
  from->text = Format(fromValue) + unit;
  to->text = Format(toValue) + unit;
  fromProgressBar->fillAmount = BarFill(fromValue, startValue, endValue);
  toProgressBar->fillAmount = BarFill(toValue, startValue, endValue);
  toProgressBar->GetNode().SetActive(true);
}

void UpgradesSettingView::Init(float endValue) {
  GetNode().SetActive(true);
  normalObject->SetActive(false);
  max->GetNode().SetActive(true);
  max->text = Format(endValue) + unit;
  fromProgressBar->fillAmount = 1.f;
  // With the current bar full there is no gain left to show behind it.
  toProgressBar->GetNode().SetActive(false);
}

}  // namespace pawlish
