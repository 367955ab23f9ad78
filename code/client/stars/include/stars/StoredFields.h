// What the sky bodies' classes share in storing themselves: object references and
// marking the stored object modified.
#pragma once

#include <stdint.h>

#include "zio/StoredLinks.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Ptr.h"

namespace HV {

// The reference flags of the links to other objects (ZIO::codeObjectLink).
inline constexpr uint32_t kReferenceFlags = 1;

// The engine's: marks the stored object that holds `object` modified (nothing outside
// a database).
using ZScene::markModified;

} // namespace HV
