/*
 * Copies the posed skeleton's draw list into the node's quad batch, one quad per item in the same
 * order. A switch kept per game decides whether the frame update does this.
 */
#include "game/presentation/SkeletonQuads.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/QuadBatch.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"

namespace pawlish {

namespace {
// One per game: a game without a window does not turn another's figures off.
struct FigureDrawing {
  bool on = true;
};

bool& DrawingOf(Game& game) { return game.Singleton<FigureDrawing>().on; }
}  // namespace

void SkeletonQuads::SetDrawing(bool drawing) { DrawingOf(Game::Current()) = drawing; }

bool SkeletonQuads::Drawing() { return DrawingOf(Game::Current()); }

// Points at the game's switch itself, so later changes are seen without another lookup. Awake must
// run before the first LateUpdate, which reads through this pointer.
void SkeletonQuads::Awake() { drawing_ = &DrawingOf(Game::Current()); }

// Fills even while drawing is switched off.
void SkeletonQuads::Rebuild() {
  if (auto* figure = GetNode().GetComponent<SkeletonAnimation>()) figure->Refresh();
  Fill();
}

void SkeletonQuads::Fill() {
  if (!figure_) figure_ = GetNode().GetComponent<SkeletonAnimation>();
  if (!batch_) batch_ = GetNode().GetComponent<QuadBatch>();
  SkeletonAnimation* figure = figure_.Get();
  QuadBatch* batch = batch_.Get();
  if (!figure || !batch) return;
  figure->GetSkeleton().RefillDrawList(items_);
  // Also shrinks the batch, so attachments that have gone leave no old quads behind.
  batch->quads.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    QuadBatch::Quad& q = batch->quads[i];
    q.picture = items_[i].picture;
    q.corners = items_[i].Corners();
    q.color = items_[i].color;
  }
}

}  // namespace pawlish
