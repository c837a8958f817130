/*
 * Turns a skeleton's JSON text into a SkeletonData, checking names, types and key order on the
 * way. Load reads the file and passes its text through a memo to Parse, which runs a Reader over
 * the document section by section; later sections resolve names to indexes in the ones read
 * before. The first fault throws through Fail and abandons the whole document, and Parse then
 * returns an empty skeleton from Broken instead of null or a partial one. SkeletonClip::Apply uses
 * the resolved indexes unchecked, so they must be right here.
 */
#include "engine/anim/SkeletonLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/ParsedFileMemo.h"

namespace pawlish {
namespace {

// Carries the first fault from the nested readers up to Parse, which catches it; it does not leave
// this loader.
struct BadDocument {
  std::string reason;
};

// `where` is a path into the document ("bones[2].x"); empty for the document itself.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  // Reads like "bones[2].x: expected a number, got string".
  throw BadDocument{where.empty() ? what : where + ": " + what};
}

std::string Join(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

const Json* Member(const Json& object, const char* key) {
  // A member written as null is still found, so the typed readers reject it instead of using their
  // fallback.
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& Object(const Json& j, const std::string& where) {
  // Hands its argument back, so a check can sit inside the expression or loop that uses the value.
  if (!j.is_object()) Fail(where, std::string("expected an object, got ") + j.type_name());
  return j;
}

const Json& Array(const Json& j, const std::string& where) {
  if (!j.is_array()) Fail(where, std::string("expected an array, got ") + j.type_name());
  return j;
}

float Number(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* j = Member(object, key);
  if (!j) return fallback;
  // The fallback covers only an absent member; one of the wrong type fails the document.
  if (!j->is_number()) Fail(Join(where, key), std::string("expected a number, got ") + j->type_name());
  return j->get<float>();
}

std::string Text(const Json& object, const char* key, const std::string& where, bool required) {
  const Json* j = Member(object, key);
  if (!j) {
    if (required) Fail(where, std::string("missing \"") + key + "\"");
    // Callers with `required` false cannot tell an absent member from an empty string, and treat
    // both as not given.
    return {};
  }
  if (!j->is_string()) Fail(Join(where, key), std::string("expected a string, got ") + j->type_name());
  return j->get<std::string>();
}

// "FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 as no fourth pair is present.
Color ParseColor(const std::string& hex, const std::string& where) {
  auto digits = [&](size_t at) {
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
      const char c = hex[i];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) Fail(where, "colour \"" + hex + "\" is not hexadecimal RRGGBB or RRGGBBAA");
      v = v * 16 + d;
    }
    return static_cast<float>(v) / 255.f;
  };
  // Must come before the digits are read, as the lambda indexes the string without a bounds check.
  if (hex.size() != 6 && hex.size() != 8) Fail(where, "colour \"" + hex + "\" is not hexadecimal RRGGBB or RRGGBBAA");
  return {digits(0), digits(2), digits(4), hex.size() == 8 ? digits(6) : 1.f};
}

Color ColorOf(const Json& object, const std::string& where) {
  const std::string hex = Text(object, "color", where, false);
  return hex.empty() ? Color{} : ParseColor(hex, where + ".color");
}

SkeletonCurve CurveOf(const Json& key, const std::string& where) {
  SkeletonCurve curve;
  const Json* j = Member(key, "curve");
  // A fresh SkeletonCurve is already linear, so both cases return it unchanged.
  if (!j || (j->is_string() && *j == "linear")) return curve;
  if (j->is_string() && *j == "stepped") {
    curve.type = SkeletonCurve::Type::Stepped;
    return curve;
  }
  if (!j->is_array() || j->size() != 4 || !std::all_of(j->begin(), j->end(), [](const Json& v) { return v.is_number(); }))
    Fail(where + ".curve", "expected \"linear\", \"stepped\" or [x1, y1, x2, y2]");
  curve.type = SkeletonCurve::Type::Bezier;
  // SkeletonCurve::Apply bisects on x, which works only if x keeps rising with s, so both control
  // x are held in [0, 1]; 1.2 becomes 1. The y values stay free, so easing may overshoot.
  curve.x1 = std::clamp((*j)[0].get<float>(), 0.f, 1.f);
  curve.y1 = (*j)[1].get<float>();
  curve.x2 = std::clamp((*j)[2].get<float>(), 0.f, 1.f);
  curve.y2 = (*j)[3].get<float>();
  return curve;
}

template <class Key>
void CheckAscending(const std::vector<Key>& keys, const std::string& where, float& duration) {
  // Equal times are allowed, going back is not. KeyAt's binary search and the early exit in
  // AnimationState::QueueEvents depend on this order.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time < 0.f) Fail(where, "negative key time");
    if (i > 0 && keys[i].time < keys[i - 1].time) Fail(where, "keys out of time order");
  }
  // The last key is the latest now that the order is checked. A call can only raise `duration`:
  // timelines ending at 0.8 and 1.2 leave 1.2.
  if (!keys.empty()) duration = std::max(duration, keys.back().time);
}

