// The star field ("HV::CStarField"): the catalogue's twelve point batches and the
// sprites of the far star nodes.
#pragma once

#include <stdint.h>

#include <map>

#include "SkyPlacement.h"
#include "StarBatch.h"
#include "stars/StarField.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/Texture.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class StarFieldImpl final
    : public ZScene::ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<StarField, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent>> {
public:
    explicit StarFieldImpl(ZUtils::Unknown* outer);

    ZUtils::Result setContainer(ZScene::Container* container) override;
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    void activate() override {}

    ZUtils::Result setStarFieldData(StarFieldData* catalogue) override;
    void addStar(Star* star) override;
    void removeStar(Star* star) override;
    void setDiffuseMap(ZRender::Texture* texture) override;
    void getDiffuseMap(ZRender::Texture** out) override;
    void setStarBrightness(float brightness) override;
    float getStarBrightness() override { return mStarBrightness; }
    void setMaxLuminance(float luminance) override;
    float getMaxLuminance() override { return mMaxLuminance; }
    ZUtils::Result setBatchLevel(int32_t level) override;
    int32_t getBatchLevel() override { return mBatchLevel; }
    ZUtils::Result getSphereModel(ZDraw::Renderer* device, ZDraw::Model** out) override;
    float getLuminanceFactor() override { return mLuminanceFactor; }

    // Queues the field once per phase of the infinite shader, in the main profile only.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // The whole sky: the batches the level and the view call for, then the sprites.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    static constexpr uint32_t kVersion = 3;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CStarField::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Takes the batch level from the registry.
    ZUtils::Result onLoaded() override;

    // What the tests and the drawing read: batch `cone` of the infinite or the inverse
    // group.
    const StarBatch& batch(bool inverse, uint32_t cone) const
    {
        return inverse ? mInverseBatches[cone] : mInfiniteBatches[cone];
    }
    // Builds the device models of the batches (while they need it) and of the far
    // stars' sprites; false when one is still missing.
    bool buildDeviceModels(ZDraw::Renderer* device);
    bool hasSprite(Star* star) const;

private:
    bool buildBatchModels(ZDraw::Renderer* device);
    // Draws the batches whose cone the view cone meets (every one with `all`).
    void drawBatches(StarBatch* batches, ZDraw::Shader* shader, const ZMath::Matrix4f& worldView, float viewHalfAngle,
                     bool all);
    void drawSprites(ZDraw::Renderer* device, ZDraw::Shader* shader);
    bool buildSpriteModels(ZDraw::Renderer* device);

    float mStarBrightness = 20.0f;
    float mMaxLuminance = 100.0f;
    float mLuminanceFactor = 7.0000002e-05f;
    ZUtils::Ptr<ZRender::Texture> mDiffuseMap;
    ZUtils::Ptr<ZRender::ShaderClass> mInfiniteShader;
    ZUtils::Ptr<ZRender::ShaderClass> mInverseShader;
    std::map<Star*, ZUtils::Ptr<ZDraw::Model>> mFarStars;
    int32_t mBatchLevel = 2;
    StarBatch mInfiniteBatches[kConeCount];
    StarBatch mInverseBatches[kConeCount];
    bool mBatchesNeedBuild = true;
    bool mSpritesNeedBuild = true;
    ZUtils::Ptr<ZDraw::Model> mSphereModel;
};

} // namespace HV
