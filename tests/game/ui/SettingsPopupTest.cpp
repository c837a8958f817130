// The settings page: its switches read and write the save record's sound choices, share them
// with the pause popup, and its buttons reach the window, the store page and the legal pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/services/FakeUrlOpener.h"
#include "game/base/GameVersion.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/PausePopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/URLOpener.h"

namespace pawlish {
namespace {

// Drives the settings popup through its toggles and button callbacks, then looks for the effect in
// the player record, the saved string, the audio device, the input object and the opened
// addresses. The constructor swaps in a silent audio device and a recording address opener before
// the main screen comes up. A toggle that is on means the sound is off, so the cross and IsOn are
// expected to agree. Popups are closed and settled between steps, so each reopening has to read
// the current state again.
class SettingsPopupTest : public ScreensFixture {
 protected:
  SettingsPopupTest() {
    // The game owns the fake through the moved unique_ptr; the member is only a view of it for
    // reading results.
    device = static_cast<NullAudioDevice*>(&game.Emplace<AudioDevice>(std::make_unique<NullAudioDevice>()));
    urls = static_cast<FakeUrlOpener*>(&game.Emplace<UrlOpener>(std::make_unique<FakeUrlOpener>()));
    UI().ToMainScreenNoChecks();
    Settle();
  }
  SettingsPopup& Settings() { return *UI().settingsPopup; }
  void OpenSettings() {
    UI().ShowPopUp(Settings());
    Settle();
  }
  static bool Crossed(Toggle& toggle) { return toggle.GetNode().Find("Off")->ActiveSelf(); }
  // Calls the button's callback directly, so no pointer position or hit test is involved. The name
  // must exist under the panel, as the result of Find is used unchecked.
  void Click(const char* button) { Settings().panel->Find(button)->GetComponent<Button>()->onClick(); }

