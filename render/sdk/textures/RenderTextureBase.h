// The base of the textures over the RenderTexture interface (the render texture and
// the console render texture): their stored extent, their level count and their level
// buffers, which they make per level, hand out by level and let go of when they go.
#pragma once

#include <stdint.h>

#include <vector>

#include "DrawnTexture.h"
#include "LevelBuffers.h"
#include "RenderBufferImpl.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Texture.h"
#include "zstore/Ref.h"

namespace ZRender {

// Base is the class's implementation base (over RenderTexture or an interface derived
// from it).
template <class Base>
class RenderTextureBase : public DrawnTexture<Base> {
public:
    RenderTextureBase(ZUtils::Unknown* outer, const ZUtils::UUID& formatId, const TextureExtent& extent)
        : DrawnTexture<Base>(outer, formatId), mExtent(extent)
    {}
    ~RenderTextureBase() override { unbindLevelBuffers<RenderTextureBufferImpl>(mBuffers, this); }

    ZUtils::Result getExtent(int32_t& width, int32_t& height) override
    {
        mExtent.getOwn(width, height);
        return ZUtils::kSuccess;
    }
    float getExtentScale() override { return mExtent.scale; }
    uint32_t getScaleOptions() override { return mExtent.options; }

    ZUtils::Result setLevels(uint32_t levels) override
    {
        if (levels == mLevels)
            return ZUtils::kSuccess;
        // The count changes after the release, which tells the old level buffers.
        ZUtils::Result result = remakeLevelBuffers(levels);
        mLevels = levels;
        return result;
    }
    uint32_t getLevels() override { return mLevels; }
    ZUtils::Result getBuffer(uint32_t level, RenderBuffer** out) override
    {
        *out = nullptr;
        if (level >= mLevels || level >= mBuffers.size())
            return ZUtils::kFailure;
        return levelRenderBuffer<RenderTextureBufferImpl>(mBuffers[level], static_cast<RenderTexture*>(this), out);
    }

    // One device texture is drawn into and sampled, unless the class has a back one
    // to flip to the front.
    ZUtils::Result setDoubleBuffered(bool) override { return ZUtils::kFailure; }
    bool isDoubleBuffered() override { return false; }
    ZUtils::Result flip(RenderContext*) override { return ZUtils::kFailure; }

protected:
    // Drops the device objects and replaces the level buffers by `levels` new ones;
    // marks the texture modified when they are made.
    ZUtils::Result remakeLevelBuffers(uint32_t levels)
    {
        this->releaseDrawObjects();
        unbindLevelBuffers<RenderTextureBufferImpl>(mBuffers, this);
        ZUtils::Result result = makeLevelBuffers<RenderTextureBufferImpl>(
            static_cast<RenderTexture*>(this), CRenderTextureBuffer::kCLSID, levels, mBuffers);
        if (ZUtils::failed(result))
            return result;
        this->markModified();
        return ZUtils::kSuccess;
    }

    TextureExtent mExtent;
    uint32_t mLevels = 0;
    std::vector<ZStore::Ref<RenderTextureBuffer>> mBuffers;
};

} // namespace ZRender
