#pragma once
#include <string>

#include "engine/scene/Geometry.h"

namespace pawlish {

class Camera;
class Node;

// Draws the node tree; decides nothing about what it shows.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Pixels of the output (the drawable size on high-DPI screens, not the window's points).
  virtual Vec2 OutputSize() const = 0;
  // Draws everything active below `root`: world layers through `camera` (whose viewport becomes
  // the output size), then the UI canvas.
  virtual void Draw(const Node& root, Camera& camera) = 0;
  virtual void Present() = 0;
  // The frame drawn last, as a PNG; call it between Draw and Present.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace pawlish
