// The scene context (class "ZScene::CSceneContext"): stored with its references to the
// render node, the update nodes, the shader profile and the simulation centres.
#pragma once

#include <vector>

#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zscene/SceneContext.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneContextImpl final : public ZUtils::ImplementAggregatable<SceneContext, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 3;

    explicit SceneContextImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    bool isNearPoint(const ZMath::Vec3<float>& point, float distance) override;
    bool isNearBox(const ZMath::Box3f& box, float distance) override;
    ZUtils::Result addSimulationCenter(ZUtils::Unknown* object) override;
    ZUtils::Result removeSimulationCenter(ZUtils::Unknown* object) override;
    ZUtils::Result getSimulationCenters(ZUtils::UnknownCollector** out) override;
    ZUtils::Result clearSimulationCenters() override;
    ZUtils::Result setExtent(float width, float height) override;
    ZUtils::Result getExtent(float& width, float& height) override;
    ZUtils::Result addUpdateNode(Node* node) override;
    ZUtils::Result removeUpdateNode(Node* node) override;
    ZUtils::Result getUpdateNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getLoadedUpdateNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result setRenderNode(Node* node) override;
    ZUtils::Result getRenderNode(Node** out) override;
    ZUtils::Result getRenderNodeAsync(Node** out, ZUtils::WorkItem** loader) override;
    ZUtils::Result getRenderNodeId(uint32_t* oid, ZUtils::UUID* databaseId) override;
    ZUtils::Result setProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result getProfile(ZRender::ShaderProfile** out) override;
    ZUtils::Result getProfileAsync(ZRender::ShaderProfile** out, ZUtils::WorkItem** loader) override;
    ZUtils::Result getProfileId(uint32_t* oid, ZUtils::UUID* databaseId) override;
    bool isValid() override;
    ZUtils::Result setHelper(SceneHelper* helper) override;
    ZUtils::Result getHelper(SceneHelper** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    void changed();
    // The world positions of the centres that can be had (matrices looked up once).
    std::vector<ZMath::Vec3<float>> centrePositions();
    ZUtils::Result collectResolved(const std::vector<ObjectRef>& references, bool loadedOnly,
                                   ZUtils::UnknownCollector** out);

    float mWidth = 640.0f;
    float mHeight = 480.0f;
    ObjectRef mRenderNode;
    std::vector<ObjectRef> mUpdateNodes;
    ObjectRef mProfile;
    // The profile read from a version 2 stream, until onLoaded.
    ZUtils::Ptr<ZUtils::Unknown> mReadProfile;
    std::vector<ObjectRef> mCentres;
    ZUtils::Ptr<SceneHelper> mHelper;
    // One per centre once looked up; null for a centre without the attribute.
    std::vector<const ZMath::Matrix4f*> mCentreMatrices;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mCentreObjects;
};

} // namespace ZScene