// Reads one document into one SkeletonData. The sections share data_, through which names already
// read are looked up, and scale_, which converts file lengths to the skeleton's units; a fault
// leaves through an exception.
class Reader {
 public:
  explicit Reader(const Json& doc) : doc_(Object(doc, "")) {}

  std::shared_ptr<SkeletonData> Read(const std::string& what) {
    auto data = std::make_shared<SkeletonData>();
    data_ = data.get();
    data_->name = Text(doc_, "name", "", false);
    if (data_->name.empty()) data_->name = what;
    // Read before the sections, which multiply lengths by it as they go.
    scale_ = Number(doc_, "scale", 1.f, "");
    data_->defaultMix = std::max(0.f, Number(doc_, "defaultMix", 0.f, ""));
    // The order is fixed by the lookups: slots name bones, skins name slots, animations name both,
    // and the attachment check needs the skins and the names gathered from the keys.
    ReadBones();
    ReadSlots();
    ReadSkins();
    ReadMixes();
    ReadAnimations();
    CheckSetupAttachments();
    return data;
  }

 private:
  void ReadBones() {
    const Json* bones = Member(doc_, "bones");
    if (!bones) Fail("", "missing \"bones\"");
    Array(*bones, "bones");
    if (bones->empty()) Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones->size(); ++i) {
      const std::string where = "bones[" + std::to_string(i) + "]";
      const Json& j = Object((*bones)[i], where);
      SkeletonBoneData b;
      b.name = Text(j, "name", where, true);
      // data_->bones holds only the bones read so far, so this finds duplicates, and the parent
      // lookup below accepts only earlier bones. Parents therefore have smaller indexes than their
      // children, and a bone cannot be its own ancestor.
      if (data_->FindBone(b.name) >= 0) Fail(where, "second bone named \"" + b.name + "\"");
      if (const std::string parent = Text(j, "parent", where, false); !parent.empty()) {
        b.parent = data_->FindBone(parent);
        if (b.parent < 0) Fail(where, "parent \"" + parent + "\" is not an earlier bone");
      } else if (i > 0) {
        // Leaves bone 0 as the single root; if that one names a parent, the lookup above fails, as
        // no bone has been read.
        Fail(where, "only the first bone may be without a parent");
      }
      // Only lengths take the scale: with scale 0.01, x 50 becomes 0.5, while angles and scale
      // factors stay as written.
      b.setup = {Number(j, "x", 0.f, where) * scale_, Number(j, "y", 0.f, where) * scale_,
                 Number(j, "rotation", 0.f, where), Number(j, "scaleX", 1.f, where), Number(j, "scaleY", 1.f, where)};
      b.length = Number(j, "length", 0.f, where) * scale_;
      data_->bones.push_back(std::move(b));
    }
  }

  void ReadSlots() {
    const Json* slots = Member(doc_, "slots");
    if (!slots) return;
    Array(*slots, "slots");
    for (size_t i = 0; i < slots->size(); ++i) {
      const std::string where = "slots[" + std::to_string(i) + "]";
      const Json& j = Object((*slots)[i], where);
      SkeletonSlotData s;
      s.name = Text(j, "name", where, true);
      if (data_->FindSlot(s.name) >= 0) Fail(where, "second slot named \"" + s.name + "\"");
      const std::string bone = Text(j, "bone", where, true);
      s.bone = data_->FindBone(bone);
      if (s.bone < 0) Fail(where, "no bone \"" + bone + "\"");
      // Checked later in CheckSetupAttachments, since skins are not read yet.
      s.attachment = Text(j, "attachment", where, false);
      s.color = ColorOf(j, where);
      data_->slots.push_back(std::move(s));
    }
  }

  void ReadSkins() {
    const Json* skins = Member(doc_, "skins");
    if (!skins) return;
    Object(*skins, "skins");
    for (auto skin = skins->begin(); skin != skins->end(); ++skin) {
      SkeletonSkin s;
      s.name = skin.key();
      const std::string skinWhere = "skins." + s.name;
      for (auto slot = Object(skin.value(), skinWhere).begin(); slot != skin.value().end(); ++slot) {
        const std::string slotWhere = skinWhere + "." + slot.key();
        const int slotIndex = SlotIndex(slot.key(), slotWhere);
        for (auto att = Object(slot.value(), slotWhere).begin(); att != slot.value().end(); ++att) {
          const std::string where = slotWhere + "." + att.key();
          const Json& j = Object(att.value(), where);
          SkeletonAttachment a;
          a.picture = Text(j, "picture", where, true);
          a.offset = {Number(j, "x", 0.f, where) * scale_, Number(j, "y", 0.f, where) * scale_};
          a.rotation = Number(j, "rotation", 0.f, where);
          const float w = Number(j, "width", 0.f, where), h = Number(j, "height", 0.f, where);
          if (w <= 0.f || h <= 0.f) Fail(where, "needs a positive width and height");
          a.size = Vec2{w, h} * scale_;
          // The default centre comes from the unscaled size, then scales with it: width 200 at
          // scale 0.01 gives size 2 and pivot 1.
          a.pivot = Vec2{Number(j, "pivotX", w / 2, where), Number(j, "pivotY", h / 2, where)} * scale_;
          s.attachments[{slotIndex, att.key()}] = std::move(a);
        }
      }
      data_->skins.push_back(std::move(s));
    }
  }

  void ReadMixes() {
    const Json* mixes = Member(doc_, "mixes");
    if (!mixes) return;
    Array(*mixes, "mixes");
    for (size_t i = 0; i < mixes->size(); ++i) {
      const std::string where = "mixes[" + std::to_string(i) + "]";
      const Json& j = Object((*mixes)[i], where);
      // A repeated pair keeps its last duration; a negative duration becomes 0, which means no
      // crossfade.
      data_->mixes[{Text(j, "from", where, true), Text(j, "to", where, true)}] =
          std::max(0.f, Number(j, "duration", 0.f, where));
    }
  }

  void ReadAnimations() {
    const Json* animations = Member(doc_, "animations");
    if (!animations) return;
    Object(*animations, "animations");
    for (auto it = animations->begin(); it != animations->end(); ++it) {
      const std::string where = "animations." + it.key();
      const Json& j = Object(it.value(), where);
      SkeletonClip clip;
      clip.name = it.key();
      // Collects the latest key time over all timelines and events of this clip.
      float duration = 0.f;
      if (const Json* bones = Member(j, "bones")) ReadBoneTimelines(clip, Object(*bones, where + ".bones"), where, duration);
      if (const Json* slots = Member(j, "slots")) ReadSlotTimelines(clip, Object(*slots, where + ".slots"), where, duration);
      if (const Json* events = Member(j, "events")) {
        Array(*events, where + ".events");
        for (size_t i = 0; i < events->size(); ++i) {
          const std::string keyWhere = where + ".events[" + std::to_string(i) + "]";
          const Json& k = Object((*events)[i], keyWhere);
          clip.events.push_back({Number(k, "time", 0.f, keyWhere), Text(k, "name", keyWhere, true)});
        }
        CheckAscending(clip.events, where + ".events", duration);
      }
      // The file may lengthen a clip but not cut it: with a last key at 1.2, leaving the duration
      // out gives 1.2, 1.5 adds 0.3 of hold, and 1 fails.
      clip.duration = Number(j, "duration", duration, where);
      if (clip.duration < duration) Fail(where, "duration is shorter than its last key");
      data_->animations.push_back(std::move(clip));
    }
  }

  void ReadBoneTimelines(SkeletonClip& clip, const Json& bones, const std::string& clipWhere, float& duration) {
    using Property = SkeletonBoneTimeline::Property;
    static const std::pair<const char*, Property> PROPERTIES[] = {
        {"rotate", Property::Rotate}, {"translate", Property::Translate}, {"scale", Property::Scale}};
    for (auto bone = bones.begin(); bone != bones.end(); ++bone) {
      const std::string boneWhere = clipWhere + ".bones." + bone.key();
      const int boneIndex = data_->FindBone(bone.key());
      if (boneIndex < 0) Fail(boneWhere, "no such bone");
      Object(bone.value(), boneWhere);
      // One timeline per property present, so rotate, translate and scale can have different key
      // times.
      for (const auto& [key, property] : PROPERTIES) {
        const Json* keys = Member(bone.value(), key);
        if (!keys) continue;
        const std::string where = boneWhere + "." + key;
        SkeletonBoneTimeline t;
        t.bone = boneIndex;
        t.property = property;
        for (size_t i = 0; i < Array(*keys, where).size(); ++i) {
          const std::string keyWhere = where + "[" + std::to_string(i) + "]";
          const Json& k = Object((*keys)[i], keyWhere);
          SkeletonKey sk;
          sk.time = Number(k, "time", 0.f, keyWhere);
          sk.curve = CurveOf(k, keyWhere);
          if (property == Property::Rotate) {
            sk.x = Number(k, "angle", 0.f, keyWhere);
          } else {
            // A missing axis falls back to the setup pose: no offset for translate, factor 1 for
            // scale.
            const float fallback = property == Property::Scale ? 1.f : 0.f;
            const float unit = property == Property::Translate ? scale_ : 1.f;
            sk.x = Number(k, "x", fallback, keyWhere) * unit;
            sk.y = Number(k, "y", fallback, keyWhere) * unit;
          }
          t.keys.push_back(sk);
        }
        CheckAscending(t.keys, where, duration);
        clip.bones.push_back(std::move(t));
      }
    }
  }

  void ReadSlotTimelines(SkeletonClip& clip, const Json& slots, const std::string& clipWhere, float& duration) {
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
      const std::string slotWhere = clipWhere + ".slots." + slot.key();
      SkeletonSlotTimeline t;
      t.slot = SlotIndex(slot.key(), slotWhere);
      Object(slot.value(), slotWhere);
      if (const Json* keys = Member(slot.value(), "attachment")) {
        const std::string where = slotWhere + ".attachment";
        for (size_t i = 0; i < Array(*keys, where).size(); ++i) {
          const std::string keyWhere = where + "[" + std::to_string(i) + "]";
          const Json& k = Object((*keys)[i], keyWhere);
          SkeletonAttachmentKey key{Number(k, "time", 0.f, keyWhere), Text(k, "name", keyWhere, false)};
          // Noted with its place in the document for the check after all sections; an empty name
          // hides the slot and needs no attachment. The name is copied before the key is moved
          // away.
          if (!key.name.empty()) keyedAttachments_.push_back({t.slot, key.name, keyWhere});
          t.attachments.push_back(std::move(key));
        }
        CheckAscending(t.attachments, where, duration);
      }
      if (const Json* keys = Member(slot.value(), "color")) {
        const std::string where = slotWhere + ".color";
        for (size_t i = 0; i < Array(*keys, where).size(); ++i) {
          const std::string keyWhere = where + "[" + std::to_string(i) + "]";
          const Json& k = Object((*keys)[i], keyWhere);
          t.colors.push_back({Number(k, "time", 0.f, keyWhere), ColorOf(k, keyWhere), CurveOf(k, keyWhere)});
        }
        CheckAscending(t.colors, where, duration);
      }
      clip.slots.push_back(std::move(t));
    }
  }

  // Every attachment a slot shows at setup or through a key must exist in some skin, so a typo
  // shows up when the file loads rather than as a missing hand on screen.
  void CheckSetupAttachments() {
    for (size_t i = 0; i < data_->slots.size(); ++i)
      if (!data_->slots[i].attachment.empty())
        keyedAttachments_.push_back({static_cast<int>(i), data_->slots[i].attachment, "slots." + data_->slots[i].name});
    for (const auto& key : keyedAttachments_) {
      // One skin having the name is enough; other skins may lack it.
      const bool found = std::any_of(data_->skins.begin(), data_->skins.end(),
                                     [&](const SkeletonSkin& s) { return s.Find(key.slot, key.name) != nullptr; });
      if (!found)
        Fail(key.where, "no skin has the attachment \"" + key.name + "\" for slot \"" + data_->slots[key.slot].name + "\"");
    }
  }

  int SlotIndex(const std::string& name, const std::string& where) const {
    const int i = data_->FindSlot(name);
    // Failing here keeps -1 out of the slot indexes stored in skins and timelines.
    if (i < 0) Fail(where, "no slot \"" + name + "\"");
    return i;
  }

  struct KeyedAttachment {
    int slot;
    std::string name;
    std::string where;
  };

  // Borrowed; the document must outlive the reader.
  const Json& doc_;
  SkeletonData* data_ = nullptr;
  float scale_ = 1.f;
  std::vector<KeyedAttachment> keyedAttachments_;
};

