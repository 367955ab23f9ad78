/*
 * Backs the null device's render targets, samplers, lights and light lists with plain bookkeeping,
 * and moves state values between a storage and a device. Getters clear or overwrite their out
 * pointer, so a failed one hands out null. Where only the driver's own objects will do, an
 * incoming interface is tested for a null identity before it is kept. The buffers of a render
 * target share one extent, which the first attached buffer fixes.
 */
#include "NullResources.h"

#include <algorithm>

namespace ZDraw {

ZUtils::Ptr<NullBuffer>* NullRenderTarget::point(uint32_t kind, uint32_t index)
{
    // The check comes before the indexing, so mColor is reached only with an index from 0 to 15;
    // colour 16 or depth 1 ends here.
    if (ZUtils::failed(checkAttachmentPoint(kind, index, kColorAttachments)))
        return nullptr;
    return kind == kAttachColor ? &mColor[index] : &mDepth;
}

ZUtils::Result NullRenderTarget::attach(uint32_t kind, uint32_t index, Buffer* buffer)
{
    ZUtils::Ptr<NullBuffer>* slot = point(kind, index);
    if (slot == nullptr) {
        return ZUtils::kInvalidData;
    }
    // A null or foreign buffer is refused: the target holds only this driver's buffers.
    ZUtils::Ptr<NullBuffer> own = ownObject<NullBuffer, NullBufferIdentity>(buffer);
    if (!own) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "RenderTarget::attach called with a foreign or null buffer",
                                  drawLogCategory());
    }
    uint32_t width = 0;
    uint32_t height = 0;
    own->getExtent(width, height);
    // Checked before the slot is touched, so a refused buffer leaves the earlier attachment in
    // place. After a 64 x 32 buffer, a 16 x 16 one fails and the extent stays as it was.
    if (ZUtils::Result r = mExtent.checkExtent(width, height); ZUtils::failed(r))
        return r;
    if (!mExtent.extentKnown())
        mExtent.setExtent(width, height);
    *slot = std::move(own);
    return ZUtils::kSuccess;
}

ZUtils::Result NullRenderTarget::getAttachment(uint32_t kind, uint32_t index, Buffer** buffer)
{
    *buffer = nullptr;
    ZUtils::Ptr<NullBuffer>* slot = point(kind, index);
    if (slot == nullptr) {
        return ZUtils::kInvalidData;
    }
    // A valid point with nothing attached gives kFailure, a point that does not exist
    // kInvalidData.
    if (!*slot) {
        return ZUtils::kFailure;
    }
    *buffer = ZUtils::Ptr<Buffer>(slot->get()).detach();
    return ZUtils::kSuccess;
}

// A foreign texture leaves the sampler without texture.
ZUtils::Result NullSampler::setTexture(TextureBase* texture)
{
    mTexture = nullptr;
    void* identity = nullptr;
    if (texture != nullptr && ZUtils::succeeded(texture->queryInterface(kNullTextureIdentity, &identity))) {
        // The query is only a test, so the reference it handed out is given back at once.
        static_cast<ZUtils::Unknown*>(identity)->release();
        mTexture = texture;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NullSampler::getTexture(TextureBase** texture)
{
    *texture = ZUtils::Ptr<TextureBase>(mTexture).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result NullLight::asLightList(LightList** list)
{
    *list = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result NullLightList::getLight(uint32_t index, Light** light)
{
    *light = nullptr;
    if (index >= mLights.size()) {
        return ZUtils::kFailure;
    }
    *light = ZUtils::Ptr<Light>(mLights[index]).detach();
    return ZUtils::kSuccess;
}

// A light added twice is listed twice; null is refused, so each entry points to a light.
ZUtils::Result NullLightList::addLight(Light* light)
{
    if (light == nullptr) {
        return ZUtils::kInvalidData;
    }
    mLights.emplace_back(light);
    return ZUtils::kSuccess;
}

// Matches by pointer and drops the first entry found, so a light added twice stays listed once.
// Later lights move down one index.
bool NullLightList::removeLight(Light* light)
{
    auto found = std::find_if(mLights.begin(), mLights.end(),
                              [light](const ZUtils::Ptr<Light>& listed) { return listed.get() == light; });
    if (found == mLights.end()) {
        return false;
    }
    mLights.erase(found);
    return true;
}

ZUtils::Result NullLightList::removeAllLights()
{
    mLights.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result applyStates(StateStorage& states, Renderer& device)
{
    return states.forEach([&](const StateKey& key, auto& value) { return device.setState(key.id, key.index, value); });
}

ZUtils::Result captureStates(StateStorage& states, Renderer& device)
{
    return states.forEach([&](const StateKey& key, auto& value) { return device.getState(key.id, key.index, value); });
}

} // namespace ZDraw
