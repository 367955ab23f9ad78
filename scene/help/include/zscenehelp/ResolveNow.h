// Resolving a stored reference before going on: the object when it is in memory,
// otherwise its loader is run through the background work queue and waited for.
#pragma once

#include "zattributes/ObjectRef.h"
#include "zutils/UUID.h"

namespace ZScene {

// The referenced object as interface `iid` in *out (with a reference). Failures of
// the reference, the queue and the loader are returned; kFailure when all succeeded
// and still no object came.
ZUtils::Result resolveNow(const ObjectRef& reference, const ZUtils::UUID& iid, void** out);

// Marks the object (its outer object when aggregated) modified in its database;
// nothing for an object no database holds.
void markModified(ZUtils::Unknown* object);

} // namespace ZScene
