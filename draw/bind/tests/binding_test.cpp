// Making the Direct3D draw devices by their class ids through the bindings plug-in, each
// from its driver library.
#include <gtest/gtest.h>

#include "zd3d11/Recording.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

// Both devices of a class id are held at the same time, so different addresses show that each
// request runs the driver's maker again instead of handing out a shared device.
TEST(DrawBind, EachCreationByClassIdGivesANewDeviceWithOneReference)
{
    for (const ZUtils::UUID& classId : {ZDraw::kDX11RendererClass, ZDraw::kDX10RendererClass}) {
        ZUtils::Ptr<ZDraw::Renderer> first = ZTest::create<ZDraw::Renderer>(classId);
        ZUtils::Ptr<ZDraw::Renderer> second = ZTest::create<ZDraw::Renderer>(classId);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        // createInstance gets a device with one reference, queryInterface adds a second and
        // release drops the first, which leaves the caller's. Without that release the count here
        // would be 2.
        EXPECT_EQ(ZTest::refCount(first.get()), 1u);
        // Without recording the stand-in has no device: set-up fails and the caller falls
        // back.
        EXPECT_FALSE(ZD3D11::recordingEnabled());
        // The sign alone is checked, so the test does not depend on which failure code the set-up
        // gives.
        EXPECT_LT(first->init(nullptr, "t", 64, 64, nullptr, nullptr, false), 0);
    }
    ZUtils::Ptr<ZDraw::DX10Renderer> dx10 = ZTest::create<ZDraw::DX10Renderer>(ZDraw::kDX10RendererClass);
    ZUtils::Ptr<ZDraw::DX11Renderer> dx11 = ZTest::create<ZDraw::DX11Renderer>(ZDraw::kDX11RendererClass);
    EXPECT_TRUE(dx10 && dx11);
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
        // The order counts: reportIds adds Unknown first and the device interface second. A
        // further id, such as that of ZDraw::Renderer, would make the list longer and fail the
        // comparison.
        EXPECT_EQ(ids, (std::vector<ZUtils::UUID>{ZUtils::Unknown::kIID, deviceInterface}));
    }
}

} // namespace
