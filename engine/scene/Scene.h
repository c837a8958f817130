#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace pawlish {

// Owns the root node and runs the engine calls of every component.  Per frame: Update (Start,
// then Update for all, then LateUpdate for all, in update order), then FlushDestroyed.
class Scene {
 public:
  Scene();
  // Unloading runs OnDisable/OnDestroy of everything still alive.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root() { return *root_; }

  // Components added while it runs are first updated on the next call.
  void Update(float dt);
  // Destroys what Destroy() marked; loops while OnDestroy marks more.
  void FlushDestroyed();

  // Components known to the scene (pending ones included).
  size_t ComponentCount() const { return components_.size() + pending_.size(); }

 private:
  friend class Node;
  friend class Component;

  void Register(Component& component);
  void QueueDestroy(Node& node) { nodeQueue_.push_back(&node); }
  void QueueDestroy(Component& component) { componentQueue_.push_back(&component); }
  static bool UpdatesBefore(const Component* a, const Component* b);
  void MergePending();
  // Merges `sorted` (in update order) into `list`.
  static void Merge(std::vector<Component*>& list, const std::vector<Component*>& sorted);
  void StartWaiting();
  // A dormant component became active: back into the start queue.
  void Wake(Component& component);
  // A started component became active: back into the update lists it left while inactive.
  void Rouse(Component& component);
  void Insert(std::vector<Component*>& list, Component& component, bool running);
  // Drops the inactive and those without the call from an update list.
  static void Sweep(std::vector<Component*>& list, bool Component::*noCall, bool Component::*in);
  // OnDisable/OnDestroy through the subtree, children first; returns how many were raised.
  int Finalize(Node& node);
  void Finalize(Component& component);
  void DropFinalized();

  std::unique_ptr<Node> root_;
  std::vector<Component*> components_;  // sorted by (update order, creation)
  // Started ones in the same order, less those found to have no Update (or LateUpdate).
  std::vector<Component*> updateList_, lateUpdateList_;
  std::vector<Component*> startQueue_;  // not yet started and not dormant, same order
  std::vector<Component*> started_;     // by the last StartWaiting
  size_t startAt_ = 0, startEnd_ = 0;   // StartWaiting's place, which Wake keeps
  bool starting_ = false;
  // The update loop's place, which Rouse keeps; `running_` names the list being walked.
  size_t runAt_ = 0, runEnd_ = 0;
  const std::vector<Component*>* running_ = nullptr;
  bool sleepers_ = false;  // a started component went inactive since the last sweep
  std::vector<Component*> pending_;     // added since the last Update
  std::vector<Node*> nodeQueue_, nodeBatch_;
  std::vector<Component*> componentQueue_, componentBatch_;
  uint64_t nextSerial_ = 1;
  bool updating_ = false;
  bool flushing_ = false;
};

}  // namespace pawlish
