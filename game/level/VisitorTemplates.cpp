/*
 * Reads visitor records from JSON and turns them into factories that build complete visitor node
 * trees. Load reads the file and hands it to Parse, which starts from Defaults and overwrites the
 * kinds whose entries read well; content errors are logged and the built-in records stay. Install
 * wraps the records in factories, and these call Build when a visitor is wanted. Build works in a
 * fixed order, because the feedback and the achievements hang on the order bubble made before
 * them.
 */
#include "game/level/VisitorTemplates.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/core/EnumTable.h"
#include "game/floor/Slot.h"
#include "game/floor/TimerView.h"
#include "game/level/ItemOrderView.h"
#include "game/level/OrderView.h"
#include "game/level/VisitorController.h"

namespace pawlish {
namespace {

// The tap area, bubble, patience timer and payment burst are all placed from this size, so
// changing it moves them together.
constexpr Vec2 FIGURE_SIZE{1.1f, 2.5f};  // 110 × 250 px at 100 px per unit
constexpr float BUBBLE_SCALE = 1.2f;

// An absent key keeps the record's value; a present one must read.
template <class E>
bool ReadEnum(const ContentReader& entry, const char* key, E& out, std::string& error) {
  const ContentReader value = entry[key];
  if (!value.Exists()) return true;
  std::string text;
  if (!value.Read(text, error)) return false;
  if (!TryParse(text, out)) {
    error = "not a known value: \"" + text + "\"";
    return false;
  }
  return true;
}

// On failure `where` is the value that did not read.
bool ReadRecord(const ContentReader& entry, VisitorTemplates::Record& record, std::string& error, std::string& where) {
  where = entry.Where();
  // Checked before any key is looked up, so an entry that is a plain string or number is reported
  // as itself.
  if (!entry.IsObject()) {
    error = "expected object, got " + entry.TypeName();
    return false;
  }
  // Points `where` at the key that did not read and returns false, so a check can report and leave
  // in one statement. `error` is already set by then.
  const auto failed = [&](const char* key) {
    where = entry[key].Where();
    return false;
  };
  // An entry without this key keeps Record's default kind and is taken as Barry's.
  if (!ReadEnum(entry, "visitorType", record.visitorType, error)) return failed("visitorType");
  if (entry["picture"].Exists() && !entry["picture"].Read(record.picture, error)) return failed("picture");
  if (entry["movementSpeed"].Exists()) {
    float speed = 0.0f;
    if (!entry["movementSpeed"].Read(speed, error)) return failed("movementSpeed");
    // Zero and negative speeds are refused, and that drops the whole entry, not just its speed.
    if (speed <= 0.0f) {
      error = "must be above 0";
      return failed("movementSpeed");
    }
    record.movementSpeed = speed;
  }
  // Pairs the JSON keys with pointers to the record's fields, so one loop reads all four sounds
  // straight into place. A new sound needs a pair here.
  for (auto [key, sound] : {std::pair{"happySound", &record.happySound}, std::pair{"wrongOrderSound", &record.wrongOrderSound},
                            std::pair{"appearAtReceptionSound", &record.appearAtReceptionSound},
                            std::pair{"angrySound", &record.angrySound}})
    if (!ReadEnum(entry, key, *sound, error)) return failed(key);
  return true;
}

Sprite& Picture(Node& node, std::string picture, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.picture = std::move(picture);
  sprite.size = size;
  sprite.pivot = pivot;
  return sprite;
}

// The refusal cross, the delivery ticks and the payment burst around the order.
void BuildFeedback(Node& visitorNode, VisitorController& visitor, OrderView& view) {
  VisitorFeedback& feedback = visitorNode.AddComponent<VisitorFeedback>();
  visitor.feedback = feedback;
  // The shake moves the whole bubble node, so frame, items and cross travel together; only the
  // frame is tinted.
  feedback.bubble = view.GetNode();
  feedback.bubbleFrame = view.viewRectTransform;
  // A child of the bubble, so it shares the shake and BUBBLE_SCALE: 1.1 units wide here shows as
  // 1.32.
  Node& cross = view.GetNode().AddChild("Refused");
  cross.SetLocalPosition({0.0f, 1.0f});
  // Orders add up along the tree: the bubble's icons (items, then icon) sit two steps up.
  cross.SetDrawOrder(2 * FloorOrder::ORDER_BUBBLE + 10);
  Picture(cross, "art/icons/cross.svg", {1.1f, 1.1f});
  cross.SetActive(false);
  feedback.cross = cross;
  for (int i = 0; i < 3; ++i) {
    // Ticks hang on the visitor, not on the bubble, so they neither shake nor scale with it;
    // ShowTick puts them at a world point. With three of them, a fourth delivery reuses Tick0.
    Node& tick = visitorNode.AddChild("Tick" + std::to_string(i));
    tick.SetDrawOrder(FloorOrder::ORDER_BUBBLE + 4);
    Picture(tick, "art/icons/checkmark.svg", {0.75f, 0.75f});
    tick.SetActive(false);
    feedback.ticks.push_back(&tick);
  }
  // The handler tests its Ref at each call, so a delivery signalled once the feedback is gone does
  // nothing.
  view.onPartDelivered.Subscribe([ref = Ref<VisitorFeedback>(&feedback)](Vec2 at) {
    if (ref) ref->ShowTick(at);
  });

  Node& burst = visitorNode.AddChild("PaymentBurst");
  burst.SetLocalPosition({0.0f, FIGURE_SIZE.y + 0.5f});
  // This order adds to that of the children: coins come to 2 * PATIENCE + 10, hearts to + 11 and
  // the amount to + 12, so the text stays on top.
  burst.SetDrawOrder(FloorOrder::PATIENCE + 5);
  for (int i = 0; i < VisitorFeedback::BURST_COINS; ++i) {
    Node& coin = burst.AddChild("Coin" + std::to_string(i));
    coin.SetDrawOrder(FloorOrder::PATIENCE + 5);
    Picture(coin, "art/icons/coin.svg", {0.42f, 0.42f});
    feedback.coins.push_back(&coin);
  }
  for (int i = 0; i < 3; ++i) {
    Node& heart = burst.AddChild("Heart" + std::to_string(i));
    heart.SetDrawOrder(FloorOrder::PATIENCE + 6);
    Picture(heart, "art/icons/heart.svg", {0.5f, 0.5f});
    feedback.hearts.push_back(&heart);
  }
  Node& label = burst.AddChild("Amount");
  label.SetDrawOrder(FloorOrder::PATIENCE + 7);
  // UI sizes are in pixels: at 100 px per unit this is 2.2 by 0.7 units.
  label.AddComponent<UIRect>().size = {220, 70};
  Text& amount = label.AddComponent<Text>();
  amount.fontSize = 52;
  amount.color = {0.98f, 0.78f, 0.18f, 1};
  TextStyle& style = label.AddComponent<TextStyle>();
  style.bold = true;
  style.outlineWidth = 5;
  style.outlineColor = {0.55f, 0.33f, 0.05f, 1};
  feedback.amountText = amount;
  // Coins, hearts and amount are children of this node, so ShowPayment hides them all by switching
  // it off.
  burst.SetActive(false);
  feedback.burst = burst;
}

void BuildBubble(Node& visitorNode, const VisitorTemplates::Presentation& presentation) {
  Node& bubble = visitorNode.AddChild("OrderBubble");
  bubble.SetLocalPosition({0.0f, FIGURE_SIZE.y + 0.2f});
  bubble.SetLocalScale({BUBBLE_SCALE, BUBBLE_SCALE});
  OrderView& view = bubble.AddComponent<OrderView>();
  view.canvasGroup = &bubble.AddComponent<CanvasGroup>();
  // The bubble is active from the start but fully transparent.
  view.canvasGroup->alpha = 0.0f;
  bubble.AddComponent<Collider2D>().size = {2.6f, 1.8f};
  bubble.AddComponent<PointerTarget>().onClick.Subscribe([ref = Ref<OrderView>(&view)](const PointerEvent&) {
    if (ref) ref->OnTap();
  });
  Node& frame = bubble.AddChild("Frame");
  // Half the frame's height of 1.8, so its lower edge rests on the bubble's origin and the scale
  // grows it upwards from there.
  frame.SetLocalPosition({0.0f, 0.9f});
  frame.SetDrawOrder(FloorOrder::ORDER_BUBBLE);
  view.viewRectTransform = &Picture(frame, "art/ui/order_bubble.svg", {2.6f, 1.8f});

  Node& items = bubble.AddChild("Items");
  items.SetLocalPosition({0.0f, 1.0f});
  items.SetDrawOrder(FloorOrder::ORDER_BUBBLE + 1);
  view.itemsContainer = &items;
  Node& pet = items.AddChild("Pet");
  pet.SetActive(false);
  view.animalContainer = &pet;
  Node& petFigure = pet.AddChild("Figure");
  petFigure.SetLocalPosition({0.0f, -0.5f});
  petFigure.SetDrawOrder(FloorOrder::ORDER_BUBBLE + 1);
  view.animalObject = &petFigure;
  // Optional: without it the Figure node stays in place with nothing added to it.
  if (presentation.orderedPet) presentation.orderedPet(petFigure);
  for (int i = 0; i < 3; ++i) {
    Node& badge = pet.AddChild("Service" + std::to_string(i));
    // Stacks the three badges up the pet's right side, at heights -0.32, 0.08 and 0.48.
    badge.SetLocalPosition({0.42f, -0.32f + 0.4f * static_cast<float>(i)});
    badge.SetDrawOrder(FloorOrder::ORDER_BUBBLE + 8);  // over the pet figure and its extras (a sibling at ORDER_BUBBLE + 1)
    view.serviceBadges.push_back(&Picture(badge, "", {0.42f, 0.42f}));
    badge.SetActive(false);
  }
  // The pet part's width is that of its picture.
  pet.AddComponent<Sprite>().size = {1.1f, 1.0f};
  // This sprite only lends its size to the layout, so it is made invisible; the pet itself belongs
  // under Figure.
  pet.GetComponent<Sprite>()->color.a = 0.0f;
  // The pet goes in first, so it has index 0 here and the item icon i has index i + 1, while in
  // itemViews the same icon has index i.
  view.orderItemTransforms.push_back(&pet);
  for (int i = 0; i < VisitorTemplates::ITEM_ICON_PLACES; ++i) {
    Node& icon = items.AddChild("Item" + std::to_string(i));
    icon.SetActive(false);
    icon.SetDrawOrder(FloorOrder::ORDER_BUBBLE + 1);
    ItemOrderView& item = icon.AddComponent<ItemOrderView>();
    item.itemIconView = &Picture(icon, "", {0.8f, 0.8f});
    view.itemViews.push_back(&item);
    view.orderItemTransforms.push_back(&icon);
  }
  // Called last, when the pet part and all item places are registered with the view.
  view.UpdateOrderSize();
}

}  // namespace

// Also fixes which kinds Parse can return: it overwrites these records and adds none.
std::vector<VisitorTemplates::Record> VisitorTemplates::Defaults() {
  auto make = [](VisitorType type, const char* picture, float speed, bool female) {
    Record r;
    r.visitorType = type;
    r.picture = picture;
    r.movementSpeed = speed;
    // Record starts with the male voice, so only the female kinds need their sounds set.
    if (female) {
      r.happySound = SoundKey::GuestHappyFemale;
      r.wrongOrderSound = SoundKey::FemaleWrongOrder;
      r.appearAtReceptionSound = SoundKey::FemaleAppear;
      r.angrySound = SoundKey::GuestAngryFemale;
    }
    return r;
  };
  return {make(VisitorType::Barry, "art/visitors/barry.svg", 1.6f, false),
          make(VisitorType::Lizy, "art/visitors/lizy.svg", 1.8f, true),
          make(VisitorType::Nolan, "art/visitors/nolan.svg", 1.5f, false),
          make(VisitorType::Stacy, "art/visitors/stacy.svg", 1.7f, true)};
}

std::vector<VisitorTemplates::Record> VisitorTemplates::Parse(const Json& json) {
  std::vector<Record> records = Defaults();
  const ContentReader list = ContentReader(json, "visitors.json")["visitors"];
  // A missing list and one of the wrong type end alike: logged, with the defaults returned
  // untouched.
  if (!list.IsArray()) {
    Log::Error("visitors.json: no \"visitors\" list; the built-in visitors are used");
    return records;
  }
  for (size_t i = 0; i < list.Size(); ++i) {
    // A fresh record for each entry, so nothing read from one entry leaks into the next.
    Record record;
    std::string error, where;
    if (!ReadRecord(list[i], record, error, where)) {
      Log::Error(where + ": " + error + "; the built-in record stands in");
      continue;
    }
    for (Record& known : records)
      if (known.visitorType == record.visitorType) {
        // The entry replaces the known record whole, and only an empty picture is filled in from
        // it. A speed left out becomes Record's 1.5, even for a kind whose built-in speed is 1.8.
        // If a kind is listed twice, the later entry wins.
        if (record.picture.empty()) record.picture = known.picture;
        known = record;
      }
  }
  return records;
}

std::vector<VisitorTemplates::Record> VisitorTemplates::Load(const std::string& contentRelativePath) {
  // Needs a current game, since the content folder is asked from it.
  const auto path = Game::Current().ContentPath(contentRelativePath);
  std::ifstream file(path);
  if (!file) {
    Log::Error("visitors.json: cannot read " + path.string() + "; the built-in visitors are used");
    return Defaults();
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const auto document = ParseJson(text.str(), &error);
  // An unreadable file and a document that does not parse both give the built-in records, so
  // callers always get a usable list.
  if (!document) {
    Log::Error("visitors.json: " + error + "; the built-in visitors are used");
    return Defaults();
  }
  return Parse(*document);
}

Node& VisitorTemplates::Build(const Record& record, Node& parent, const Presentation& presentation) {
  Node& node = parent.AddChild(ToString(record.visitorType));
  VisitorController& visitor = node.AddComponent<VisitorController>();
  visitor.movementSpeed = record.movementSpeed;
  visitor.happySound = record.happySound;
  visitor.wrongOrderSound = record.wrongOrderSound;
  visitor.appearAtReceptionSound = record.appearAtReceptionSound;
  visitor.angrySound = record.angrySound;

  // Optional: without it the visitor gets no figure from the presentation, and the rest is built
  // all the same.
  if (presentation.visitor) presentation.visitor(node, record.visitorType);
  Node& tap = node.AddChild("TapArea");
  Collider2D& area = tap.AddComponent<Collider2D>();
  area.size = FIGURE_SIZE;
  // Raised by half its height, so the area covers 0 to 2.5 units above the visitor's origin.
  area.offset = {0.0f, FIGURE_SIZE.y / 2};
  tap.AddComponent<PointerTarget>().onClick.Subscribe([ref = Ref<VisitorController>(&visitor)](const PointerEvent&) {
    if (ref) ref->OrderTap();
  });
  visitor.tapHandler = &tap;

  Node& timerNode = node.AddChild("Patience");
  timerNode.SetLocalPosition({0.8f, FIGURE_SIZE.y - 0.3f});
  TimerView& timer = timerNode.AddComponent<TimerView>();
  timerNode.AddComponent<CanvasGroup>().alpha = 0.0f;
  Node& ring = timerNode.AddChild("Ring");
  ring.SetDrawOrder(FloorOrder::PATIENCE);
  Picture(ring, "art/ui/timer_ring_back.svg", {0.78f, 0.78f});
  Node& fill = timerNode.AddChild("Fill");
  fill.SetDrawOrder(FloorOrder::PATIENCE + 1);
  // 78 px is 0.78 units, the same size as the ring sprite behind it.
  fill.AddComponent<UIRect>().size = {78, 78};  // px at 100 px per unit
  Image& body = fill.AddComponent<Image>();
  // Fill colour and face both start from entry 0 of their lists, so the two match when the visitor
  // appears.
  body.picture = visitor.patienceColors[0];
  body.fillMethod = FillMethod::Radial;
  timer.timerBody = &body;
  // The image is linked before this call, so the timer has its body when it starts to follow the
  // visitor's patience.
  timer.Show(visitor.PatienceProcess(), TimerDirection::DECREASING);
  Node& face = timerNode.AddChild("Face");
  face.SetDrawOrder(FloorOrder::PATIENCE + 2);
  visitor.patienceFace = &Picture(face, visitor.patienceFaces[0], {0.5f, 0.5f});
  visitor.timer = &timer;

  BuildBubble(node, presentation);
  // BuildBubble returns nothing, so its view is looked up in the subtree. It must be found here,
  // as the next call dereferences it.
  visitor.ordersView = node.GetComponentInChildren<OrderView>(true);
  BuildFeedback(node, visitor, *visitor.ordersView);
  if (presentation.achievements) presentation.achievements(visitor, visitor.ordersView->GetNode());

  Node& carry = node.AddChild("PetCarry");
  carry.SetLocalPosition({0.35f, 0.7f});
  Slot& slot = carry.AddComponent<Slot>();
  slot.playAnimalAnimations = false;
  visitor.animalslot = &slot;
  return node;
}

void VisitorTemplates::Install(SpawnData& spawnData, const std::vector<Record>& records, const Presentation& presentation) {
  spawnData.visitors.clear();
  // The factories hold their own copies of record and presentation, so the caller's objects may be
  // gone by the time a visitor is built.
  for (const Record& record : records)
    spawnData.visitors.push_back(
        {record.visitorType, [record, presentation](Node& parent) -> Node& { return Build(record, parent, presentation); }});
}

}  // namespace pawlish
