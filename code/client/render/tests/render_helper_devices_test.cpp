// The shading-language suffix of the render helper's profile names follows the draw
// device that the Screen runs on: the null device, OpenGL offscreen and Direct3D 11 on
// the recording stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DX11RendererImpl.h"
#include "RenderHelperImpl.h"
#include "zd3d11/Recording.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

using ZUtils::Ptr;

// A running device of one driver; shut down with its holder.
class Driver {
public:
    // Shuts the device down only if it is still set. A derived driver that shuts down and clears
    // the device in its own destructor is therefore not shut down twice; NullDriver does not do so
    // and relies on this one.
    virtual ~Driver()
    {
        if (device)
            device->shutdown();
    }
    Ptr<ZDraw::Renderer> device;
};

class NullDriver final : public Driver {
public:
    // Its init gets no window setup and the class adds no members, so nothing the device was given
    // ends before the base destructor shuts it down.
    NullDriver()
    {
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->init(nullptr, "suffix", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    }
};

class OpenGLDriver final : public Driver {
public:
    OpenGLDriver()
    {
        auto window = ZUtils::make<ZDraw::GLWindowDevice>();
        // The device member takes its own reference, so the renderer outlives the local pointer
        // that made it.
        device = Ptr<ZDraw::Renderer>(window.get());
        EXPECT_EQ(device->init(&mSetup, "suffix", OpenGLTest::kWidth, OpenGLTest::kHeight, nullptr, nullptr, false),
                  ZUtils::kSuccess);
    }
    // Shutting down here and not in the base matters: mSetup, whose address went to init, is
    // destroyed before the base destructor runs. Clearing the device then makes the base skip its
    // own shutdown.
    ~OpenGLDriver() override
    {
        device->shutdown();
        device = nullptr;
        // The device's window asked the program to quit: nobody here listens.
        ZWindow::windowSystem().pumpEvents();
    }

private:
    ZDraw::WindowSetup mSetup;
};

// With a fake window system and a clock that never waits.
class DX11Driver final : public Driver {
public:
    // The fake window system, its installation and the recording are members, so all three are in
    // place before the body fetches the renderer. mFake must stay declared before mUse, which is
    // built from it.
    DX11Driver() : mUse(mFake)
    {
        Ptr<ZDraw::DX11RendererImpl> made;
        // attach takes over the reference that getDX11Renderer hands out, while the device member
        // below adds one of its own. The cast to the implementation class is needed to reach
        // setClock.
        made.attach(static_cast<ZDraw::DX11RendererImpl*>(getDX11Renderer()));
        made->setClock({[] { return 0.0; }, [](double) {}, [] {}, [] {}});
        device = Ptr<ZDraw::Renderer>(made.get());
        EXPECT_EQ(device->init(nullptr, "suffix", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    }
    // The device has to be gone before the members are, since the recording and the fake window
    // system it ran on are removed right after this body.
    ~DX11Driver() override
    {
        device->shutdown();
        device = nullptr;
    }

private:
    ZWindow::FakeWindowSystem mFake;
    ZWindow::ScopedWindowSystem mUse;
    ZD3D11::ScopedRecording mRecording;
};

struct Case {
    const char* name;
    // A factory and not a ready driver, so a device exists only while its own test runs.
    std::function<std::unique_ptr<Driver>()> make;
    const char* suffix;
};

class ShadingLanguageSuffixTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShadingLanguageSuffixTest, FollowsTheScreensDevice)
{
    std::unique_ptr<Driver> driver = GetParam().make();
    ASSERT_TRUE(driver->device);
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    // The driver already has a running device here, yet the suffix is still the default one for
    // all three drivers: it is begin that counts, not the existence of a device.
    EXPECT_STREQ(HV::RenderHelperImpl::shadingLanguageSuffix(), "-hlsl4") << "before the Screen runs";
    ASSERT_EQ(screen->begin(driver->device.get()), ZUtils::kSuccess);
    EXPECT_STREQ(HV::RenderHelperImpl::shadingLanguageSuffix(), GetParam().suffix);
    // The Screen lets go of the device before the driver shuts it down at the end of the test.
    screen->end();
}

// The main profile is the one of the language of the device the Screen runs on now: one
// found while it ran on a device of another kind is not kept.
TEST(RenderHelperMainProfile, FollowsTheScreensDeviceFromOneKindToAnother)
{
    Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    auto profile = [&](const char* name) {
        return ZStoreTest::createStored<ZRender::ShaderProfile>(database.get(), name, ZRender::CShaderProfile::kCLSID);
    };
    const Ptr<ZRender::ShaderProfile> glsl = profile("halvoran-profile-glsl");
    const Ptr<ZRender::ShaderProfile> hlsl4 = profile("halvoran-profile-hlsl4");
    ASSERT_TRUE(glsl && hlsl4);
    // One helper serves all the steps, so a profile it kept from an earlier device would show up
    // in a later step.
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    struct Step {
        std::function<std::unique_ptr<Driver>()> make;
        ZRender::ShaderProfile* main;
        ZRender::ShaderProfile* other;
    };
    // The suffix goes "-glsl", "-hlsl4", "-glsl", so the main profile changes at each step. The
    // return to OpenGL checks that the change works in both directions.
    const Step steps[] = {{[] { return std::make_unique<OpenGLDriver>(); }, glsl.get(), hlsl4.get()},
                          {[] { return std::make_unique<NullDriver>(); }, hlsl4.get(), glsl.get()},
                          {[] { return std::make_unique<OpenGLDriver>(); }, glsl.get(), hlsl4.get()}};
    for (const Step& step : steps) {
        std::unique_ptr<Driver> driver = step.make();
        ASSERT_TRUE(driver->device);
        ASSERT_EQ(screen->begin(driver->device.get()), ZUtils::kSuccess);
        EXPECT_TRUE(helper->isMainProfile(step.main)) << HV::RenderHelperImpl::shadingLanguageSuffix();
        EXPECT_FALSE(helper->isMainProfile(step.other)) << HV::RenderHelperImpl::shadingLanguageSuffix();
        // The driver dies at the end of each round, so the Screen must have ended by then to begin
        // on the next one.
        screen->end();
    }
    ZStore::CDatabaseManager()->disconnect(database.get());
}

// The names become part of the test names, as in
// Drivers/ShadingLanguageSuffixTest.FollowsTheScreensDevice/Null, and so must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Drivers, ShadingLanguageSuffixTest,
                         ::testing::Values(Case{"Null", [] { return std::make_unique<NullDriver>(); }, "-hlsl4"},
                                           Case{"OpenGL", [] { return std::make_unique<OpenGLDriver>(); }, "-glsl"},
                                           Case{"Direct3D11", [] { return std::make_unique<DX11Driver>(); }, "-hlsl5"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
