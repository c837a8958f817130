#pragma once

namespace pawlish {

class Game;
class LoadingScreen;

// Starts the game as a player sees it: the global tap and camera fit, then the loading screen,
// which builds the main scene, asks for consent and, for a new player, readies the first level
// behind itself.  The app-event set-up comes first: it fixes the frame rate and counts the start.
// The window and the driver's boot both come through here.  It installs no advert service:
// without one every advert offer stays hidden.
LoadingScreen& BootGame(Game& game);

// The window went to the background (true) or came back (false): the music and the screens
// pause or resume, and a return counts as an activation of the app.
void OnApplicationPause(Game& game, bool paused);

}  // namespace pawlish
