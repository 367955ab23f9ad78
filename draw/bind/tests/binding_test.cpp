// Making the Direct3D 11 draw device by its class id through the bindings plug-in.
#include <gtest/gtest.h>

#include "zd3d11/Recording.h"
#include "zdraw/DX11Renderer.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

TEST(DrawBind, EachCreationByClassIdGivesANewDeviceWithOneReference) {
    ZUtils::Ptr<ZDraw::DX11Renderer> first = ZTest::create<ZDraw::DX11Renderer>(ZDraw::kDX11RendererClass);
    ZUtils::Ptr<ZDraw::DX11Renderer> second = ZTest::create<ZDraw::DX11Renderer>(ZDraw::kDX11RendererClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(ZTest::refCount(first.get()), 1u);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    EXPECT_EQ(first->queryInterface(ZDraw::Renderer::kIID, reinterpret_cast<void**>(renderer.put())),
              ZUtils::kSuccess);
    // Without recording the stand-in has no device: set-up fails and the caller falls back.
    EXPECT_FALSE(ZD3D11::recordingEnabled());
    EXPECT_LT(first->init(nullptr, "t", 64, 64, nullptr, nullptr, false), 0);
}

TEST(DrawBind, TheFactoryListsTheDeviceInterfaceButNotTheDrawDeviceContract) {
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(manager->getFactoryExt(ZDraw::kDX11RendererClass, factory.put()), ZUtils::kSuccess);
    std::vector<ZUtils::UUID> ids;
    for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
        ZUtils::UUID id;
        factory->getInterface(i, id);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<ZUtils::UUID>{ZUtils::Unknown::kIID, ZDraw::DX11Renderer::kIID}));
}

} // namespace
