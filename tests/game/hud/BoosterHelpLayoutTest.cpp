// The booster help wraps its descriptions without leaving a word alone on the last line, at
// the sizes its text is drawn at on small and large windows, measured with the game's font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/render/LineBreaks.h"
#include "engine/render_sdl/FontLibrary.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/ui/BoostersInfoPopup.h"

namespace pawlish {
namespace {

class BoosterHelpLayoutTest : public HudFixture {};

TEST_F(BoosterHelpLayoutTest, NoDescriptionLeavesAWordAloneOnItsLastLine) {
  ASSERT_EQ(TTF_Init(), 0);
  FontLibrary fonts;
  if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
  Node& node = game.GetScene().Root().AddChild("BoostersInfoPopup");
  node.AddComponent<BoostersInfoPopup>();
  std::vector<Text*> texts;
  node.GetComponentsInChildren(texts, true);
  std::vector<const Text*> descriptions;
  for (const Text* t : texts)
    if (t->text.find(':') != std::string::npos) descriptions.push_back(t);
  ASSERT_EQ(descriptions.size(), 3u);
  for (const Text* text : descriptions) {
    SCOPED_TRACE(text->text);
    std::vector<std::string> split;
    std::istringstream in(text->text);
    for (std::string w; in >> w;) split.push_back(w);
    const float boxWidth = text->GetNode().GetComponent<UIRect>()->size.x;
    // From a 720-line window's canvas scale up to the reference size.
    for (int pixels = 18; pixels <= static_cast<int>(text->fontSize); ++pixels) {
      SCOPED_TRACE(pixels);
      TTF_Font* font = fonts.Get(true, pixels);
      ASSERT_NE(font, nullptr);
      auto measure = [font](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return static_cast<float>(w);
      };
      std::vector<WordWidth> words;
      for (size_t i = 0; i < split.size(); ++i)
        words.push_back({measure(split[i]), measure(i + 1 < split.size() ? split[i] + " " : split[i])});
      const std::vector<size_t> starts = BreakLines(words, boxWidth * static_cast<float>(pixels) / text->fontSize);
      EXPECT_FALSE(starts.size() > 1 && starts.back() + 1 == split.size()) << "\"" << split.back() << "\" alone";
    }
  }
}

}  // namespace
}  // namespace pawlish
