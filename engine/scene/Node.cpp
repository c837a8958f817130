/*
 * Keeps the scene's tree, in which each parent owns its children and each node owns its
 * components. World transforms and effective activity are cached per node. A local move marks the
 * subtree dirty, and transforms are recomputed on the next read, parents first; a change of
 * activity is pushed down at once and raises the components' callbacks. Destroying a node marks
 * its whole subtree and queues only the node itself with the scene.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Scene.h"

namespace pawlish {

Node::Node(Scene& scene, Node* parent, std::string name) : scene_(&scene), parent_(parent), name_(std::move(name)) {
  // A child added under an inactive or doomed parent starts out the same way.
  if (parent_) {
    activeInHierarchy_ = parent_->activeInHierarchy_;
    destroyed_ = parent_->destroyed_;
  }
}

// Children and components go without callbacks here: the scene has already raised them.
Node::~Node() = default;

Node& Node::AddChild(std::string name) {
  children_.push_back(std::unique_ptr<Node>(new Node(*scene_, this, std::move(name))));
  return *children_.back();
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise delete the
// node, and parent_ still names the old parent until the caller changes it.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (!parent) parent = &scene_->Root();
  if (!parent_) {
    Log::Error("Node: the scene root has no parent to change");
    return;
  }
  // IsChildOf is also true for the node itself, so this refuses both self-parenting and a move
  // below a descendant, which would cut a loop off from the root.
  if (parent->scene_ != scene_ || parent->IsChildOf(*this)) {
    Log::Error("Node: cannot move \"" + name_ + "\" under \"" + parent->name_ + "\"");
    return;
  }
  if (parent == parent_) return;
  // Read before the move, while the old parent still defines it.
  Transform2D world = WorldTransform();
  parent->children_.push_back(DetachFromParent());
  parent_ = parent;
  if (keepWorldPosition) {
    // Under a parent at x 10 with scale 2, a node at world x 30 gets local x (30 - 10) / 2 = 10.
    Transform2D local = parent->WorldTransform().Inverse() * world;
    float rotation = local.Rotation();
    Vec2 scale = local.Scale();
    // Same map either way; keep the mirrored reading a flipped node had.
    if (localScale_.x < 0 && scale.x > 0) {
      // Scale() never gives a negative x, so scale (-1, 1) at rotation 0 reads back as (1, -1)
      // with a half turn; this restores the first form.
      scale = -scale;
      rotation += rotation > 0 ? -180.f : 180.f;
    }
    localPosition_ = local.Position();
    localRotation_ = rotation;
    localScale_ = scale;
  }
  MarkTransformDirty();
  // Doomed through its old parent only: it stays doomed, so queue it on its own.
  if (destroyed_ && !queued_ && !HasDestroyedAncestor()) {
    queued_ = true;
    scene_->QueueDestroy(*this);
  }
  PropagateActive();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Rotating only the span between the two places keeps the other siblings in order: moving index
  // 1 to 3 turns A B C D into A C D B.
  if (from < to)
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else if (to < from)
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

// Goes down one name at a time: "Body/Arm" finds the child "Body", then its child "Arm". The first
// of several siblings with one name wins, and an empty path gives this node.
Node* Node::Find(std::string_view path) {
  Node* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    auto& kids = node->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c->name_ == part; });
    if (it == kids.end()) return nullptr;
    node = it->get();
    // npos + 1 wraps to 0, so without the test the last name would be searched for again one level
    // down.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

void Node::SetLocalPosition(Vec2 position) {
  localPosition_ = position;
  MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkTransformDirty();
}

void Node::SetLocalScale(Vec2 scale) {
  localScale_ = scale;
  MarkTransformDirty();
}

void Node::SetPosition(Vec2 worldPosition) {
  SetLocalPosition(parent_ ? parent_->WorldTransform().Inverse().TransformPoint(worldPosition) : worldPosition);
}

const Transform2D& Node::WorldTransform() const {
  if (worldDirty_) {
    Transform2D local = Transform2D::FromTRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->WorldTransform() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

// A dirty node's descendants are all dirty (computing a node cleans its ancestors first), so
// the walk stops at the first dirty one.
void Node::MarkTransformDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& child : children_) child->MarkTransformDirty();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive();
}

// Reads the current flags at every step, so handlers that toggle activity while it runs leave
// the tree consistent.
void Node::PropagateActive() {
  bool inHierarchy = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged node ends the walk, as nothing above it can then alter its descendants.
  if (inHierarchy == activeInHierarchy_) return;
  activeInHierarchy_ = inHierarchy;
  // Indexed, with the size read at each step, because a handler may add components or children and
  // so invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->SyncActive();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive();
}

float Node::Opacity() const {
  float opacity = 1.f;
  for (const Node* n = this; n; n = n->parent_)
    for (auto& c : n->components_)
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) opacity *= group->alpha;
  return opacity;
}

// The component has its node and its owner before the scene or Awake sees it, and SyncActive
// follows Awake so that OnEnable finds it set up.
void Node::Attach(std::unique_ptr<Component> owned) {
  Component& component = *owned;
  component.node_ = this;
  component.updateOrder_ = component.UpdateOrder();
  component.destroyed_ = destroyed_;
  components_.push_back(std::move(owned));
  scene_->Register(component);
  component.Awake();
  component.SyncActive();
}

void Node::Destroy() {
  if (!parent_) {
    Log::Error("Node: the scene root cannot be destroyed");
    return;
  }
  // Tests queued_ and not destroyed_, since a node doomed through an ancestor carries the mark
  // without being queued itself.
  if (queued_) return;
  queued_ = true;
  MarkDestroyed();
  scene_->QueueDestroy(*this);
}

void Node::MarkDestroyed() {
  destroyed_ = true;
  // A component marked here ignores a later Destroy of its own, as it goes with its node.
  for (auto& c : components_) c->destroyed_ = true;
  for (auto& child : children_) child->MarkDestroyed();
}

bool Node::HasDestroyedAncestor() const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n->destroyed_) return true;
  return false;
}

}  // namespace pawlish
