// Fixtures of the skinning tests: a node whose world matrix a test sets, mesh data
// whose vertices each follow up to two joints, and the skinning of those vertices on
// the processor with the palette a device holds, to compare with where the joints
// carry them.
#pragma once

#include <stdint.h>

#include <vector>

#include "MeshDataImpl.h"
#include "SkeletonImpl.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zscenehelp/NodeBase.h"

namespace RenderablesTest {

// A node offering (kAttrWorldMatrix, 0) on `world`.
class JointNode final : public ZShell::AttributeProviderBase<ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<
                            ZScene::Node, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner>>> {
public:
    explicit JointNode(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}

    ZMath::Matrix4f world = ZMath::Matrix4f::identity;

protected:
    void declareAttributes() override { declareMatrix4fAttribute(&world, ZScene::kAttrWorldMatrix, 0); }
};

// A vertex carried by palette matrix `first` with `firstWeight` and by `second` with
// the rest.
struct SkinnedVertex {
    ZMath::Vec3<float> position;
    uint8_t first = 0;
    uint8_t second = 0;
    float firstWeight = 1.0f;
};

ZUtils::Ptr<ZScene::SkeletonImpl> makeSkeleton(uint32_t joints);
// Mesh data of the skeleton with position, weight (one float) and index fields, one
// triangle per three vertices, and a box around the whole view.
ZUtils::Ptr<ZScene::MeshDataImpl> makeSkinnedMeshData(ZScene::Skeleton* skeleton,
                                                      const std::vector<SkinnedVertex>& vertices);
// The vertices blended with the device's palette (PaletteMatrix up to
// PaletteMatrixCount), then placed by its world matrix.
std::vector<ZMath::Vec3<float>> skinOnDevice(ZDraw::Renderer* device, const std::vector<SkinnedVertex>& vertices);
// A rotation by a quarter turn about z (x to y) followed by a move to `position`.
ZMath::Matrix4f quarterTurnAt(const ZMath::Vec3<float>& position);
ZMath::Matrix4f translation(const ZMath::Vec3<float>& position);
// Each point within 1e-4 of its expected place.
void expectNear(const std::vector<ZMath::Vec3<float>>& actual, const std::vector<ZMath::Vec3<float>>& expected);

} // namespace RenderablesTest
