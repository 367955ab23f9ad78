// The part of a test's texture that the tests do not look at: it takes every sampler
// setting and keeps none, and has no device sampler. The tests' own textures (steered,
// stored-image, drawn and flip-counting ones) start from it and add what they check.
#pragma once

#include <stdint.h>

#include "zrender/Texture.h"
#include "zutils/Implement.h"

namespace RenderTest {

// `Interface` is ZRender::Texture or one of the interfaces built on it.
template <class Interface>
class TextureStub : public ZUtils::Implement<Interface> {
public:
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
    ZUtils::Result setUnorderedAccess(bool) override { return ZUtils::kSuccess; }
    bool getUnorderedAccess() override { return false; }
};

// A mip-map texture that takes every level setting and keeps none: one level, level 0
// loaded. The tests override what they steer or read.
class MipMapTextureStub : public TextureStub<ZRender::MipMapTexture> {
public:
    ZUtils::Result setLevelCount(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getLevelCount() override { return 1; }
    ZUtils::Result setLevel(uint32_t, ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result setFirstLoadLevel(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getFirstLoadLevel() override { return 0; }
    ZUtils::Result setMinLevel(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getMinLevel() override { return 0; }
    ZUtils::Result setPriority(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getPriority() override { return 0; }
    ZUtils::Result setBaseLevel(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getLoadedLevel() override { return 0; }
};

} // namespace RenderTest
