// The interfaces the navigator's scene set-up script reaches, read by the reflection
// data builder into the reflection object "halvoran" (never compiled as C++).
#pragma once

#include "planet/ShadowCastSets.h"
#include "scaffold/Invertible.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"

// The names the script declares its parameters with ("import HV;" makes them plain
// names): the zone, the shadow cast set manager, the camera and its transform.
namespace HV {
class CInvertibleZone : public ZScene::Zone {};
class ShadowMapCastManager : public HV::ShadowCastSetManager {};
class Camera : public ZScene::Camera {};
class Transform : public ZScene::Transform {};
} // namespace HV
