// The test bases of the drawable classes on the null device: a render context over it
// and a recording shader (NullDeviceTest), with the node under test scheduled by a
// root (NodeTest).
#pragma once

#include <stdint.h>

#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "zrendertest/NullContextTest.h"

namespace RenderablesTest {

// A render context over a null device, and a recording shader. A derived test lets go
// of its own objects in its TearDown before calling this one, which shuts the device down.
struct NullDeviceTest : ZRenderTest::NullContextTest {
    // A device with a window of that size, or one left uninitialised (0 x 0).
    explicit NullDeviceTest(uint32_t width = 0, uint32_t height = 0) : NullContextTest(width, height) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        shader = ZUtils::make<RecordingShader>();
    }

    ZUtils::Ptr<RecordingShader> shader;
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
