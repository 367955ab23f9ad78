// The icons of the mesh data types: the mesh data picture (a shaded triangle fan),
// which mesh data and its indexed and non-indexed kinds share, and the intersection
// mesh data's own (the fan crossed by a ray).
#pragma once

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Registered under the key with the small and the large picture.
ZUtils::Ptr<Icon> meshDataIcon(const char* key);
ZUtils::Ptr<Icon> intersectionMeshDataIcon(const char* key);

} // namespace ZStudio
