// The device's state blocks: applied to the device and captured from it, stopping at
// the first state the device refuses, and listed as override blocks.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "zdrawstates/StateBlockBase.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

class StateBlockTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        block = nullptr;
        OpenGLDeviceTest::TearDown();
    }
    ZUtils::Ptr<StateBlock> block;
};

TEST_F(StateBlockTest, ApplyAndCaptureMoveTheStatesBothWays)
{
    ZUtils::Ptr<StateBlockBase> base;
    EXPECT_EQ(base.query(block.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Renderer> renderer;
    ASSERT_EQ(block->getRenderer(renderer.put()), ZUtils::kSuccess);
    EXPECT_EQ(renderer.get(), static_cast<Renderer*>(device.get()));

    block->setState(StateFog, 0, true);
    block->setState(StateFogStart, 0, 4.0f);
    block->setState(StateClearColor, 0, Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(block->apply(), ZUtils::kSuccess);
    // The applied states reach GL with the next clear or draw.
    ASSERT_EQ(device->clear(kClearColor), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(3, 3), (Rgba{0, 255, 0, 255}));
    bool fog = false;
    device->getState(StateFog, 0, fog);
    EXPECT_TRUE(fog);

    device->setState(StateFogStart, 0, 9.0f);
    device->setState(StateFog, 0, false);
    ASSERT_EQ(block->capture(), ZUtils::kSuccess);
    float start = 0.0f;
    block->getState(StateFogStart, 0, start);
    EXPECT_EQ(start, 9.0f);
    EXPECT_FALSE(block->isStateEnabled(StateFog, 0));
}

// Applying stops at the first state the device refuses (a derived matrix); the states
// before it (bool and float states come before matrices) stay set, those after it
// are not set.
TEST_F(StateBlockTest, ApplyingStopsAtTheFirstRefusal)
{
    Matrix4f scaled = Matrix4f::identity;
    scaled[0].x = 2.0f;
    block->setState(StateDither, 0, false);
    block->setState(StateNormalMatrix, 0, Matrix4f::identity);
    block->setState(StateTextureMatrix, 0, scaled);
    block->setState(StateLineWidth, 0, 3.0f);
    device->setState(StateDither, 0, true);
    device->setState(StateLineWidth, 0, 1.0f);
    EXPECT_TRUE(ZUtils::failed(block->apply()));
    bool dither = true;
    device->getState(StateDither, 0, dither);
    EXPECT_FALSE(dither);
    float width = 0.0f;
    device->getState(StateLineWidth, 0, width);
    EXPECT_EQ(width, 3.0f);
    Matrix4f texture;
    device->getState(StateTextureMatrix, 0, texture);
    EXPECT_TRUE(texture == Matrix4f::identity);
}

TEST_F(StateBlockTest, AnOverrideBlockWinsAndCapturesItsOwnValues)
{
    block->setState(StateFogEnd, 0, 50.0f);
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);
    device->setState(StateFogEnd, 0, 10.0f);
    ASSERT_EQ(block->capture(), ZUtils::kSuccess);
    float end = 0.0f;
    block->getState(StateFogEnd, 0, end);
    EXPECT_EQ(end, 50.0f);
    ASSERT_EQ(device->removeOverride(block.get()), ZUtils::kSuccess);
    device->setState(StateFogEnd, 0, 10.0f);
    ASSERT_EQ(block->capture(), ZUtils::kSuccess);
    block->getState(StateFogEnd, 0, end);
    EXPECT_EQ(end, 10.0f);
    ASSERT_EQ(block->clear(), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
    ASSERT_EQ(block->getStates(states.put()), ZUtils::kSuccess);
    EXPECT_EQ(states->remaining(), 0u);
}

} // namespace
} // namespace OpenGLTest
