#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/SceneObject.h"

namespace pawlish {

class Scene;

// A scene object: a named transform in a tree, owning its children and its components.
class Node : public SceneObject {
 public:
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // ---- hierarchy
  Node* Parent() const { return parent_; }
  Node& AddChild(std::string name);
  // Moves this node (and its ownership) under `parent`; null means the scene root.  Refuses
  // the root itself and moves that would make a cycle.  With `keepWorldPosition` the node keeps
  // its world position, rotation and scale; otherwise its local values.
  void SetParent(Node* parent, bool keepWorldPosition = false);
  size_t ChildCount() const { return children_.size(); }
  Node& Child(size_t index) const { return *children_[index]; }
  bool IsChildOf(const Node& ancestor) const;  // true for the node itself too
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  // Path of child names relative to this node, "Child/Grandchild"; first match at each step.
  Node* Find(std::string_view path);

  // ---- transform
  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 position);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 scale);
  Vec2 Position() const { return WorldTransform().Position(); }
  void SetPosition(Vec2 worldPosition);
  float Rotation() const { return WorldTransform().Rotation(); }
  const Transform2D& WorldTransform() const;
  Vec2 TransformPoint(Vec2 localPoint) const { return WorldTransform().TransformPoint(localPoint); }
  Vec2 InverseTransformPoint(Vec2 worldPoint) const { return WorldTransform().Inverse().TransformPoint(worldPoint); }

  // ---- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // ---- drawing
  int DrawOrder() const { return drawOrder_; }
  void SetDrawOrder(int order) { drawOrder_ = order; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Product of the alpha of the enabled CanvasGroups on this node and its ancestors.
  float Opacity() const;

  // ---- components
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  // This node first, then its descendants in tree order; inactive nodes are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to `out` in tree order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }

  // ---- lifetime
  // Marks the node and its subtree; the scene destroys them at the end of the frame.
  void Destroy();
  bool Destroyed() const { return destroyed_; }

  Scene& GetScene() const { return *scene_; }

  // A final class needs no walk through the class tree: searches over the whole scene
  // (the stations' sound sources) take a type comparison per component.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

 private:
  friend class Scene;
  friend class Component;

  Node(Scene& scene, Node* parent, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void MarkTransformDirty();
  // Recomputes ActiveInHierarchy below a change and raises OnEnable/OnDisable in tree order.
  void PropagateActive();
  std::unique_ptr<Node> DetachFromParent();
  void MarkDestroyed();
  bool HasDestroyedAncestor() const;

  Scene* scene_;
  Node* parent_;
  std::string name_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  mutable Transform2D world_;
  mutable bool worldDirty_ = true;

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;  // marked, itself or through an ancestor
  bool queued_ = false;     // in the scene's destroy queue itself
  int drawOrder_ = 0;
  int layer_ = 0;
};

}  // namespace pawlish
