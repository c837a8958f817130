#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Image;
class Node;
class Text;

// One row of the upgrades screen comparing a station property now and after the next level,
// with bars placed on the whole ladder's span.
class UpgradesSettingView : public Component {
 public:
  // Builds the row under `parent`: caption on the left, the two bars, the values after them.
  static UpgradesSettingView& Make(Node& parent, const std::string& name, const std::string& caption, float y,
                                   std::string unit = "");

  // The value changes from `from` to `to`; `start` and `end` are the ladder's first and last
  // values, so a property that shrinks with levels (a duration) still fills towards the end.
  void Init(float fromValue, float toValue, float startValue, float endValue);
  // Last level: the value alone, its bar full.
  void Init(float endValue);

  // Where the bar of `value` stands on the span from `start` to `end`.
  static float BarFill(float value, float start, float end);
  // "7", "6.5": general number format.
  static std::string Format(float value);

  Ref<Node> normalObject;
  Ref<Image> fromProgressBar;
  Ref<Image> toProgressBar;
  Ref<Text> from;
  Ref<Text> to;
  Ref<Text> max;
  std::string unit;  // written after each value ("s")
};

}  // namespace pawlish
