// What the orbit classes share in storing themselves: the transform they name, and
// marking the stored object modified.
#pragma once

#include "zio/Persistent.h"
#include "zscene/Transform.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Ptr.h"

namespace HV {

// "transform_": the transform as an object reference (reference flags 1).
void codeTransform(ZIO::Codec* codec, ZUtils::Ptr<ZScene::Transform>& transform);

// The engine's: marks the stored object that holds `object` modified (nothing outside
// a database).
using ZScene::markModified;

} // namespace HV
