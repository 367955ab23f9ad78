// Null textures: level extents, derived textures, level buffers and sampler binding.
#include "NullDeviceTest.h"

namespace {

using namespace ZDraw;

class NullTextures : public ZDrawNullTest::NullDeviceTest {};

TEST_F(NullTextures, LevelExtentsShrinkToOne)
{
    ZUtils::Ptr<RenderTexture> texture;
    // Nine levels is the full chain for the longer side: 256 halves eight times to reach 1. The
    // shorter side is already at 1 by level 6.
    ASSERT_EQ(device->createTexture(nullptr, 0, 256, 64, 9, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->getLevelCount(), 9u);
    struct Case {
        uint32_t level;
        uint32_t width;
        uint32_t height;
    };
    // Each side is halved once per level and never drops below 1: at level 7, 256 gives 2, while
    // 64 would give 0 and becomes 1. Levels 10 and 40 lie past the chain and still succeed with 1
    // by 1. A plain 32-bit shift by 40 is undefined in C++, so such levels need their own
    // handling.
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
    // A level's buffer can serve as a colour attachment, which is how one level of a texture
    // becomes a target.
    EXPECT_EQ(target->attach(kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
}

// Level images come from the texture's own format, in the level's extent.
TEST_F(NullTextures, LevelReadsMakeImagesOfTheFormat)
{
    ZUtils::Ptr<PixelFormat> format(ZImageTools::kFormatRGBA8);
    // The constructor has no result code to return, so the pointer itself shows whether the format
    // was made.
    ASSERT_TRUE(format);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createTexture(format.get(), 0, 256, 64, 9, texture.put()), ZUtils::kSuccess);
    struct Case {
        uint32_t level;
        uint32_t width;
        uint32_t height;
    };
    const Case cases[] = {{0, 256, 64}, {2, 64, 16}, {10, 1, 1}};
    for (const Case& c : cases) {
        ZUtils::Ptr<Image> read;
        ZUtils::Ptr<Image> locked;
        ASSERT_EQ(texture->readLevel(c.level, read.put()), ZUtils::kSuccess) << c.level;
        ASSERT_EQ(texture->lockLevel(c.level, locked.put()), ZUtils::kSuccess) << c.level;
        for (Image* image : {read.get(), locked.get()}) {
            EXPECT_EQ(image->getWidth(), c.width) << c.level;
            EXPECT_EQ(image->getHeight(), c.height) << c.level;
            ZUtils::Ptr<PixelFormat> imageFormat;
            ASSERT_EQ(image->getPixelFormat(imageFormat.put()), ZUtils::kSuccess);
            // Compares addresses: the image has to carry the very format object the texture was
            // given, not an equal one.
            EXPECT_EQ(imageFormat.get(), format.get());
            EXPECT_NE(image->getData(), nullptr);
        }
        // Reading and locking the same level give two separate images.
        EXPECT_NE(read.get(), locked.get());
        EXPECT_EQ(texture->unlockLevel(c.level, true), ZUtils::kSuccess);
    }
    ZUtils::Ptr<Buffer> level;
    ASSERT_EQ(texture->getLevelBuffer(3, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> levelFormat;
    ASSERT_EQ(level->getFormat(levelFormat.put()), ZUtils::kSuccess);
    EXPECT_EQ(levelFormat.get(), format.get());

    ZUtils::Ptr<PixelFormat> depth(ZImageTools::kFormatD24S8);
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(depth.get(), 32, 6, cube.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> face;
    // The first argument is the face and the second the level: 32 halved three times is 4, whereas
    // level 5 would be 1 by 1.
    ASSERT_EQ(cube->readLevel(5, 3, face.put()), ZUtils::kSuccess);
    EXPECT_EQ(face->getWidth(), 4u);
    EXPECT_EQ(face->getHeight(), 4u);
    ZUtils::Ptr<PixelFormat> faceFormat;
    ASSERT_EQ(face->getPixelFormat(faceFormat.put()), ZUtils::kSuccess);
    EXPECT_EQ(faceFormat.get(), depth.get());

    // A texture without a format has no images to give.
    ZUtils::Ptr<RenderTexture> bare;
    ASSERT_EQ(device->createTexture(nullptr, 0, 8, 8, 1, bare.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> none;
    EXPECT_EQ(bare->readLevel(0, none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
}

// init without formats makes the default colour and depth formats by class id.
TEST_F(NullTextures, InitKeepsTheFormatsOrMakesTheDefaults)
{
    // The formats made here are new objects, so the checks below compare class ids, not addresses.
    ASSERT_EQ(device->init(nullptr, "", 32, 16, nullptr, nullptr, false), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> colour;
    ZUtils::Ptr<PixelFormat> depth;
    ASSERT_EQ(device->getColorFormat(colour.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->getDepthFormat(depth.put()), ZUtils::kSuccess);
    ZUtils::UUID colourClass;
    ZUtils::UUID depthClass;
    ASSERT_EQ(colour->getClassId(colourClass), ZUtils::kSuccess);
    ASSERT_EQ(depth->getClassId(depthClass), ZUtils::kSuccess);
    EXPECT_EQ(colourClass, kDefaultColorFormatClass);
    EXPECT_EQ(depthClass, kDefaultDepthFormatClass);

    ZUtils::Ptr<PixelFormat> luminance(ZImageTools::kFormatL8);
    // A second init on the same device takes effect: the back buffer now has the format passed
    // here.
    ASSERT_EQ(device->init(nullptr, "", 8, 8, luminance.get(), depth.get(), false), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> back;
    ASSERT_EQ(device->getBackBuffer(back.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> backFormat;
    ASSERT_EQ(back->getFormat(backFormat.put()), ZUtils::kSuccess);
    EXPECT_EQ(backFormat.get(), luminance.get());
}

TEST_F(NullTextures, DerivedTexturesGrowByTheAddedLevels)
{
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(nullptr, 16, 2, 1, cube.put()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> derived;
    // Deriving adds the new levels at the large end. Going from 2 levels to 4 doubles the size
    // twice, so 16 becomes 64.
    ASSERT_EQ(cube->deriveTexture(4, derived.put()), ZUtils::kSuccess);
    EXPECT_EQ(derived->getLevelCount(), 4u);
    ZUtils::Ptr<CubeTexture> asCube;
    // deriveTexture hands back only the base interface. Asking for the cube interface shows that
    // the kind of texture is kept, and gives access to the extent.
    ASSERT_EQ(derived->queryInterface(CubeTexture::kIID, reinterpret_cast<void**>(asCube.put())), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    asCube->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 64u);
    ZUtils::Ptr<TextureBase> same;
    // The level count has to grow: 2 is what the cube already has, so this is refused and the
    // output stays empty.
    EXPECT_EQ(cube->deriveTexture(2, same.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(same);

    ZUtils::Ptr<VolumeTexture> volume;
    ASSERT_EQ(device->createVolumeTexture(nullptr, 8, 8, 8, 1, volume.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    EXPECT_EQ(volume->lockLevel(0, image.put()), ZUtils::kNotImplemented);
    ZUtils::Ptr<TextureBase> huge;
    // Going from 1 level to 40 would double 8 another 39 times, far beyond what a 32-bit extent
    // can hold.
    EXPECT_EQ(volume->deriveTexture(40, huge.put()), ZUtils::kInvalidData);
}

TEST_F(NullTextures, SamplersHoldOnlyNullTextures)
{
    ZUtils::Ptr<Sampler> sampler;
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createRenderTexture(nullptr, 4, 4, 1, texture.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(texture.get()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> held;
    ASSERT_EQ(sampler->getTexture(held.put()), ZUtils::kSuccess);
    // With several bases, a RenderTexture and its TextureBase part may have different addresses.
    // Converting to TextureBase first makes both sides name the same part.
    EXPECT_EQ(static_cast<void*>(held.get()), static_cast<void*>(static_cast<TextureBase*>(texture.get())));
    uint32_t minification = 0;
    uint32_t magnification = 0;
    // No filter was set, so these are the values a new sampler starts with.
    sampler->getFilter(minification, magnification);
    EXPECT_EQ(minification, 5u);
    EXPECT_EQ(magnification, 1u);
}

} // namespace
