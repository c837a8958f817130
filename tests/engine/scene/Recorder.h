/*
 * Gives tests a component that turns engine calls into lines of a shared log, so call order across
 * several components can be compared as one list. Update, OnDisable and OnDestroy also run a hook
 * when one is set.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace pawlish {

// Writes "<name>.<Call>" for every engine call; hooks let a test act from inside a call.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string name, int order = 0)
      : log_(log), name_(std::move(name)), order_(order) {}

  std::function<void()> onUpdate, onDisable, onDestroy;

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update(float) override {
    // Written before the hook runs, so whatever the hook sets off is logged after this line.
    Write("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate(float) override { Write("LateUpdate"); }
  void OnDisable() override {
    Write("OnDisable");
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    Write("OnDestroy");
    if (onDestroy) onDestroy();
  }
  int UpdateOrder() const override { return order_; }

 private:
  void Write(const char* call) { log_.push_back(name_ + "." + call); }

  // Not owned: the vector must outlive the component, including the calls raised when the scene
  // ends.
  std::vector<std::string>& log_;
  std::string name_;
  int order_;
};

}  // namespace pawlish
