// A mip-map texture whose loading a test steers, for the tests of the texture manager
// and of what asks it for memory.
#pragma once

#include <stdint.h>

#include <vector>

#include "TextureStub.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace RenderTest {

// A mip-map texture whose loading the test steers: setBaseLevel answers `baseResult`
// and, with `completeAtOnce`, the texture has loaded the level when it returns.
class SteeredTexture final : public MipMapTextureStub {
public:
    SteeredTexture(uint32_t size, uint32_t levels, uint32_t loaded, uint32_t priority = 0)
        : width(size), levelCount(levels), firstLoad(levels - 1), loadedLevel(loaded), priority(priority)
    {}

    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override
    {
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        *out = rgba.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result recreate(ZRender::RenderContext*) override
    {
        ++recreated;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getExtent(uint32_t& w, uint32_t& h) override
    {
        w = h = width;
        return ZUtils::kSuccess;
    }
    uint32_t getLevelCount() override { return levelCount; }
    ZUtils::Result getLevel(uint32_t, ZIO::MediaObject**) override { return ZUtils::kFailure; }
    uint32_t getFirstLoadLevel() override { return firstLoad; }
    uint32_t getMinLevel() override { return minLevel; }
    uint32_t getPriority() override { return priority; }
    ZUtils::Result setBaseLevel(uint32_t level) override
    {
        asked.push_back(level);
        if (ZUtils::succeeded(baseResult) && completeAtOnce)
            loadedLevel = level;
        return baseResult;
    }
    uint32_t getLoadedLevel() override { return loadedLevel; }

    uint32_t width;
    uint32_t levelCount;
    uint32_t firstLoad;
    uint32_t minLevel = 0;
    uint32_t loadedLevel;
    uint32_t priority;
    ZUtils::Result baseResult = ZUtils::kSuccess;
    bool completeAtOnce = true;
    std::vector<uint32_t> asked;
    int recreated = 0;
};

} // namespace RenderTest
