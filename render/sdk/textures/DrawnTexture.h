// The base of the textures the program draws into (the render textures, the render
// cube texture, the simple render texture and the console render texture): the pixel
// format of their device textures, and their place among the render manager's dynamic
// textures, which they take when first used and leave when they go.
#pragma once

#include <stdint.h>

#include "RenderBufferImpl.h"
#include "TextureSettings.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace ZRender {

// Base is the class's implementation base (it derives from exactly one Texture and
// from ZIO::Persistent).
template <class Base>
class DrawnTexture : public SampledTexture<Base> {
public:
    DrawnTexture(ZUtils::Unknown* outer, const ZUtils::UUID& formatId)
        : SampledTexture<Base>(outer), mFormatId(formatId)
    {
        mManager.create(CRenderManager::kCLSID);
    }
    ~DrawnTexture() override
    {
        if (mListed && mManager)
            mManager->removeDynamicTexture(this);
    }

    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override { return newPixelFormat(mFormatId, out); }

    // Persistent: the device objects are made when the texture is first drawn.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // Keeps the format's class id for the device textures made from now on.
    ZUtils::Result takeFormat(ZImageTools::PixelFormat* format)
    {
        return format ? format->getClassId(mFormatId) : ZUtils::kFailure;
    }
    void markModified() { ZRender::markModified(static_cast<Texture*>(this)); }
    // The pixel format new device textures are made in.
    ZUtils::Ptr<ZImageTools::PixelFormat> deviceFormat() const
    {
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        newPixelFormat(mFormatId, format.put());
        return format;
    }

    // Lists the texture among the manager's dynamic textures, once.
    void listAsDynamic()
    {
        if (mListed || !mManager)
            return;
        mManager->addDynamicTexture(this, &mManagerHandle);
        mListed = true;
    }
    bool listedAsDynamic() const { return mListed; }

    // Stores the shader-writable flag and marks the texture modified; true when it
    // changed, so that the caller drops the device objects made without it.
    bool changeUnorderedAccess(bool on)
    {
        if (on == this->mSettings.unorderedAccess)
            return false;
        this->mSettings.unorderedAccess = on;
        markModified();
        return true;
    }

    // Tells the listeners of the first `count` level buffers that their device surfaces
    // are gone (for the 2D textures, whose getBuffer takes a level).
    void postLevelBuffersChanged(uint32_t count)
    {
        for (uint32_t level = 0; level < count; ++level) {
            ZUtils::Ptr<RenderBuffer> buffer;
            if (ZUtils::succeeded(this->getBuffer(level, buffer.put())))
                postBufferChanged(buffer.get());
        }
    }

    ZUtils::UUID mFormatId;
    ZUtils::Ptr<RenderManager> mManager;

private:
    uint32_t mManagerHandle = 0;
    bool mListed = false;
};

} // namespace ZRender
