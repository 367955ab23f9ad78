// Null textures: level extents, derived textures, level buffers and sampler binding.
#include <gtest/gtest.h>

#include "zdraw/NullRenderer.h"

namespace {

using namespace ZDraw;

class NullTextures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(createNullRenderer(device.put()), ZUtils::kSuccess); }
    void TearDown() override { device->shutdown(); }
    ZUtils::Ptr<Renderer> device;
};

TEST_F(NullTextures, LevelExtentsShrinkToOne) {
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createTexture(nullptr, 0, 256, 64, 9, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->getLevelCount(), 9u);
    struct Case {
        uint32_t level;
        uint32_t width;
        uint32_t height;
    };
    const Case cases[] = {{0, 256, 64}, {2, 64, 16}, {7, 2, 1}, {10, 1, 1}, {40, 1, 1}};
    for (const Case& c : cases) {
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_EQ(texture->getLevelExtent(c.level, width, height), ZUtils::kSuccess);
        EXPECT_EQ(width, c.width) << c.level;
        EXPECT_EQ(height, c.height) << c.level;
    }
    ZUtils::Ptr<Buffer> buffer;
    ASSERT_EQ(texture->getLevelBuffer(2, buffer.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    buffer->getExtent(width, height);
    EXPECT_EQ(width, 64u);
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    EXPECT_EQ(target->attach(kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
}

TEST_F(NullTextures, DerivedTexturesGrowByTheAddedLevels) {
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(nullptr, 16, 2, 1, cube.put()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> derived;
    ASSERT_EQ(cube->deriveTexture(4, derived.put()), ZUtils::kSuccess);
    EXPECT_EQ(derived->getLevelCount(), 4u);
    ZUtils::Ptr<CubeTexture> asCube;
    ASSERT_EQ(derived->queryInterface(CubeTexture::kIID, reinterpret_cast<void**>(asCube.put())), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    asCube->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 64u);
    ZUtils::Ptr<TextureBase> same;
    EXPECT_EQ(cube->deriveTexture(2, same.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(same);

    ZUtils::Ptr<VolumeTexture> volume;
    ASSERT_EQ(device->createVolumeTexture(nullptr, 8, 8, 8, 1, volume.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    EXPECT_EQ(volume->lockLevel(0, image.put()), ZUtils::kNotImplemented);
    ZUtils::Ptr<TextureBase> huge;
    EXPECT_EQ(volume->deriveTexture(40, huge.put()), ZUtils::kInvalidData);
}

TEST_F(NullTextures, SamplersHoldOnlyNullTextures) {
    ZUtils::Ptr<Sampler> sampler;
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createRenderTexture(nullptr, 4, 4, 1, texture.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(texture.get()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> held;
    ASSERT_EQ(sampler->getTexture(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<void*>(held.get()), static_cast<void*>(static_cast<TextureBase*>(texture.get())));
    uint32_t minification = 0;
    uint32_t magnification = 0;
    sampler->getFilter(minification, magnification);
    EXPECT_EQ(minification, 5u);
    EXPECT_EQ(magnification, 1u);
}

} // namespace
