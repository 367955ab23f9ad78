// Making the Direct3D draw devices by their class ids through the bindings plug-in: the
// Direct3D 11 device from its driver library, and the Direct3D 10 one failing cleanly
// while its driver library is not installed.
#include <gtest/gtest.h>

#include "zd3d11/Recording.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

TEST(DrawBind, EachCreationByClassIdGivesANewDeviceWithOneReference)
{
    ZUtils::Ptr<ZDraw::DX11Renderer> first = ZTest::create<ZDraw::DX11Renderer>(ZDraw::kDX11RendererClass);
    ZUtils::Ptr<ZDraw::DX11Renderer> second = ZTest::create<ZDraw::DX11Renderer>(ZDraw::kDX11RendererClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(ZTest::refCount(first.get()), 1u);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    EXPECT_EQ(first->queryInterface(ZDraw::Renderer::kIID, reinterpret_cast<void**>(renderer.put())), ZUtils::kSuccess);
    // Without recording the stand-in has no device: set-up fails and the caller falls back.
    EXPECT_FALSE(ZD3D11::recordingEnabled());
    EXPECT_LT(first->init(nullptr, "t", 64, 64, nullptr, nullptr, false), 0);
}

TEST(DrawBind, TheFactoriesListTheDeviceInterfaceButNotTheDrawDeviceContract)
{
    const std::pair<ZUtils::UUID, ZUtils::UUID> devices[] = {
        {ZDraw::kDX11RendererClass, ZDraw::DX11Renderer::kIID},
        {ZDraw::kDX10RendererClass, ZDraw::DX10Renderer::kIID},
    };
    ZUtils::CFactoryManager manager;
    for (const auto& [classId, deviceInterface] : devices) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        ASSERT_EQ(manager->getFactoryExt(classId, factory.put()), ZUtils::kSuccess);
        std::vector<ZUtils::UUID> ids;
        for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
            ZUtils::UUID id;
            factory->getInterface(i, id);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, (std::vector<ZUtils::UUID>{ZUtils::Unknown::kIID, deviceInterface}));
    }
}

TEST(DrawBind, WithoutTheDirect3D10DriverLibraryItsCreationFailsAndTellsWhy)
{
    ZTest::LogRecorder log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ZUtils::Ptr<ZDraw::Renderer> device;
        EXPECT_EQ(device.create(ZDraw::kDX10RendererClass), ZUtils::kClassNotAvailable);
        EXPECT_FALSE(device);
    }
    EXPECT_EQ(log.count("zdrawdx10.so"), 1u) << "the missing library is told once";
}

} // namespace
