#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Geometry.h"

struct SDL_Texture;

namespace pawlish {

// Laid out to be handed to SDL_RenderGeometryRaw as it is.
struct DrawVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

// Textured, tinted triangles in screen pixels, batched by texture in the order they were added:
// consecutive triangles of one texture replay as one geometry call.
class DrawList {
 public:
  struct Batch {
    SDL_Texture* texture;  // null: flat colour
    uint32_t firstVertex, vertexCount;
    uint32_t firstIndex, indexCount;
  };

  // `indices` index into `vertices`.
  void AddTriangles(SDL_Texture* texture, const DrawVertex* vertices, uint32_t vertexCount, const int* indices,
                    uint32_t indexCount);
  // Corners and texture coordinates in the same order (around the quad).
  void AddQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
  void Clear();

  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  // Relative to their batch's first vertex.
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

  static DrawVertex Vertex(Vec2 position, Vec2 uv, Color color);

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
};

}  // namespace pawlish
