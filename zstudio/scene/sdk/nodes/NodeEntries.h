// The node editors' view of the host's entries: the node an entry holds, the nodes
// that depend on it and whether an entry's object is stored in a database (a step over
// an unstored node cannot be kept in the project archive).
#pragma once

#include "zscene/Node.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio::StdObjNodeHelpers {

// Null for a null entry or one that holds no node.
ZUtils::Ptr<ZScene::Node> nodeOf(Entry* entry);
// Whether the entry's object has an object number of a database; false for null.
bool stored(Entry* entry);

// A camera view's nodes for the node behind an entry handed over as a plain object:
// those that depend on it in its container. kInvalidData when the entry holds no node
// with interface I.
template <class I>
ZUtils::Result collectDependentNodes(ZUtils::Unknown* entry, ZUtils::UnknownCollector** out)
{
    ZUtils::Ptr<I> node = objectBehindEntry<I>(entry);
    if (!node)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZScene::Container> container;
    if (ZUtils::succeeded(node->getContainer(container.put())) && container)
        container->findDependentNodes(node.get(), out);
    return ZUtils::kSuccess;
}

} // namespace ZStudio::StdObjNodeHelpers
