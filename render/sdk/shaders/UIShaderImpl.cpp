// What is where: settings; the two device blocks; drawing; the stored form.
#include "UIShaderImpl.h"

#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderManager.h"

namespace ZRender {

namespace {

// Draws through another shader class under a fixed set of two-dimensional device states and puts
// the device back afterwards. The texture, mode and depth-test setters store a value and raise
// mDirty; the next getPhases or beginPhase goes through makeBlocks, which rebuilds the two state
// blocks from the settings. captureAndApply then reads the device into mSaveBlock before
// mApplyBlock changes it, and the wrapped class runs under the new states. getPhases restores the
// device itself, while states put on by beginPhase stay until endPhase, so those two calls belong
// together.
constexpr uint32_t kModeAlphaBlend = 1;
constexpr uint32_t kModeAdditive = 2;
constexpr uint32_t kModeAlphaTest = 3;
constexpr int32_t kCombineReplace = 0;

} // namespace

UIShaderImpl::UIShaderImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer), mSortKey(nextShaderSortKey()) {}

void UIShaderImpl::changed()
{
    markModified(static_cast<UIShader*>(this));
}

uint32_t UIShaderImpl::getSortKey()
{
    return instanceSortKey(mClass.get(), mSortKey);
}

ZUtils::Result UIShaderImpl::setShaderClass(ShaderClass* shaderClass)
{
    mClass = shaderClass;
    changed();
    return ZUtils::kSuccess;
}

