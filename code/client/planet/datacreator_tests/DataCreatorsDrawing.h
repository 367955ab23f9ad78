// The data creators' drawing on the OpenGL device offscreen: a running device handed to
// the Screen, the database of the data creators' profile that the build compiled (where
// the render helper finds the profile by name), textures of the device filled and read
// back, and maps written as PNG files to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "planet/Texture.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zio/URIManager.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zwindow/WindowSystem.h"

namespace PlanetTest {

using Texel = OpenGLTest::Rgba;

// One device, Screen and profile for every drawing test of the program, made by the
// first suite that draws and let go at the program's end: the render layer keeps the
// programs it builds for the device, and the render helper the profile it found, so a
// second device, or the profile's database opened again, would leave them stale.
class DataCreatorsDrawing : public ::testing::Test {
public:
    // For its lifetime the Screen has no device; the program's drawing device, once made,
    // is the Screen's again afterwards.
    class NoScreenDevice {
    public:
        NoScreenDevice()
        {
            if (sScreen)
                (*sScreen)->end();
        }
        ~NoScreenDevice()
        {
            if (sScreen && sDevice)
                (*sScreen)->begin(sDevice.get());
        }
        NoScreenDevice(const NoScreenDevice&) = delete;
        NoScreenDevice& operator=(const NoScreenDevice&) = delete;
    };

protected:
    static void SetUpTestSuite()
    {
        if (sDevice)
            return;
        ::testing::AddGlobalTestEnvironment(new ProgramEnd);
        sSetup = ZDraw::WindowSetup{};
        sDevice = ZUtils::make<ZDraw::GLWindowDevice>();
        // With a depth buffer, for the planet's patches.
        ZUtils::Ptr<ZDraw::PixelFormat> depth(ZDraw::kDepth24Stencil8PixelFormatClass);
        ASSERT_EQ(sDevice->init(&sSetup, "data creators", OpenGLTest::kWidth, OpenGLTest::kHeight, nullptr, depth.get(),
                                false),
                  ZUtils::kSuccess);
        sScreen = new ZScene::CScreen;
        ASSERT_EQ((*sScreen)->begin(sDevice.get()), ZUtils::kSuccess);
        sDatabase = new ZStore::CDatabase("file://" Z_PLANET_DATACREATORS_PROFILE, ZStore::ReadOnly);
        ASSERT_TRUE(*sDatabase);
    }
    static void letGo()
    {
        if (sScreen)
            (*sScreen)->end();
        delete sScreen;
        sScreen = nullptr;
        if (sDevice)
            sDevice->shutdown();
        sDevice = nullptr;
        delete sDatabase;
        sDatabase = nullptr;
        // The device's window asked the program to quit: nobody here listens.
        ZWindow::windowSystem().pumpEvents();
    }
    void SetUp() override
    {
        ASSERT_TRUE(sDevice && sDevice->isRunning());
        sDevice->makeCurrent();
    }
    static ZDraw::Renderer* device() { return sDevice.get(); }

    // A render texture of the Screen's device with each texel from `texel` (x, y).
    static ZUtils::Ptr<HV::Texture> makeTexture(uint32_t width, uint32_t height,
                                                const std::function<Texel(uint32_t, uint32_t)>& texel)
    {
        ZUtils::Ptr<HV::Texture> texture(HV::kVideoRenderTextureClass);
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        EXPECT_EQ(texture->initialise(width, height, rgba.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZImageTools::Image> texels;
        EXPECT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
        if (!texels)
            return {};
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const Texel value = texel(x, y);
                std::copy(value.begin(), value.end(), texels->getData() + y * texels->getPitch() + x * 4);
            }
        EXPECT_EQ(texture->unlock(texels.get()), ZUtils::kSuccess);
        return texture;
    }
    // Draws one sprite over the whole target with the data creators' shader class named,
    // the source's sampler bound under `entry` and `setParameters` setting the pass's own
    // states on the phase's parameters. Each step is expected to succeed; the sprite's
    // result, or kFailure when there was nothing to draw with or into.
    static ZUtils::Result drawSourceSprite(const char* shaderClass, HV::Texture* source, uint32_t entry,
                                           ZDraw::RenderTarget* target,
                                           const std::function<ZUtils::Result(ZDraw::Shader*)>& setParameters)
    {
        ZUtils::Ptr<ZDraw::Renderer> renderer;
        ZUtils::Ptr<ZRender::ShaderProfile> profile;
        ZUtils::Ptr<ZRender::ShaderClass> shader;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        EXPECT_EQ(HV::getScreenRenderer(renderer), ZUtils::kSuccess);
        EXPECT_EQ(HV::getDataCreatorsProfile(profile), ZUtils::kSuccess);
        EXPECT_EQ(HV::makeProfileShaderClass(shaderClass, shader), ZUtils::kSuccess);
        EXPECT_EQ(source->getDrawSampler(sampler.put()), ZUtils::kSuccess);
        HV::GPUPhase phase(shader.get(), profile.get(), renderer.get());
        EXPECT_EQ(phase.activate(), ZUtils::kSuccess);
        ZDraw::Shader* parameters = phase.parameters();
        if (!parameters || !target)
            return ZUtils::kFailure;
        parameters->setSampler(entry, 0, sampler.get());
        HV::SpriteStep failed;
        return HV::drawFullTargetSprite(
            renderer.get(), target, parameters, [&] { return setParameters(parameters); }, failed);
    }
    // The texels of an RGBA8 texture, rows from y = 0.
    static std::vector<Texel> texelsOf(HV::Texture* texture)
    {
        const auto [width, height] = texture->getSize();
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        ZUtils::Ptr<ZImageTools::Image> image;
        EXPECT_EQ(rgba->createImage(width, height, image.put()), ZUtils::kSuccess);
        EXPECT_EQ(texture->readBack(image.get()), ZUtils::kSuccess);
        std::vector<Texel> texels(size_t(width) * height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                std::copy_n(image->getData() + y * image->getPitch() + x * 4, 4, texels[y * width + x].begin());
        return texels;
    }
    // Writes the maps (square, `width` texels a side) side by side, each texel a square
    // of `scale` pixels, as a PNG in the build's test folder.
    static void writeSideBySide(const std::vector<std::vector<Texel>>& maps, uint32_t width, uint32_t scale,
                                const std::string& name)
    {
        const uint32_t side = width * scale;
        OpenGLTest::writeTestPicture(
            side * uint32_t(maps.size()), side,
            [&](uint32_t x, uint32_t y) { return maps[x / side][(y / scale) * width + (x % side) / scale]; }, name);
    }

    // Lets the device, the Screen and the profile's database go once every test has run.
    class ProgramEnd final : public ::testing::Environment {
    public:
        void TearDown() override { letGo(); }
    };

    static inline ZUtils::Ptr<ZDraw::GLWindowDevice> sDevice;
    static inline ZDraw::WindowSetup sSetup;
    static inline ZScene::CScreen* sScreen = nullptr;
    static inline ZStore::CDatabase* sDatabase = nullptr;
};

} // namespace PlanetTest