// Returns a skeleton with a name and nothing else, so callers get no null and animation lookups on
// it find nothing.
std::shared_ptr<const SkeletonData> Broken(const std::string& what, const std::string& reason) {
  Log::Error("Skeleton " + what + ": " + reason + "; it shows nothing");
  auto data = std::make_shared<SkeletonData>();
  data->name = what;
  return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLoader::Parse(std::string_view text, const std::string& what) {
  std::string error;
  std::optional<Json> doc = ParseJson(text, &error);
  if (!doc) return Broken(what, "not JSON (" + error + ")");
  try {
    return Reader(*doc).Read(what);
  } catch (const BadDocument& bad) {
    return Broken(what, bad.reason);
  } catch (const Json::exception& e) {
    // Errors thrown by the JSON library itself end the same way.
    return Broken(what, e.what());
  }
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Returned before the memo is involved, so a later Load tries the file again.
  if (!in) return Broken(file.string(), "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  // The same figures are loaded by every game of a process: parsed once, shared read-only.
  static ParsedFileMemo<std::shared_ptr<const SkeletonData>> parsed;
  // The file is read on each call, as the memo takes its text along with the path.
  return parsed.Get(file.string(), text.str(), [&](const std::string& json) { return Parse(json, file.string()); });
}

}  // namespace pawlish
