// The test bases of the drawable classes on the null device: a render context over it
// and a recording shader (NullDeviceTest), with the node under test scheduled by a
// root (NodeTest).
#pragma once

#include <stdint.h>

#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"

namespace RenderablesTest {

// A render context over a null device, and a recording shader. A derived test lets go
// of its own objects in its TearDown before calling this one, which shuts the device down.
struct NullDeviceTest : ::testing::Test {
    // A device with a window of that size, or one left uninitialised (0 x 0).
    explicit NullDeviceTest(uint32_t width = 0, uint32_t height = 0) : mWidth(width), mHeight(height) {}

    void SetUp() override
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        if (mWidth != 0) {
            ASSERT_EQ(device->init(nullptr, "", mWidth, mHeight, nullptr, nullptr, false), ZUtils::kSuccess);
        }
        context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context);
        context->setRenderer(device.get());
        shader = ZUtils::make<RecordingShader>();
    }
    void TearDown() override
    {
        context = nullptr;
        if (device)
            device->shutdown();
    }

    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZRender::RenderContext> context;
    ZUtils::Ptr<RecordingShader> shader;

private:
    uint32_t mWidth;
    uint32_t mHeight;
};

// ... with the node N under test (no outer), which `root` schedules.
template <class N>
struct NodeTest : NullDeviceTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        node = ZUtils::make<N>(nullptr);
        root = ZUtils::make<Root>();
        root->part = static_cast<ZRender::Renderable*>(node.get());
    }
    void TearDown() override
    {
        node = nullptr;
        NullDeviceTest::TearDown();
    }

    ZUtils::Ptr<N> node;
    ZUtils::Ptr<Root> root;
};

} // namespace RenderablesTest
