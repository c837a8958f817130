#pragma once

namespace pawlish {

class Game;
class LoadingScreen;

// Starts the game as a player sees it: the global tap and camera fit, then the loading screen,
// which builds the main scene, asks for consent and, for a new player, readies the first level
// behind itself.  The window and the driver's boot both come through here.  It installs no
// advert service: without one every advert offer stays hidden.
LoadingScreen& BootGame(Game& game);

}  // namespace pawlish
