/*
 * Collects triangles into shared vertex and index arrays, plus batches that mark each run of one
 * texture. AddQuad goes through AddTriangles, which alone extends the arrays and so keeps the
 * batch ranges contiguous.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace pawlish {

namespace {
// Clamped first so the cast cannot overflow; 0.5 gives 127.5, rounded to 128.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }
}  // namespace

DrawVertex DrawList::Vertex(Vec2 position, Vec2 uv, Color color) {
  return {position.x, position.y, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a), uv.x, uv.y};
}

void DrawList::AddTriangles(SDL_Texture* texture, const DrawVertex* vertices, uint32_t vertexCount, const int* indices,
                            uint32_t indexCount) {
  if (vertexCount == 0 || indexCount == 0) return;
  // Only the last batch may grow: textures A, B, A make three batches, since merging the As would
  // change what covers what.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0, static_cast<uint32_t>(indices_.size()), 0});
  }
  Batch& batch = batches_.back();
  // Read before the count grows: a batch's second quad has base 4, so its indices become 4, 5, 6,
  // 4, 6, 7.
  const int base = static_cast<int>(batch.vertexCount);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batch.vertexCount += vertexCount;
  batch.indexCount += indexCount;
}

void DrawList::AddQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                       Color color) {
  static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
  const DrawVertex v[4] = {Vertex(corners[0], uvs[0], color), Vertex(corners[1], uvs[1], color),
                           Vertex(corners[2], uvs[2], color), Vertex(corners[3], uvs[3], color)};
  AddTriangles(texture, v, 4, QUAD, 6);
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

}  // namespace pawlish
