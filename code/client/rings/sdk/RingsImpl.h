// The ring class ("HV::CRings"); stored form version 4 (versions 1 to 3 are read).
// The surface and depth-only meshes and the render state blocks are built on the first
// draw and kept until a setting they depend on changes.
#pragma once

#include <stdint.h>

#include "misc/HVRenderHelper.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "rings/RingRocks.h"
#include "rings/Rings.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {
class Mesh;
class IndexedMeshData;
} // namespace ZScene

namespace HV {

class RingsImpl final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<Rings, ZScene::Cloneable, ZIO::Persistent, ZScene::Overlappable,
                                        ZRender::Renderable, ZShell::AttributeProvider, ZShell::AttributeOwner>>> {
public:
    static constexpr uint32_t kVersion = 4;
    static constexpr uint32_t kShaderSlots = 4;
    // The diffuse colour while the viewer sees the lit side of the ring.
    static constexpr float kLitDiffuse[4] = {1.0f, 0.97075f, 0.952f, 1.0f};

    explicit RingsImpl(ZUtils::Unknown* outer);

    // ZScene::Node
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;

    // HV::Rings
    ZUtils::Result setInnerRadius(float radius) override { return setShape(mInnerRadius, radius); }
    float getInnerRadius() override { return mInnerRadius; }
    ZUtils::Result setOuterRadius(float radius) override { return setShape(mOuterRadius, radius); }
    float getOuterRadius() override { return mOuterRadius; }
    ZUtils::Result setDepth(float depth) override { return setShape(mDepth, depth); }
    float getDepth() override { return mDepth; }
    ZUtils::Result setShader(uint32_t slot, ZRender::RawShader* shader) override;
    ZUtils::Result getShader(uint32_t slot, ZRender::RawShader** out) override;
    ZUtils::Result setStar(Star* star) override { return setHeld(mStar, star); }
    ZUtils::Result getStar(Star** out) override { return ZUtils::handOutOrFail(mStar, out); }
    ZUtils::Result setPlanet(Planet* planet) override { return setHeld(mPlanet, planet); }
    ZUtils::Result getPlanet(Planet** out) override { return ZUtils::handOutOrFail(mPlanet, out); }
    ZUtils::Result setBackScatteredBrightness(float brightness) override
    {
        return setStored(mBackScattered, brightness);
    }
    float getBackScatteredBrightness() override { return mBackScattered; }
    ZUtils::Result setForwardScatteredBrightness(float brightness) override
    {
        return setStored(mForwardScattered, brightness);
    }
    float getForwardScatteredBrightness() override { return mForwardScattered; }
    ZUtils::Result setRocks(RingRocks* rocks) override { return setHeld(mRocks, rocks); }
    ZUtils::Result getRocks(RingRocks** out) override { return ZUtils::handOut(mRocks, out); }

    // ZScene::Overlappable, handed to the surface node.
    ZUtils::Result trackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result untrackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result setOverlaps(bool overlaps) override;
    bool getOverlaps() override;

    // ZRender::Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // ZShell::AttributeOwner: colours and brightness drop the state blocks, the radii
    // and the depth the meshes.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // ZIO::Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRings::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // What the tests look at.
    ZScene::Mesh* surfaceNode() const { return mSurface.get(); }
    ZScene::Mesh* depthNode() const { return mDepthSurface.get(); }
    ZRender::StateBlock* ringStates() const { return mRingStates.get(); }
    ZRender::StateBlock* rockStates() const { return mRockStates.get(); }
    ZRender::StateBlock* depthStates() const { return mDepthStates.get(); }
    const ZMath::Vec4f& diffuseColor() const { return mDiffuse; }
    float litSide() const { return mLitSide; }
    float starSide() const { return mStarSide; }

protected:
    void declareAttributes() override;

private:
    void modified();
    // Takes a value unlike the field's and marks the ring modified; kSuccess.
    ZUtils::Result setStored(float& field, float value);
    // As setStored, for a value the meshes are made from: the surface and depth nodes
    // are released first.
    ZUtils::Result setShape(float& field, float value);
    // Holds an object other than the one held and marks the ring modified; kSuccess.
    template <class T>
    ZUtils::Result setHeld(ZUtils::Ptr<T>& field, T* object)
    {
        if (object != field.get()) {
            field = object;
            modified();
        }
        return ZUtils::kSuccess;
    }
    // Releases the surface and depth nodes.
    void dropGeometry();
    // Releases the ring and rock state blocks; the rock field's block is cleared.
    void dropStates();
    // The box around the ring: (-outer, -depth/2, -outer) to (outer, depth/2, outer).
    ZMath::Box3f ringBox() const;
    bool validSettings() const { return mOuterRadius > mInnerRadius && mDepth != 0.0f; }
    // The annulus drawn with `shader` (kFalse without one).
    ZUtils::Result buildRingMesh(ZRender::RawShader* shader, ZScene::IndexedMeshData** out);
    // A mesh node drawing `mesh`, bound to the ring's parent and activated.
    ZUtils::Result makeMeshNode(ZScene::IndexedMeshData* mesh, ZUtils::Ptr<ZScene::Mesh>& node);
    ZUtils::Result buildSurface();
    ZUtils::Result buildDepthSurface();
    ZUtils::Result buildStateBlocks();
    ZUtils::Result refillParameters();
    ZUtils::Result testLightingSide(ZDraw::Renderer* device);

    float mInnerRadius = 0.0f;
    float mOuterRadius = 0.0f;
    float mDepth = 0.0f;
    ZUtils::Ptr<ZRender::RawShader> mShaders[kShaderSlots];
    ZMath::Vec4f mDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
    ZMath::Vec4f mAmbient{0.4f, 0.4f, 0.4f, 1.0f};
    ZUtils::Ptr<Star> mStar;
    ZUtils::Ptr<Planet> mPlanet;
    float mBackScattered = 1.0f;
    float mForwardScattered = 1.0f;
    float mElapsed = 0.0f;
    float mStarSide = 0.0f;
    float mLitSide = 0.0f;
    ZUtils::Ptr<RingRocks> mRocks;
    ZUtils::Ptr<ZRender::StateBlock> mRingStates;
    ZUtils::Ptr<ZRender::StateBlock> mRockStates;
    ZUtils::Ptr<ZScene::Mesh> mSurface;
    ZUtils::Ptr<ZScene::Mesh> mDepthSurface;
    ZUtils::Ptr<ZRender::StateBlock> mDepthStates;
    bool mParametersDirty = true;
    bool mSideTestDue = true;
    ZUtils::Ptr<HVRenderHelper> mRenderHelper;
};

} // namespace HV
