/*
 * Checks a speech bubble through the scale of its node: mirroring flips that scale, and the pop
 * animates it for a moment. The text and the tap mark are children of the bubble, so they inherit
 * its scale, and the text has to be turned back to stay readable.
 */
#include "game/presentation/DialogBubble.h"

#include <algorithm>

#include "PresentationFixture.h"
#include "engine/scene/Text.h"

namespace pawlish {
namespace {

class DialogBubbleTest : public PresentationFixture {
 protected:
  DialogBubbleTest() {
    Node& node = Root().AddChild("Bubble");
    bubble = &node.AddComponent<DialogBubble>();
    text = &node.AddChild("Text").AddComponent<Text>();
    mark = &node.AddChild("TapToContinue");
    bubble->narratorText = text;
    bubble->tapToContinueTransform = mark;
  }
  // The text's horizontal direction on screen: +1 reads left to right.
  float TextDirection() { return text->GetNode().WorldTransform().a; }

  DialogBubble* bubble = nullptr;
  Text* text = nullptr;
  Node* mark = nullptr;
};

TEST_F(DialogBubbleTest, AMirroredBubbleKeepsReadableTextAndTheMarkOnlyForSkippableSteps) {
  bubble->SetupText("Tap the bath!", false, true);
  Run(0.5f);
  EXPECT_EQ(text->text, "Tap the bath!");
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().x, -1.f);
  EXPECT_FLOAT_EQ(TextDirection(), 1.f);

  // The same bubble is set up again, so this also proves that an unmirrored step undoes the flip
  // left by the previous one.
  bubble->SetupText("Well done", true, false);
  Run(0.5f);
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(TextDirection(), 1.f);
}

TEST_F(DialogBubbleTest, ThePopShrinksGrowsPastItsSizeAndSettlesBack) {
  // A scale other than 1 shows that the pop is relative to the bubble's own size: 2 × 0.9 = 1.8 at
  // once, about 2 × 1.1 = 2.2 at the peak, then 2 again within ten frames.
  bubble->GetNode().SetLocalScale({2, 2});
  bubble->Animate();
  EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().x, 1.8f);
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    game.Tick(FRAME);
    largest = std::max(largest, bubble->GetNode().LocalScale().x);
  }
  EXPECT_NEAR(largest, 2.2f, 0.05f);
  EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().x, 2.f);
}

}  // namespace
}  // namespace pawlish