// The temporary Ptr holds a reference of its own and detach passes it to the caller, who has to
// release it. Null goes out when no class is set.
ZUtils::Result UIShaderImpl::getShaderClass(ShaderClass** out)
{
    *out = ZUtils::Ptr<ShaderClass>(mClass).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::setTexture(Texture* texture)
{
    mTexture = texture;
    mDirty = true;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::getTexture(Texture** out)
{
    *out = ZUtils::Ptr<Texture>(mTexture).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::setMode(uint32_t mode)
{
    mMode = mode;
    mDirty = true;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::setDepthTest(bool on)
{
    mDepthTest = on;
    mDirty = true;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::makeBlocks(ZDraw::Renderer* device)
{
    // The draw shader goes together with the blocks because its sampler is bound only when it is
    // rebuilt. A new texture would otherwise never reach a draw shader that already exists.
    if (mDirty) {
        mApplyBlock = nullptr;
        mSaveBlock = nullptr;
        mDrawShader = nullptr;
        mDirty = false;
    }
    if (mApplyBlock && mSaveBlock)
        return ZUtils::kSuccess;
    mApplyBlock = nullptr;
    mSaveBlock = nullptr;
    ZUtils::Result result = device->createStateBlock(mApplyBlock.put());
    if (ZUtils::succeeded(result))
        result = device->createStateBlock(mSaveBlock.put());
    // Both blocks are kept or neither is, so the early return above can't leave half a pair in use
    // and the next call starts afresh.
    if (ZUtils::failed(result)) {
        mApplyBlock = nullptr;
        mSaveBlock = nullptr;
        return result;
    }
    ZDraw::StateBlock* apply = mApplyBlock.get();
    // The values written to the save block only make it hold those states. capture replaces them
    // with the device's own values before the block is applied.
    ZDraw::StateBlock* save = mSaveBlock.get();
    // A mode other than the three named ones, such as the initial 0, adds no alpha-test or
    // blending states; the blocks then hold just the states common to all modes.
    if (mMode == kModeAlphaTest) {
        apply->setState(ZDraw::StateAlphaTest, 0, true);
        save->setState(ZDraw::StateAlphaTest, 0, false);
        apply->setState(ZDraw::StateAlphaReference, 0, 0.5f);
        apply->setState(ZDraw::StateAlphaFunction, 0, int32_t{1});
    } else if (mMode == kModeAlphaBlend || mMode == kModeAdditive) {
        apply->setState(ZDraw::StateBlending, 0, true);
        save->setState(ZDraw::StateBlending, 0, false);
        // Additive uses one for both factors, so 0.4 drawn over 0.5 gives 0.9. Alpha blending
        // weights by source alpha: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
        const bool additive = mMode == kModeAdditive;
        apply->setState(ZDraw::StateSourceBlendFactor, 0,
                        int32_t{additive ? ZDraw::kBlendOne : ZDraw::kBlendSourceAlpha});
        apply->setState(ZDraw::StateDestinationBlendFactor, 0,
                        int32_t{additive ? ZDraw::kBlendOne : ZDraw::kBlendOneMinusSourceAlpha});
    }
    apply->setState(ZDraw::StateDepthWrite, 0, false);
    save->setState(ZDraw::StateDepthWrite, 0, false);
    apply->setState(ZDraw::StateDepthTest, 0, mDepthTest);
    save->setState(ZDraw::StateDepthTest, 0, false);
    apply->setState(ZDraw::StateAlphaCombine, 0, kCombineModulate);
    save->setState(ZDraw::StateAlphaCombine, 0, kCombineReplace);
    apply->setState(ZDraw::StateColorCombine, 0, kCombineModulate);
    save->setState(ZDraw::StateColorCombine, 0, kCombineReplace);
    apply->setState(ZDraw::StateLighting, 0, false);
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::captureAndApply()
{
    // The capture has to come first. After the apply it would record this shader's states, and
    // restoring would change nothing.
    ZUtils::Result result = mSaveBlock->capture();
    return ZUtils::failed(result) ? result : mApplyBlock->apply();
}

ZUtils::Result UIShaderImpl::getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                       ZUtils::UInt32Collector** collector)
{
    if (!mClass || !device)
        return ZUtils::kFailure;
    ZUtils::Result result = makeBlocks(device);
    if (ZUtils::succeeded(result))
        result = captureAndApply();
    if (ZUtils::failed(result))
        return result;
    result = mClass->getPhases(context, device, extra, collector);
    // The states are put back whether or not the class succeeded, since asking for phases must not
    // alter the device. The class's result is kept and returned after that.
    mSaveBlock->apply();
    return result;
}

ZUtils::Result UIShaderImpl::beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                        uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState,
                                        bool& rebuilt)
{
    rebuilt = false;
    if (!mClass || !device)
        return ZUtils::kFailure;
    ZUtils::Result result = makeBlocks(device);
    if (ZUtils::failed(result))
        return result;
    // A dynamic texture is updated before the capture, so the save block records the device as the
    // update leaves it.
    ZUtils::Ptr<DynamicTexture> dynamic;
    if (mTexture && ZUtils::succeeded(dynamic.query(mTexture.get())))
        dynamic->update(context, device);
    result = captureAndApply();
    if (ZUtils::failed(result))
        return result;
    result = beginClassPhase(mClass.get(), context, device, extra, phase, mDrawShader, phaseState, rebuilt);
    // kFalse is passed on unchanged, with neither the sampler nor the caller's draw shader
    // touched.
    if (ZUtils::failed(result) || result == ZUtils::kFalse)
        return result;
    // The sampler needs binding only on a rebuilt draw shader. The flag is then cleared, so the
    // caller is not told of a rebuild that has been dealt with here.
    if (rebuilt) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        if (mTexture)
            mTexture->getDrawTexture(device, context, sampler.put());
        if (mDrawShader && mTexture)
            mDrawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, sampler.get());
        rebuilt = false;
    }
    if (result != ZUtils::kSuccess)
        return result;
    if (drawShader)
        replaceDrawShader(drawShader, mDrawShader.get());
    return ZUtils::kSuccess;
}

ZUtils::Result UIShaderImpl::endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                      uint32_t phase, ZUtils::Unknown* phaseState)
{
    // Without a class beginPhase fails before it captures anything, so there is nothing to
    // restore.
    if (!mClass)
        return ZUtils::kSuccess;
    if (mSaveBlock)
        mSaveBlock->apply();
    return mClass->endPhase(context, device, extra, phase, phaseState);
}

ZUtils::Result UIShaderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codeObjectField(codec, "sclass", mClass, 1);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("mode", &mMode);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("depthTest", &mDepthTest);
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "texture", mTexture, 4);
    // Set even when a read fails partway, because mode or depthTest may already have changed by
    // then.
    if (codec->isReading())
        mDirty = true;
    return result;
}

ZUtils::Result UIShaderImpl::onLoaded()
{
    CRenderManager manager;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (manager)
        manager->getRenderer(device.put());
    if (!device)
        return ZUtils::kSuccess;
    if (mTexture) {
        // The sampler itself is dropped at the end of this scope; the call is made for the work
        // getDrawTexture does. It runs with no render context, and mDirty makes the next
        // makeBlocks start again.
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        mTexture->getDrawTexture(device.get(), nullptr, sampler.put());
        mDirty = true;
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
