/*
 * Lays out each frame and keeps its sorted items instead of drawing them.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace pawlish {

void NullRenderer::Draw(const Node& root, Camera& camera) {
  // Set first, since the layout is built from this camera.
  camera.SetViewport(outputSize_);
  lastFrame_ = CollectDrawItems(root, ScreenLayout(camera));
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("render: no pixels to save to " + path + " without a window");
  return false;
}

}  // namespace pawlish
