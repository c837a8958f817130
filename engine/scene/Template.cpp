/*
 * Builds a template's subtree; the emptiness check comes first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "engine/scene/Template.h"

#include "engine/core/Log.h"

namespace pawlish {

Node& Instantiate(const Template& source, Node& parent) {
  if (!source) {
    Log::Error("Instantiate: empty template under \"" + parent.Name() + "\"");
    return parent.AddChild("Missing template");
  }
  return source(parent);
}

}  // namespace pawlish
