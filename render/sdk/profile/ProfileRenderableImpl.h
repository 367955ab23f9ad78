// The profile renderable (class "ZRender::CProfileRenderable"): one frame step of a
// shader profile. Stored as version 7.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"

namespace ZRender {

// One configurable step of a frame. The setters record what to do and flag the object as modified;
// scheduleRender decides whether the step takes part, and render then carries out whatever fields
// are set, in a fixed order, with null or zero meaning that part is skipped. The fields down to
// mSubProjection make up the stored form that persist codes. The last three members are working
// objects, built when first needed and never stored.
class ProfileRenderableImpl final : public ZUtils::ImplementAggregatable<ProfileRenderable, ZIO::Persistent> {
public:
    // The highest form that persist accepts. A new stored field needs this raised and a matching
    // version test in persist, so that older forms still load.
    static constexpr uint32_t kVersion = 7;

    explicit ProfileRenderableImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                  ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile, uint32_t phase,
                          ZUtils::Unknown* extra) override;

    // The assignment is evaluated as the argument, so the field already holds its new value when
    // changed marks the object. The other setters written this way rely on the same order.
    ZUtils::Result setPhase(uint32_t phase) override { return changed(mPhase = phase); }
    uint32_t getPhase() override { return mPhase; }
    ZUtils::Result setFilter(ShaderFilter* filter) override { return store(mFilter, filter); }
    ZUtils::Result getFilter(ShaderFilter** out) override { return give(mFilter, out); }
    ZUtils::Result setSetBlock(StateBlock* block) override { return store(mSetBlock, block); }
    ZUtils::Result getSetBlock(StateBlock** out) override { return give(mSetBlock, out); }
    ZUtils::Result setSaveBlock(StateBlock* block) override { return store(mSaveBlock, block); }
    ZUtils::Result getSaveBlock(StateBlock** out) override { return give(mSaveBlock, out); }
    ZUtils::Result setRestoreBlock(StateBlock* block) override { return store(mRestoreBlock, block); }
    ZUtils::Result getRestoreBlock(StateBlock** out) override { return give(mRestoreBlock, out); }
    ZUtils::Result setAddOverrideBlock(StateBlock* block) override { return store(mAddOverrideBlock, block); }
    ZUtils::Result getAddOverrideBlock(StateBlock** out) override { return give(mAddOverrideBlock, out); }
    ZUtils::Result setRmOverrideBlock(StateBlock* block) override { return store(mRmOverrideBlock, block); }
    ZUtils::Result getRmOverrideBlock(StateBlock** out) override { return give(mRmOverrideBlock, out); }
    ZUtils::Result setClearMask(uint32_t mask) override { return changed(mClearMask = mask); }
    uint32_t getClearMask() override { return mClearMask; }
    ZUtils::Result setSaveRenderTarget(bool on) override { return changed(mSaveRenderTarget = on); }
    bool getSaveRenderTarget() override { return mSaveRenderTarget; }
    ZUtils::Result setRestoreRenderTarget(bool on) override { return changed(mRestoreRenderTarget = on); }
    bool getRestoreRenderTarget() override { return mRestoreRenderTarget; }
    ZUtils::Result setTarget(RenderTarget* target) override { return store(mTarget, target); }
    ZUtils::Result getTarget(RenderTarget** out) override { return give(mTarget, out); }
    ZUtils::Result setQuad(Shader* shader, const QuadBox& source, const QuadBox& destination) override;
    ZUtils::Result getQuad(Shader** shader, QuadBox& source, QuadBox& destination) override;
    ZUtils::Result setSwapTexture(RenderTexture* texture) override;
    ZUtils::Result getSwapTextures(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getSwapTexture(RenderTexture** out) override;
    ZUtils::Result setTexture(uint32_t entry, Texture* texture) override;
    ZUtils::Result getTexture(uint32_t& entry, Texture** out) override;
    ZUtils::Result setActive(bool on) override;
    bool isActive() override { return mActive; }
    ZUtils::Result setSubRender(RenderTarget* target, ShaderProfile* profile, uint32_t viewState,
                                uint32_t projectionState) override;
    ZUtils::Result getSubRender(RenderTarget** target, ShaderProfile** profile, uint32_t& viewState,
                                uint32_t& projectionState) override;
    ZUtils::Result invalidate() override;
    ZUtils::Result addSwapTexture(RenderTexture* texture) override;
    ZUtils::Result removeSwapTexture(RenderTexture* texture) override;
    ZUtils::Result setComputeShader(Shader* shader, uint32_t x, uint32_t y, uint32_t z) override;
    ZUtils::Result getComputeShader(Shader** shader, uint32_t& x, uint32_t& y, uint32_t& z) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CProfileRenderable::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing needs rebuilding after a load, as the device objects are made on the first render
    // that uses them.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Takes the result of an assignment merely so that a setter fits on one line; the value itself
    // is not looked at. It does not compare old and new, so setting an equal value also marks the
    // object.
    template <class T>
    ZUtils::Result changed(const T&)
    {
        markChanged();
        return ZUtils::kSuccess;
    }
    // Counterpart of changed for object fields: the smart pointer holds its own reference, and
    // null empties the field.
    template <class I>
    ZUtils::Result store(ZUtils::Ptr<I>& field, I* value)
    {
        field = value;
        markChanged();
        return ZUtils::kSuccess;
    }
    // Copies the smart pointer and detaches the copy, which leaves the caller with a reference of
    // its own to release. An empty field yields null, still with kSuccess, so callers must test
    // the pointer and not the result. The out pointer itself must not be null.
    template <class I>
    static ZUtils::Result give(const ZUtils::Ptr<I>& field, I** out)
    {
        *out = ZUtils::Ptr<I>(field).detach();
        return ZUtils::kSuccess;
    }
    void markChanged();

    ZUtils::Result buildQuadModel(ZDraw::Renderer* device);
    void drawQuad(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile);
    void runCompute(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile);
    void renderSubScene(RenderContext* context, ZDraw::Renderer* device);

    uint32_t mPhase = 0;
    // Null lets the step run under any profile.
    ZUtils::Ptr<ShaderFilter> mFilter;
    ZUtils::Ptr<StateBlock> mSetBlock;
    ZUtils::Ptr<StateBlock> mSaveBlock;
    ZUtils::Ptr<StateBlock> mRestoreBlock;
    ZUtils::Ptr<StateBlock> mAddOverrideBlock;
    ZUtils::Ptr<StateBlock> mRmOverrideBlock;
    // Zero means no clear at all.
    uint32_t mClearMask = 0;
    bool mSaveRenderTarget = false;
    bool mRestoreRenderTarget = false;
    // On by default, which is also what forms older than version 4 get in a new object, as they do
    // not store it.
    bool mActive = true;
    // Null keeps the target that is current when render reaches this step.
    ZUtils::Ptr<RenderTarget> mTarget;
    ZUtils::Ptr<Shader> mQuadShader;
    QuadBox mQuadSource;
    QuadBox mQuadDestination;
    // May hold null entries and duplicates, and render flips them in list order.
    std::vector<ZUtils::Ptr<RenderTexture>> mSwapTextures;
    ZUtils::Ptr<Texture> mTexture;
    uint32_t mTextureEntry = 0;
    ZUtils::Ptr<Shader> mComputeShader;
    // Given to the compute model at the moment it is created.
    uint32_t mThreadCounts[3] = {0, 0, 0};
    ZUtils::Ptr<ShaderProfile> mSubProfile;
    // The device states that supply the sub-scene's matrices. Naming the regular view or
    // projection state means that the outer matrix is used unchanged.
    uint32_t mSubView = 0;
    uint32_t mSubProjection = 0;

    // Dropped by drawQuad when its device resource is lost, and then rebuilt. The boxes are not
    // baked into it, so setQuad need not reset it.
    ZUtils::Ptr<ZDraw::Model> mQuadModel;
    ZUtils::Ptr<ZDraw::ComputeModel> mComputeModel;
    // Kept between frames, while its settings and profile are refreshed on each sub-render.
    ZUtils::Ptr<RenderContext> mSubContext;
};

} // namespace ZRender
