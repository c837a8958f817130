#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pawlish {

Scene::Scene() : root_(new Node(*this, nullptr, "Root")) {}

Scene::~Scene() {
  for (size_t i = 0; i < root_->ChildCount(); ++i) root_->Child(i).Destroy();
  for (size_t i = 0; i < root_->ComponentCount(); ++i) root_->ComponentAt(i).Destroy();
  updating_ = false;
  FlushDestroyed();
}

bool Scene::UpdatesBefore(const Component* a, const Component* b) {
  if (a->updateOrder_ != b->updateOrder_) return a->updateOrder_ < b->updateOrder_;
  return a->serial_ < b->serial_;
}

void Scene::Register(Component& component) {
  component.serial_ = nextSerial_++;
  pending_.push_back(&component);
}

void Scene::MergePending() {
  if (pending_.empty()) return;
  // Pending is in creation order already; a stable sort by update order alone finishes it.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Component* a, const Component* b) { return a->updateOrder_ < b->updateOrder_; });
  Merge(components_, pending_);
  Merge(startQueue_, pending_);
  pending_.clear();
}

void Scene::Merge(std::vector<Component*>& list, const std::vector<Component*>& sorted) {
  const size_t middle = list.size();
  list.insert(list.end(), sorted.begin(), sorted.end());
  std::inplace_merge(list.begin(), list.begin() + static_cast<long>(middle), list.end(), UpdatesBefore);
}

void Scene::Wake(Component& component) {
  component.dormant_ = false;
  const auto at = std::upper_bound(startQueue_.begin(), startQueue_.end(), &component, UpdatesBefore);
  const size_t index = static_cast<size_t>(at - startQueue_.begin());
  startQueue_.insert(at, &component);
  // Woken by a Start: it starts in this pass if it sorts after the one starting, as if it had
  // waited in the queue all along.
  if (starting_) {
    if (index <= startAt_) ++startAt_;
    ++startEnd_;
  }
}

void Scene::StartWaiting() {
  starting_ = true;
  started_.clear();
  for (startAt_ = 0, startEnd_ = startQueue_.size(); startAt_ < startEnd_; ++startAt_) {
    Component* c = startQueue_[startAt_];
    if (!c->started_ && c->live_ && !c->destroyed_) {
      c->started_ = true;
      c->inUpdate_ = c->inLateUpdate_ = true;  // merged below; a Rouse meanwhile must not add it twice
      started_.push_back(c);
      c->Start();
    }
  }
  starting_ = false;
  // Inactive ones sleep outside every list until they become active (Wake): a scene holds many
  // hidden popups and screens, and walking them each frame cost more than all that runs.
  std::erase_if(startQueue_, [](Component* c) {
    if (!c->started_ && !c->live_ && !c->finalized_) c->dormant_ = true;
    return c->started_ || c->dormant_;
  });
  Merge(updateList_, started_);
  Merge(lateUpdateList_, started_);
}

void Scene::Rouse(Component& component) {
  if (!component.noUpdate_ && !component.inUpdate_) Insert(updateList_, component, running_ == &updateList_);
  if (!component.noLateUpdate_ && !component.inLateUpdate_)
    Insert(lateUpdateList_, component, running_ == &lateUpdateList_);
}

void Scene::Insert(std::vector<Component*>& list, Component& component, bool running) {
  (&list == &updateList_ ? component.inUpdate_ : component.inLateUpdate_) = true;
  const auto at = std::upper_bound(list.begin(), list.end(), &component, UpdatesBefore);
  const size_t index = static_cast<size_t>(at - list.begin());
  list.insert(at, &component);
  // Woken during the walk: called in this pass if it sorts after the one running, as if it had
  // stayed in the list all along.
  if (running) {
    if (index <= runAt_) ++runAt_;
    ++runEnd_;
  }
}

void Scene::Sweep(std::vector<Component*>& list, bool Component::*noCall, bool Component::*in) {
  std::erase_if(list, [&](Component* c) {
    if (c->live_ && !(c->*noCall)) return false;
    c->*in = false;
    return true;
  });
}

void Scene::Update(float dt) {
  if (updating_) {
    Log::Error("Scene: Update called from inside Update");
    return;
  }
  MergePending();
  updating_ = true;
  // Fixed counts: anything added meanwhile waits in pending_ for the next frame.
  if (!startQueue_.empty()) StartWaiting();
  bool pruned = false;
  running_ = &updateList_;
  for (runAt_ = 0, runEnd_ = updateList_.size(); runAt_ < runEnd_; ++runAt_) {
    Component* c = updateList_[runAt_];
    if (!c->live_ || !c->started_ || c->destroyed_) continue;
    c->Update(dt);
    pruned |= c->noUpdate_;
  }
  bool latePruned = false;
  running_ = &lateUpdateList_;
  for (runAt_ = 0, runEnd_ = lateUpdateList_.size(); runAt_ < runEnd_; ++runAt_) {
    Component* c = lateUpdateList_[runAt_];
    if (!c->live_ || !c->started_ || c->destroyed_) continue;
    c->LateUpdate(dt);
    latePruned |= c->noLateUpdate_;
  }
  running_ = nullptr;
  // Inactive ones leave both lists until they become active again (Rouse): hidden popups and
  // views would otherwise be looked at every frame.
  if (pruned || sleepers_) Sweep(updateList_, &Component::noUpdate_, &Component::inUpdate_);
  if (latePruned || sleepers_) Sweep(lateUpdateList_, &Component::noLateUpdate_, &Component::inLateUpdate_);
  sleepers_ = false;
  updating_ = false;
}

void Scene::Finalize(Component& c) {
  c.destroyed_ = true;
  c.finalized_ = true;
  c.SyncActive();
  c.OnDestroy();
}

int Scene::Finalize(Node& node) {
  int raised = 0;
  node.destroyed_ = true;
  // Index loops: handlers may add children or components to what is being torn down.
  for (size_t i = 0; i < node.children_.size(); ++i) raised += Finalize(*node.children_[i]);
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (c.finalized_) continue;
    Finalize(c);
    ++raised;
  }
  return raised;
}

void Scene::DropFinalized() {
  auto gone = [](const Component* c) { return c->finalized_; };
  std::erase_if(components_, gone);
  std::erase_if(updateList_, gone);
  std::erase_if(lateUpdateList_, gone);
  std::erase_if(startQueue_, gone);
  std::erase_if(pending_, gone);
}

void Scene::FlushDestroyed() {
  if (updating_) {
    Log::Error("Scene: FlushDestroyed called from inside Update");
    return;
  }
  if (flushing_) return;  // from an OnDestroy: the running flush picks the new marks up
  flushing_ = true;
  while (!nodeQueue_.empty() || !componentQueue_.empty()) {
    nodeBatch_.swap(nodeQueue_);
    componentBatch_.swap(componentQueue_);
    // A marked ancestor takes its subtree along.
    std::erase_if(nodeBatch_, [](const Node* n) { return n->HasDestroyedAncestor(); });
    std::erase_if(componentBatch_, [](const Component* c) { return c->node_->destroyed_; });

    for (Node* node : nodeBatch_)
      while (Finalize(*node) > 0) {
      }
    for (Component* c : componentBatch_) Finalize(*c);
    DropFinalized();

    for (Node* node : nodeBatch_) node->DetachFromParent();
    for (Component* c : componentBatch_) {
      auto& list = c->node_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [&](auto& owned) { return owned.get() == c; }));
    }
    nodeBatch_.clear();
    componentBatch_.clear();
  }
  flushing_ = false;
}

}  // namespace pawlish
