// The sky box: a mesh node (ZScene::Mesh) whose geometry is always drawn around the
// camera. It follows the camera's position but keeps its own orientation, its
// projection's far plane takes in all of it whatever the camera's far clip, fog is
// off while it draws, and it reports no box, so it is never culled.
#pragma once

#include "zscenerenderables/Mesh.h"
#include "zutils/UUID.h"

namespace ZScene {

struct CSkyBox {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CC69C606-A207-11DE-A002-001BFC65C205}");
};

} // namespace ZScene
