// Moving a node to another container (the Node page's "Container" value): the node
// goes with every node of its old container that depends on it; a move that would
// put a container inside itself, a camera layer beside its camera's containers, or
// close a loop through inputs is refused with a message. The host's object tree
// follows through its object service, and inputs that would cross containers are
// cut, except the moved node's parent transform, which is bound to the new
// container's root.
#pragma once

#include <vector>

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZStudio::StdObjNodeHelpers {

using NodeSet = std::vector<ZUtils::Ptr<ZScene::Node>>;

// The container holding the node: its own, else (no entry: kFailure) kFailure; the
// node's failure is passed on.
ZUtils::Result findNodeContainer(ZScene::Node* node, ZUtils::Ptr<ZScene::Container>* out);
// Whether b is a, or feeds a through its inputs at any depth.
bool dependsOn(ZScene::Node* a, ZScene::Node* b);
// The node, then what depends on it: in its old container the container's dependent
// nodes; without one the container-less entries it refers to, breadth first.
void collectNodesToMove(ZScene::Container* old, ZScene::Node* node, NodeSet& set);
// Takes the set out of its container and into the candidate (none: nowhere); 0.
ZUtils::Result moveNodesToContainer(const NodeSet& set, ZScene::Container* candidate);
// The Container value's setter: 0 when moved (or already there), kFailure when
// refused or the node has no entry.
ZUtils::Result setNodeContainer(ZUtils::Unknown* owner, ZScene::Node* node, ZScene::Container* candidate);

} // namespace ZStudio::StdObjNodeHelpers
