// The node editors' view of the host's entries: the node an entry holds and whether
// an entry's object is stored in a database (a step over an unstored node cannot be
// kept in the project archive).
#pragma once

#include "zscene/Node.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio::StdObjNodeHelpers {

// Null for a null entry or one that holds no node.
ZUtils::Ptr<ZScene::Node> nodeOf(Entry* entry);
// Whether the entry's object has an object number of a database; false for null.
bool stored(Entry* entry);

} // namespace ZStudio::StdObjNodeHelpers