  NullAudioDevice* device = nullptr;
  FakeUrlOpener* urls = nullptr;
};

TEST_F(SettingsPopupTest, ShownWithSoundsMutedShowsTheSwitchesOnAndWritesNothing) {
  int soundsChanges = 0;
  Player().soundsOffStateChange.Subscribe([&](bool) { ++soundsChanges; });
  // The first showing, then later ones after the record changed elsewhere.
  for (const bool muted : {true, false, true}) {
    SCOPED_TRACE(muted ? "muted" : "audible");
    Player().SetSoundsOff(muted);
    Player().SetMusicOff(muted);
    // Setting the record above may itself raise the event, so counting restarts here and covers
    // the opening alone.
    soundsChanges = 0;
    // A marker in place of the saved record, put there after the setters so that their own saves
    // cannot replace it. Any save made while the popup opens would overwrite it.
    game.Prefs().SetString(PlayerData::PLAYER_DATA, "untouched");
    OpenSettings();
    EXPECT_EQ(Settings().soundToggle->IsOn(), muted);
    EXPECT_EQ(Settings().musicToggle->IsOn(), muted);
    EXPECT_EQ(Crossed(*Settings().soundToggle), muted);
    EXPECT_EQ(Crossed(*Settings().musicToggle), muted);
    EXPECT_EQ(game.Prefs().GetString(PlayerData::PLAYER_DATA), "untouched");
    EXPECT_EQ(soundsChanges, 0);
    UI().ClosePopUp();
    Settle();
  }
}

TEST_F(SettingsPopupTest, UnmutingMusicUnmutesThePlayingMusicAtOnceAndMutingSoundsIsSaved) {
  Player().SetMusicOff(true);
  AudioManager& audio = *UI().audioManager;
  // The record and the audio manager are muted separately here, so the music starts silent and the
  // later toggle has to reach both.
  audio.MuteMusic(true);
  audio.UpdateMusic(AudioManager::MusicState::Menu);
  Seconds(1.5f);
  ASSERT_EQ(device->MusicVolume(), 0.f);
  OpenSettings();

  Settings().musicToggle->SetIsOn(false);  // as a tap sets it
  EXPECT_FALSE(Player().MusicOff());
  // No frame runs between the toggle and this check, so a volume applied on the next update would
  // fail it.
  EXPECT_GT(device->MusicVolume(), 0.f) << "no frame needed";
  EXPECT_FALSE(Crossed(*Settings().musicToggle));

  bool told = false;
  Player().soundsOffStateChange.Subscribe([&](bool off) { told = off; });
  Settings().soundToggle->SetIsOn(true);
  EXPECT_TRUE(Player().SoundsOff());
  EXPECT_TRUE(told) << "the sound system follows the record's change";
  // Looks into the stored text, not the live record, to show that the change was written out.
  EXPECT_NE(game.Prefs().GetString(PlayerData::PLAYER_DATA).find("\"soundsOff\":true"), std::string::npos);
}

TEST_F(SettingsPopupTest, PausePopupAndSettingsShowTheSameChoices) {
  // Pointers to members let one body run for sounds and for music: each row names the toggle in
  // either popup and the getter of the stored choice.
  struct Case {
    const char* what;
    Ref<Toggle> SettingsPopup::*settings;
    Ref<Toggle> PausePopup::*pause;
    bool (PlayerData::*stored)() const;
  };
  const Case cases[] = {{"sounds", &SettingsPopup::soundToggle, &PausePopup::soundToggle, &PlayerData::SoundsOff},
                        {"music", &SettingsPopup::musicToggle, &PausePopup::musicToggle, &PlayerData::MusicOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSettings();
    (Settings().*c.settings)->SetIsOn(true);
    UI().ClosePopUp();
    Settle();
    PausePopup& pause = *UI().pausePopup;
    UI().ShowPopUp(pause);
    Settle();
    EXPECT_TRUE((pause.*c.pause)->IsOn()) << "switched off in settings, off on the pause popup";
    EXPECT_TRUE(Crossed(*(pause.*c.pause)));
    (pause.*c.pause)->SetIsOn(false);
    UI().ClosePopUp();
    Settle();
    OpenSettings();
    EXPECT_FALSE((Settings().*c.settings)->IsOn()) << "switched on in the pause popup, on in settings";
    EXPECT_FALSE(Crossed(*(Settings().*c.settings)));
    EXPECT_FALSE((Player().*c.stored)());
    UI().ClosePopUp();
    Settle();
  }
}

TEST_F(SettingsPopupTest, FullScreenSwitchAsksTheWindowAndShowsWhatItDid) {
  OpenSettings();
  Toggle& full = *Settings().fullScreenToggle;
  EXPECT_FALSE(full.IsOn()) << "no window: never full screen";
  full.SetIsOn(true);
  // With nobody to carry out the request the switch falls back, so it reports the window's real
  // state and not the tap.
  EXPECT_FALSE(full.IsOn()) << "nothing answered the request";
  UI().ClosePopUp();
  Settle();

  // The input object is put in only now, so the steps above run without one. The subscriber below
  // plays the window's part by flipping fullScreen.
  Input& input = game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), game.Singleton<Camera>()));
  int requests = 0;
  input.onToggleFullScreen.Subscribe([&] {
    ++requests;
    input.fullScreen = !input.fullScreen;
  });
  OpenSettings();
  EXPECT_TRUE(Crossed(full)) << "a window is crossed, like a muted sound";
  full.SetIsOn(true);
  // One tap makes one request; the switch following the window's answer must not ask again.
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(full.IsOn());
  EXPECT_FALSE(Crossed(full));
  UI().ClosePopUp();
  Settle();
  input.ToggleFullScreen();  // F11 meanwhile
  OpenSettings();
  EXPECT_FALSE(full.IsOn()) << "the page shows the window as F11 left it";
  // The tap and the key make two. Reopening the page moved the switch from on to off without
  // sending a third request.
  EXPECT_EQ(requests, 2);
}

TEST_F(SettingsPopupTest, ButtonsOpenTheStorePageAndTheLegalPagesAndTheVersionShows) {
  OpenSettings();
  Click("Rate");
  Click("Terms");
  Click("Privacy");
  EXPECT_EQ(urls->opened, (std::vector<std::string>{Config().playStoreLink, TERMS_URL, PRIVACY_URL}));
  // An empty configured link would still match an empty opened address in the comparison above, so
  // it is ruled out here.
  ASSERT_FALSE(Config().playStoreLink.empty());
  const Text* version = Settings().panel->Find("Version")->GetComponent<Text>();
  EXPECT_NE(version->text.find(GAME_VERSION), std::string::npos);
  EXPECT_EQ(Settings().panel->Find("Soon"), nullptr) << "no page still to come";
}

}  // namespace
}  // namespace pawlish
