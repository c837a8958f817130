/*
 * Checks the pet drawn from still pictures: a body with layers for bubbles, hat, scarf and scarf
 * shadow that are switched on by the services applied. Setup picks the pet and ServicesApplied
 * then shows the layers, with the grooming upgrade level choosing their style. The positions of
 * the extras are compared with the anchors in the character rig's JSON file.
 */
#include "game/presentation/StillAnimalFigure.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PresentationFixture.h"

namespace pawlish {
namespace {

class StillAnimalFigureTest : public PresentationFixture {
 protected:
  StillAnimalFigureTest() : figure(StillAnimalFigure::Add(Root())) {}
  // A hidden layer reads as an empty string whatever picture it still holds, so one comparison
  // covers both visibility and picture.
  static std::string Shown(const Ref<Sprite>& layer) { return layer->GetNode().ActiveSelf() ? layer->picture : ""; }

  StillAnimalFigure& figure;
};

// The still pet wears what the services gave it, in the style of the upgrade level, and a new
// order's services replace the last one's.
TEST_F(StillAnimalFigureTest, ShowsTheServicesInTheStyleOfTheUpgradeLevel) {
  // An empty picture name means that the layer must be hidden.
  struct Case {
    std::vector<ServiceType> services;
    int styleLevel;
    std::string bubbles, hat, scarf;
  };
  // Picture numbers are one above the style level: level 2 gives scarf3 and level 0 gives hat1.
  // The bubbles have a single picture for every level.
  const Case cases[] = {
      {{ServiceType::BATH, ServiceType::GROOMING2}, 2, "art/pets/bubbles.svg", "", "art/pets/scarf3.svg"},
      {{ServiceType::GROOMING1}, 0, "", "art/pets/hat1.svg", ""},
      {{ServiceType::GROOMING1, ServiceType::GROOMING2}, 5, "", "art/pets/hat6.svg", "art/pets/scarf6.svg"},
      {{}, 3, "", "", ""},
  };
  // One figure goes through all the cases without being reset, so the last row, with no services,
  // also proves that the extras of the row before are taken off.
  for (const Case& c : cases) {
    Player().GetUpgrade(UpgradeType::GroomingStyle)->SetLevel(c.styleLevel);
    for (AnimalType type : {AnimalType::CAT1, AnimalType::DOG1, AnimalType::DOG2}) {
      SCOPED_TRACE(std::string(ToString(type)) + " at style " + std::to_string(c.styleLevel));
      figure.Setup(type);
      figure.ServicesApplied(c.services);
      EXPECT_EQ(figure.body->picture, StillAnimalFigure::Picture(type));
      EXPECT_EQ(Shown(figure.bubbles), c.bubbles);
      EXPECT_EQ(Shown(figure.hat), c.hat);
      EXPECT_EQ(Shown(figure.scarf), c.scarf);
      EXPECT_EQ(figure.scarfShadow->GetNode().ActiveSelf(), !c.scarf.empty());
    }
  }
}

// The hat and the bandana sit on the anchors the character rig gives each pet's picture.
TEST_F(StillAnimalFigureTest, ExtrasSitOnTheRigsAnchors) {
  const char* dir = std::getenv("PAWLISH_CONTENT_DIR");
  // Must stop the test here, because building a string from a null pointer is undefined.
  ASSERT_NE(dir, nullptr);
  std::ifstream file(std::string(dir) + "/art/characters/rig.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json rig = nlohmann::json::parse(file);
  for (auto [type, key] : {std::pair{AnimalType::CAT1, "cat1"}, std::pair{AnimalType::DOG1, "dog1"},
                           std::pair{AnimalType::DOG2, "dog2"}}) {
    SCOPED_TRACE(key);
    figure.Setup(type);
    const auto& anchors = rig.at(key).at("anchors");
    // Turns picture pixels into figure units at 100 pixels per unit, with the origin at pixel (55,
    // 100) and y flipped to point up: pixel (75, 40) becomes (0.2, 0.6).
    auto units = [](const nlohmann::json& px) {
      return Vec2{(px[0].get<float>() - 55.0f) / 100.0f, (100.0f - px[1].get<float>()) / 100.0f};
    };
    EXPECT_NEAR(figure.hat->GetNode().LocalPosition().x, units(anchors.at("hat")).x, 1e-4f);
    EXPECT_NEAR(figure.hat->GetNode().LocalPosition().y, units(anchors.at("hat")).y, 1e-4f);
    EXPECT_NEAR(figure.scarf->GetNode().LocalPosition().y, units(anchors.at("scarf")).y, 1e-4f);
  }
}

}  // namespace
}  // namespace pawlish
