/*
 * Tests the scene's widgets through their public calls: opacity and click permission inherited
 * from CanvasGroup, change events of Toggle and Slider, tag removal in Text, and subtrees built
 * from a Template. Listeners append to local variables, so the tests can tell a value that changed
 * silently from one that was announced. Scenes are built inside the tests, and no frame is run, so
 * the widgets have to answer correctly before any Update.
 */
#include <gmock/gmock.h>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Template.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"

namespace pawlish {
namespace {

using ::testing::ElementsAre;

TEST(OpacityTest, GroupsMultiplyDownTheTreeAndDisabledGroupsCountForNothing) {
  Scene scene;
  Node& popup = scene.Root().AddChild("Popup");
  Node& panel = popup.AddChild("Panel");
  Node& label = panel.AddChild("Label");
  auto& outer = popup.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  panel.AddComponent<CanvasGroup>().alpha = 0.4f;

  // The factors along the path multiply: 0.5 * 0.4 = 0.2. Popup has only its own group to count.
  EXPECT_FLOAT_EQ(label.Opacity(), 0.2f);
  EXPECT_FLOAT_EQ(popup.Opacity(), 0.5f);
  outer.alpha = 0.f;  // read live, no caching to go stale
  EXPECT_FLOAT_EQ(label.Opacity(), 0.f);
  outer.SetEnabled(false);
  // The disabled outer group counts as 1 although its alpha is 0, which leaves the panel's 0.4.
  EXPECT_FLOAT_EQ(label.Opacity(), 0.4f);
  EXPECT_FLOAT_EQ(scene.Root().Opacity(), 1.f);
}

TEST(ButtonTest, ClickRaisesOnlyWhenEverythingAllowsIt) {
  struct Case {
    const char* what;
    bool interactable, enabled, nodeActive, groupInteractable, groupEnabled, clicks;
  };
  // After the plain case, the next four each break one condition and expect no click. The last one
  // forbids clicks in a group that is itself disabled, so the click goes through.
  const Case cases[] = {
      {"plain", true, true, true, true, true, true},
      {"not interactable", false, true, true, true, true, false},
      {"disabled", true, false, true, true, true, false},
      {"parent inactive", true, true, false, true, true, false},
      {"group forbids", true, true, true, false, true, false},
      {"disabled group", true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps switches and listeners from carrying over.
    Scene scene;
    Node& panel = scene.Root().AddChild("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = c.groupInteractable;
    group.SetEnabled(c.groupEnabled);
    auto& button = panel.AddChild("Ok").AddComponent<Button>();
    button.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    panel.SetActive(c.nodeActive);
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    // The return value and the listener must agree: Click reports true exactly when the event was
    // raised.
    EXPECT_EQ(button.Click(), c.clicks) << c.what;
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
  }
}

TEST(ValueWidgetTest, TogglesAndSlidersNotifyOnlyRealChanges) {
  Scene scene;
  Node& node = scene.Root().AddChild("Settings");
  auto& toggle = node.AddComponent<Toggle>();
  std::vector<bool> toggled;
  toggle.onValueChanged += [&](bool on) { toggled.push_back(on); };
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  // Switches off silently, so the Click below turns the toggle on again and gives the second true
  // in the list; the repeated SetIsOn(true) adds nothing.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_TRUE(toggle.Click());
  toggle.interactable = false;
  // A refused click leaves the value alone, which is why the toggle still reads on below.
  EXPECT_FALSE(toggle.Click());
  EXPECT_THAT(toggled, ElementsAre(true, true));
  EXPECT_TRUE(toggle.IsOn());

  auto& slider = node.AddComponent<Slider>();
  slider.minValue = 10;
  slider.maxValue = 20;
  std::vector<float> values;
  slider.onValueChanged += [&](float v) { values.push_back(v); };
  slider.SetValue(5);   // clamps to 10, which it already showed
  slider.SetValue(25);  // 20
  slider.SetValue(30);  // still 20
  // Halfway between 10 and 20 is 15, the second and last value announced.
  slider.SetNormalizedValue(0.5f);
  EXPECT_THAT(values, ElementsAre(20.f, 15.f));
  slider.maxValue = 12;  // narrowing the range never shows a value outside it
  EXPECT_FLOAT_EQ(slider.Value(), 12.f);
  // The value 12 now sits at the top of the range 10 to 12, so the normalized value is 1.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.f);
  // NaN compares false with everything and could slip through a plain clamp; it has to end up at
  // the minimum.
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.Value(), 10.f);
}

TEST(TextTest, PlainTextDropsKnownTagsOnly) {
  struct Case {
    const char* rich;
    const char* plain;
  };
  // Known tags vanish whatever their case, except that br becomes a line break. Unknown tags,
  // loose angle brackets and a tag that is never closed stay as typed.
  const Case cases[] = {
      {"<color=red>Not enough coins</color>", "Not enough coins"},
      {"<color=#FF8800AA>1</color> + <b>3</b>", "1 + 3"},
      {"Line one<br>Line two<br/>three", "Line one\nLine two\nthree"},
      {"<sprite=2> 150", " 150"},
      {"<SIZE=40>Big</size>", "Big"},
      {"a < b > c", "a < b > c"},
      {"<unknown>kept", "<unknown>kept"},
      {"open <color=red", "open <color=red"},
      {"", ""},
  };
  Text text;
  for (const Case& c : cases) {
    text.text = c.rich;
    EXPECT_EQ(text.PlainText(), c.plain) << c.rich;
  }
}

TEST(TemplateTest, InstantiateBuildsTheSubtreeAndAnEmptyTemplateLeavesAPlaceholder) {
  Log::SetEchoToStderr(false);
  Log::Clear();
  Scene scene;
  // The builder attaches its subtree to the given parent and returns the new root, which
  // Instantiate hands back.
  Template badge = [](Node& parent) -> Node& {
    Node& root = parent.AddChild("Badge");
    root.AddChild("Count").AddComponent<Text>().text = "<b>3</b>";
    return root;
  };
  Node& first = Instantiate(badge, scene.Root());
  Node& second = Instantiate(badge, scene.Root());
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.Find("Count")->GetComponent<Text>()->PlainText(), "3");
  // The search goes in tree order, so the first badge wins until it is switched off; then the
  // search skips it.
  EXPECT_EQ(scene.Root().GetComponentInChildren<Text>(), first.Find("Count")->GetComponent<Text>());
  first.SetActive(false);
  EXPECT_EQ(scene.Root().GetComponentInChildren<Text>(), second.Find("Count")->GetComponent<Text>());
  std::vector<Text*> all;
  // The true flag includes inactive nodes, so the text in the switched-off first badge counts too.
  scene.Root().GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 2u);

  // The caller gets a reference, not a pointer, so even an empty template must yield a real node
  // under the parent.
  Node& missing = Instantiate(Template{}, scene.Root());
  EXPECT_EQ(missing.Parent(), &scene.Root());
  EXPECT_TRUE(Log::Contains("Instantiate: empty template"));
}

}  // namespace
}  // namespace pawlish
