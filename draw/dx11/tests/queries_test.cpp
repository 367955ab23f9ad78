// Compute models with their dispatch, and state blocks applied to and captured from
// the device (the occlusion queries are tested in the draw conformance suite).
#include <algorithm>
#include <string>

#include "DX11ProgramImpl.h"
#include "DX11Queries.h"
#include "DX11TestSupport.h"
#include "zdrawstates/States.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

class DX11QueriesTest : public DX11DeviceTest {
protected:
    // Index of the first recorded call with this exact text. A call that was never made gives
    // calls.size(), past every real index, so an order check whose left side is missing fails.
    size_t position(const std::string& call)
    {
        const std::vector<std::string>& calls = contextRecord(*device).calls;
        return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }
};

TEST_F(DX11QueriesTest, ComputeModelsDispatchAfterThePendingStates)
{
    ZUtils::Ptr<ComputeModel> model;
    ASSERT_EQ(device->createComputeModel(model.put()), ZUtils::kSuccess);
    auto* own = static_cast<DX11ComputeModel*>(model.get());
    EXPECT_FALSE(own->isReady());
    ASSERT_EQ(model->setGroupCount(4, 4, 1), ZUtils::kSuccess);
    EXPECT_TRUE(own->isReady());
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    model->getGroupCount(x, y, z);
    // Packs the three counts into one number, 4 * 100 + 4 * 10 + 1 = 441, so a z count that ends
    // up in the place of x or y shows as 144 or 414.
    EXPECT_EQ(x * 100 + y * 10 + z, 441u);

    // Gives the dispatch a state change to flush. The order check below needs the blend bind ahead
    // of the dispatch in the record, as compute work must see the states set before it.
    ASSERT_EQ(device->setState(StateBlending, 0, true), ZUtils::kSuccess);
    ASSERT_EQ(own->dispatch(), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.dispatches.size(), 1u);
    EXPECT_EQ(record.dispatches[0].x * 100 + record.dispatches[0].y * 10 + record.dispatches[0].z, 441u);
    EXPECT_LT(position("OMSetBlendState"), position("Dispatch"));

    device->shutdown();
    // The model's own pointer keeps it alive past the shutdown, so the call is still valid and has
    // to report failure rather than reach the context.
    EXPECT_EQ(own->dispatch(), ZUtils::kFailure);
}

TEST_F(DX11QueriesTest, StateBlocksApplyUntilTheFirstRefusalAndCaptureTheDevice)
{
    ZUtils::Ptr<StateBlock> block;
    ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
    // A bool state the device keeps no value of is refused; the int after it is not set.
    ASSERT_EQ(block->setState(0x7FFF0001u, 0, true), ZUtils::kSuccess);
    ASSERT_EQ(block->setState(StateStencilReference, 0, int32_t{9}), ZUtils::kSuccess);
    EXPECT_TRUE(ZUtils::failed(block->apply()));
    // Starts at a value other than 9, so that a getState that writes nothing cannot be taken for
    // the block's value.
    int32_t reference = -1;
    device->getState(StateStencilReference, 0, reference);
    EXPECT_NE(reference, 9);

    ZUtils::Ptr<StateBlock> saved;
    ASSERT_EQ(device->createStateBlock(saved.put()), ZUtils::kSuccess);
    Matrix4f world = Matrix4f::identity;
    world.setPosition(ZMath::Vec3<float>(4.0f, 5.0f, 6.0f));
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateDepthWrite, 0, false), ZUtils::kSuccess);
    // These entries name the states to capture. Their values are the opposite of the device's
    // (identity against a moved matrix, true against false), so the checks below pass only if
    // capture overwrites them.
    ASSERT_EQ(saved->setState(StateWorldMatrix, 0, Matrix4f::identity), ZUtils::kSuccess);
    ASSERT_EQ(saved->setState(StateDepthWrite, 0, true), ZUtils::kSuccess);
    ASSERT_EQ(saved->capture(), ZUtils::kSuccess);
    Matrix4f captured;
    ASSERT_EQ(saved->getState(StateWorldMatrix, 0, captured), ZUtils::kSuccess);
    EXPECT_TRUE(captured == world);
    EXPECT_FALSE(saved->isStateEnabled(StateDepthWrite, 0));

    // A block that outlives its device no longer reaches it.
    device->shutdown();
    device = nullptr;
    EXPECT_EQ(saved->apply(), ZUtils::kFailure);
    ZUtils::Ptr<Renderer> none;
    EXPECT_EQ(saved->getRenderer(none.put()), ZUtils::kFailure);
}

} // namespace
} // namespace DX11Test
