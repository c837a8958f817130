#pragma once
#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace pawlish {

class Node;
class Scene;

// Behaviour attached to a Node.  The scene calls, as an engine does: Awake when added, then
// OnEnable if the node is active; Start once before the first Update, only while active and
// enabled; Update for all, then LateUpdate for all; OnDisable before OnDestroy on destruction.
class Component : public SceneObject {
 public:
  Component() = default;
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The bodies here tell the scene the component has none, so it stops calling them; an
  // override never calls them.
  virtual void Update(float /*dt*/) { noUpdate_ = true; }
  virtual void LateUpdate(float /*dt*/) { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Lower runs first; ties in creation order.  Read once, when the component is added.
  virtual int UpdateOrder() const { return 0; }

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node active in the hierarchy (and not being destroyed).
  bool IsActiveAndEnabled() const { return live_; }

  // Deferred to the end of the frame.
  void Destroy();
  bool Destroyed() const { return destroyed_; }

 private:
  friend class Node;
  friend class Scene;

  // Raises OnEnable/OnDisable when the effective activity differs from what was last raised.
  void SyncActive();

  Node* node_ = nullptr;
  uint64_t serial_ = 0;  // creation order, the update-order tie-break
  int updateOrder_ = 0;
  bool enabled_ = true;
  bool live_ = false;     // OnEnable raised and not yet matched by OnDisable
  bool started_ = false;
  bool destroyed_ = false;  // marked, or its node is
  bool finalized_ = false;  // OnDestroy raised; deleted in this flush
  bool noUpdate_ = false, noLateUpdate_ = false;
  bool dormant_ = false;  // never started and inactive: in none of the scene's per-frame lists
  bool inUpdate_ = false, inLateUpdate_ = false;  // in the scene's update lists
};

}  // namespace pawlish
