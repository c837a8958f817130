/*
 * Lists the game's clips as recipes and renders a recipe into finished, levelled channels. Small
 * helpers wrap plain render functions into closures that return a vector of channels, so
 * RenderClip handles mono and stereo alike. RenderClip runs the closure, finishes effects, then
 * measures and scales; measuring comes last because filtering, trimming and fading change the
 * levels.
 */
#include "tools/soundgen/ClipCatalog.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/JingleSounds.h"
#include "tools/soundgen/Songs.h"
#include "tools/soundgen/StationLoops.h"
#include "tools/soundgen/UiSounds.h"
#include "tools/soundgen/VoiceSounds.h"

namespace pawlish {
namespace {

using Mono = Signal (*)();

// The closure holds only the function pointer, so building a recipe synthesises nothing. trimDb
// shifts the loudness target in RenderClip, not the rendered signal.
ClipRecipe Effect(std::string name, std::string description, Mono render, float trimDb = 0.0f) {
  return {std::move(name), ClipKind::Effect, std::move(description), trimDb,
          [render] { return std::vector<Signal>{render()}; }};
}

// Voices sit a touch under the jingles: they come often, from every visitor.
ClipRecipe Voice(std::string name, std::string description, Signal (*render)(Speaker), Speaker who) {
  // The -1 dB trim gives voices a target of -16 dB against -15 dB for an untrimmed effect.
  return {std::move(name), ClipKind::Effect, std::move(description), -1.0f,
          [render, who] { return std::vector<Signal>{render(who)}; }};
}

ClipRecipe Loop(std::string name, std::string description, Mono render) {
  return {std::move(name), ClipKind::Loop, std::move(description), 0.0f,
          [render] { return std::vector<Signal>{render()}; }};
}

ClipRecipe Music(std::string name, std::string description, StereoSignal (*render)()) {
  return {std::move(name), ClipKind::Music, std::move(description), 0.0f, [render] {
            // Channel order is left, then right; users of the vector must keep to it.
            StereoSignal s = render();
            return std::vector<Signal>{std::move(s.left), std::move(s.right)};
          }};
}

// Drops the tail once it stays 60 dB under the peak, but keeps at least `minimum` seconds.
void TrimTail(Signal& s, double minimum) {
  // A factor of 0.001 in amplitude is -60 dB. For a silent clip the floor is 0 and no sample lies
  // below it, so nothing is trimmed.
  const float floor = s.Peak() * 0.001f;
  size_t end = s.Size();
  while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
  // The inner min caps the minimum at the current size, so a clip shorter than that is never
  // lengthened.
  end = std::max(end, std::min(s.Size(), static_cast<size_t>(minimum * SAMPLE_RATE)));
  s.Resize(end);
}

// The order matters: the high pass goes first because a constant offset could hold the tail above
// the trim floor, and the fades go last because they must shape the final edges.
void FinishEffect(Signal& s) {
  // A DC offset would click when the clip starts and stops.
  Biquad dc = Biquad::HighPass(25.0, 0.7071);
  for (size_t i = 0; i < s.Size(); ++i) s[i] = dc.Process(s[i]);
  TrimTail(s, 0.06);
  // Stays 10 ms under the limit, so the cut falls at 1.49 s.
  const double longest = MAX_EFFECT_SECONDS - 0.01;
  if (s.Duration() > longest) {
    s.Resize(static_cast<size_t>(longest * SAMPLE_RATE));
    // The cut may land while the sound is still ringing, so it gets a much longer fade-out than a
    // tail that has already died away.
    s.FadeEdges(0.0015, 0.12);
  } else {
    s.FadeEdges(0.0015, 0.015);
  }
}

}  // namespace

const std::vector<ClipRecipe>& ClipCatalog() {
  // Built once, on the first call, and kept until the program ends, so references to its recipes
  // stay valid.
  static const std::vector<ClipRecipe> catalog = {
      Effect("Timer", "wood-block tick-tock", &UiSounds::Timer, -3.0f),
      Effect("StationsClick", "soft wooden tap with a marimba note", &UiSounds::StationsClick, -4.0f),
      Effect("ProcessComplete", "two-note glockenspiel ding", &UiSounds::ProcessComplete),
      Voice("GuestHappyMale", "male gibberish \"ba-di-boo!\", rising", &VoiceSounds::Happy, Speaker::Male),
      Effect("LevelWin", "marimba run into a harp and bell chord with sparkle", &JingleSounds::LevelWin, 1.0f),
      Effect("Popup", "rising bloop", &UiSounds::Popup, -3.0f),
      Effect("CoinCollect", "two-note metallic coin", &UiSounds::CoinCollect, -1.0f),
      Effect("RewardCollect", "glockenspiel arpeggio, coin and shimmer", &JingleSounds::RewardCollect),
      Effect("CantPickItem", "two soft falling bonks", &UiSounds::CantPickItem, -2.0f),
      Effect("UpgradeStation", "two hammer knocks, rising marimba run, bell", &JingleSounds::UpgradeStation),
      Effect("UpgradeItem", "harp glissando up to a bell", &JingleSounds::UpgradeItem),
      Effect("WinnersPack", "little brass fanfare with glockenspiel", &JingleSounds::WinnersPack),
      Effect("StarterPack", "ukulele strum and a three-note marimba welcome", &JingleSounds::StarterPack),
      Voice("MaleAppear", "male \"hel-lo!\"", &VoiceSounds::Appear, Speaker::Male),
      Voice("FemaleAppear", "female \"hel-lo!\"", &VoiceSounds::Appear, Speaker::Female),
      Voice("MaleWrongOrder", "male puzzled \"nuh-uh\"", &VoiceSounds::WrongOrder, Speaker::Male),
      Voice("FemaleWrongOrder", "female puzzled \"nuh-uh\"", &VoiceSounds::WrongOrder, Speaker::Female),
      Voice("GuestHappyFemale", "female gibberish \"ba-di-boo!\", rising", &VoiceSounds::Happy, Speaker::Female),
      Voice("GuestAngryMale", "male rough grumble, falling", &VoiceSounds::Angry, Speaker::Male),
      Voice("GuestAngryFemale", "female rough grumble, falling", &VoiceSounds::Angry, Speaker::Female),
      Effect("LevelLose", "soft muted horn sinking by semitones", &JingleSounds::LevelLose),
      Effect("Delivery", "doorbell ding-dong", &JingleSounds::Delivery),
      Effect("GiftBox", "paper rustle, pop, twinkle", &JingleSounds::GiftBox),
      Effect("ChargeUpActivation", "resonant charging sweep into a bell ping", &JingleSounds::ChargeUpActivation),
      Effect("SpeedUpActivation", "whoosh and three rising blips", &JingleSounds::SpeedUpActivation),
      Effect("DoubleUpActivation", "two coins, the second higher", &JingleSounds::DoubleUpActivation),
      Effect("PowerUpFullPatience", "warm chord swell under a harp run", &JingleSounds::PowerUpFullPatience),
      Effect("AnimalCatIdle", "cat meow", &VoiceSounds::CatMeow, -2.0f),
      Effect("AnimalDogIdle", "small dog, two yaps", &VoiceSounds::DogYap, -2.0f),
      Effect("ButtonClick", "short soft click", &UiSounds::ButtonClick, -5.0f),
      Loop("loop_bath", "bath: running water and bubbles (loop)", &StationLoops::Bath),
      Loop("loop_grooming", "grooming: electric clippers and brush strokes (loop)", &StationLoops::Grooming),
      Loop("loop_dispenser", "food dispenser: motor hum, clunk, kibble (loop)", &StationLoops::Dispenser),
      Music("music_menu", "menu music: F major, 98 bpm, ukulele, marimba, pizzicato bass, pad (loop)", &Songs::Menu),
      Music("music_game",
            "in-level music: C major, 126 bpm, marimba, glockenspiel, pizzicato, walking bass, kit (loop)",
            &Songs::Game),
  };
  return catalog;
}

std::vector<Signal> RenderClip(const ClipRecipe& recipe) {
  std::vector<Signal> channels = recipe.render();
  // Loops and music skip this step: trimming or fading their ends would break the seam where they
  // repeat.
  if (recipe.kind == ClipKind::Effect)
    for (Signal& s : channels) FinishEffect(s);

  float peak = 0.0f, loudness = 0.0f;
  // The highest value over the channels sets one gain for all of them, which keeps the stereo
  // balance.
  for (const Signal& s : channels) {
    peak = std::max(peak, s.Peak());
    loudness = std::max(loudness, s.LoudestWindowRms(0.05));
  }
  // Silence has no level to match, and the division below would be by zero.
  if (peak <= 0.0f) return channels;
  // The largest gain the ceiling allows: -2 dB is about 0.794, so a peak of 0.5 permits about
  // 1.59. Music uses this gain as it is, so its trimDb has no effect.
  float gain = DecibelsToGain(PEAK_CEILING_DB) / peak;
  if (recipe.kind != ClipKind::Music) {
    // Timer, for example, aims at -15 - 3 = -18 dB, about 0.126; a measured loudness of 0.1 then
    // asks for a gain of 1.26.
    const float target = (recipe.kind == ClipKind::Effect ? EFFECT_LOUDNESS_DB : LOOP_LOUDNESS_DB) + recipe.trimDb;
    // The smaller gain wins, so a clip with sharp peaks may end up quieter than its target but
    // never above the ceiling.
    gain = std::min(gain, DecibelsToGain(target) / std::max(loudness, 1e-9f));
  }
  for (Signal& s : channels) s.Scale(gain);
  return channels;
}

}  // namespace pawlish
