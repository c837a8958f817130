#pragma once
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"

namespace pawlish {

// Renders nothing, but lays out and orders the frame like a real backend, so what would be drawn
// can be read without a window.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 outputSize = {1280, 720}) : outputSize_(outputSize) {}

  void SetOutputSize(Vec2 size) { outputSize_ = size; }
  Vec2 OutputSize() const override { return outputSize_; }
  void Draw(const Node& root, Camera& camera) override;
  void Present() override { ++presented_; }
  bool SaveScreenshot(const std::string& path) override;

  // Items of the last Draw, back to front.
  const std::vector<DrawItem>& LastFrame() const { return lastFrame_; }
  int Presented() const { return presented_; }

 private:
  Vec2 outputSize_;
  std::vector<DrawItem> lastFrame_;
  int presented_ = 0;
};

}  // namespace pawlish
