// The null device's tests: a null device made before each test and shut down after it.
#pragma once

#include <gtest/gtest.h>

#include "zdrawnull/NullRenderer.h"

namespace ZDrawNullTest {

class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess); }
    void TearDown() override { device->shutdown(); }

    ZUtils::Ptr<ZDraw::Renderer> device;
};

} // namespace ZDrawNullTest
