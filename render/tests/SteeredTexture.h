// A mip-map texture whose loading a test steers, for the tests of the texture manager
// and of what asks it for memory.
#pragma once

#include <stdint.h>

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace RenderTest {

// A mip-map texture whose loading the test steers: setBaseLevel answers `baseResult`
// and, with `completeAtOnce`, the texture has loaded the level when it returns.
class SteeredTexture final : public ZUtils::Implement<ZRender::MipMapTexture> {
public:
    SteeredTexture(uint32_t size, uint32_t levels, uint32_t loaded, uint32_t priority = 0)
        : width(size), levelCount(levels), firstLoad(levels - 1), loadedLevel(loaded), priority(priority)
    {}

    ZUtils::Result setFilter(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result getFilter(uint32_t&, uint32_t&) override { return ZUtils::kSuccess; }
    ZUtils::Result setAnisotropy(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getAnisotropy() override { return 1; }
    ZUtils::Result setWrap(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result getWrap(uint32_t&, uint32_t&) override { return ZUtils::kSuccess; }
    ZUtils::Result setBorderColor(const ZDraw::Vec4f&) override { return ZUtils::kSuccess; }
    ZUtils::Result getBorderColor(ZDraw::Vec4f&) override { return ZUtils::kSuccess; }
    ZUtils::Result getDrawTexture(ZDraw::Renderer*, ZRender::RenderContext*, ZDraw::Sampler**) override
    {
        return ZUtils::kFailure;
    }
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
    ZUtils::Result setUnorderedAccess(bool) override { return ZUtils::kSuccess; }
    bool getUnorderedAccess() override { return false; }
    ZUtils::Result getExtent(uint32_t& w, uint32_t& h) override
    {
        w = h = width;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLevelCount(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getLevelCount() override { return levelCount; }
    ZUtils::Result setLevel(uint32_t, ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getLevel(uint32_t, ZIO::MediaObject**) override { return ZUtils::kFailure; }
    ZUtils::Result setFirstLoad(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getFirstLoad() override { return firstLoad; }
    ZUtils::Result setMinLevel(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getMinLevel() override { return minLevel; }
    ZUtils::Result setPriority(uint32_t) override { return ZUtils::kSuccess; }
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
