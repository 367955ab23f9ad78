// The skinned mesh node: mesh datas sharing one skeleton, drawn deformed by the
// current placement of the skeleton's joints. Each joint is an input of the node,
// (kAttrJoint, joint number), linked to a matrix attribute of another node (normally
// the world matrix of the transform that animates the joint):
//
//     ZUtils::Ptr<ZScene::Skin> skin(ZScene::CSkin::kCLSID);
//     skin->addMeshData(data);                 // takes the data's skeleton
//     skin->setInput(ZScene::kAttrJoint, 2, elbow, ZScene::kAttrWorldMatrix, 0);
//
// Each draw turns every joint's matrix and the skeleton's inverse bind matrix into one
// palette matrix and hands the palette to the device (PaletteMatrix and
// PaletteMatrixCount) before each mesh data draws. With ignoreInput set (the default)
// the skin is drawn at its bind matrix instead of its parent's world matrix.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zscenerenderables/Mesh.h"
#include "zutils/UUID.h"

namespace ZScene {

// The input of joint i of a skin: (kAttrJoint, i).
inline constexpr uint32_t kAttrJoint = 0x30037;
// Joint inputs go up to this index.
inline constexpr uint32_t kMaxSkinJoint = 255;

class Skin : public Mesh {
public:
    Z_INTERFACE(Skin, Mesh, "{762FE0D6-DD27-11D7-A8BA-000D6104A52E}");

    virtual uint32_t getJointCount() = 0;
    virtual ZUtils::Result setIgnoreInput(bool ignore) = 0;
    virtual bool getIgnoreInput() = 0;
    virtual ZUtils::Result setBindMatrix(const ZMath::Matrix4f& matrix) = 0;
    virtual ZUtils::Result getBindMatrix(ZMath::Matrix4f& out) = 0;
};

struct CSkin {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{762FE0D8-DD27-11D7-A8BA-000D6104A52E}");
};

} // namespace ZScene
