#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace pawlish {

// A template ("prefab"): builds a subtree under `parent` and returns its top node.
using Template = std::function<Node&(Node& parent)>;

// An empty template logs an error and yields an empty placeholder child, so callers keep a node.
Node& Instantiate(const Template& source, Node& parent);

}  // namespace pawlish
