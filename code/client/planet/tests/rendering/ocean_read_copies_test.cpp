// The sea's read copies on a device that does not queue its drawing (the null device):
// nothing is copied and the sea reads the drawn textures' own samplers, whatever it is
// given.
#include <gtest/gtest.h>

#include "OceanReadCopies.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"

namespace {

using ZUtils::Ptr;

// Puts one OceanReadCopies object through several incomplete sets of arguments, and after each
// copy() asks sampler() what the sea would read. All cases share that object, so anything a
// refused copy() left behind would show in a later answer.
TEST(OceanReadCopies, WithoutAQueueOfDrawsTheSeaReadsTheDrawnTextures)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA16F);
    Ptr<ZDraw::CubeRenderTexture> cube;
    Ptr<ZDraw::Sampler> drawn, empty;
    ASSERT_EQ(device->createCubeRenderTexture(format.get(), 8, 1, cube.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createSampler(drawn.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createSampler(empty.put()), ZUtils::kSuccess);
    ASSERT_EQ(drawn->setTexture(cube.get()), ZUtils::kSuccess);

    HV::OceanReadCopies copies;
    struct Case {
        const char* name;
        ZDraw::Renderer* device;
        ZDraw::Sampler* drawn;
        ZImageTools::PixelFormat* format;
    };
    // The first row lacks only the queue; each of the others takes away one argument, so every
    // reason to refuse is met with the rest of the call intact.
    const Case cases[] = {
        {"a device without a queue", device.get(), drawn.get(), format.get()},
        {"no device", nullptr, drawn.get(), format.get()},
        {"a sampler without a texture", device.get(), empty.get(), format.get()},
        {"no format", device.get(), drawn.get(), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copies.copy(HV::OceanReadCopies::kEnvironment, c.device, c.drawn, c.format, 1), ZUtils::kFalse)
            << c.name;
        // The very pointer passed in comes back, so a caller can bind the answer without first
        // looking at what copy() returned.
        EXPECT_EQ(copies.sampler(HV::OceanReadCopies::kEnvironment, c.drawn), c.drawn) << c.name;
    }
    EXPECT_EQ(copies.copy(HV::OceanReadCopies::kEnvironment, device.get(), nullptr, format.get(), 1), ZUtils::kFalse);
    // No copy() was tried for kNormals, and a null sampler still comes back as null.
    EXPECT_EQ(copies.sampler(HV::OceanReadCopies::kNormals, nullptr), nullptr);
}

} // namespace
