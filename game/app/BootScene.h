#pragma once

namespace pawlish {

class Game;

// What the window shows until the game's own screens exist: the salon backdrop covering the
// camera's view, the title on the UI canvas and a pulsing "Coming soon" under it.
void BuildBootScene(Game& game);

}  // namespace pawlish
