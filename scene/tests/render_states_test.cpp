// The render-states node on the null device: its set block in force from its start
// phase to its end phase and the device's earlier values back afterwards, its override
// block installed over the same span, equal phases pairing up, and its stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zdrawstates/States.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/StateBlock.h"
#include "zrendertest/NullContextTest.h"
#include "zrendertest/PartsRoot.h"
#include "zscene/RenderStates.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

struct Seen {
    uint32_t phase;
    bool depthWrite;
    // How many overrides the device has installed at that moment, 0 when it hands out no
    // collector.
    uint32_t overrides;
};

// Queues itself in its phases after the node and records the device as it finds it.
class Probe final : public ZUtils::Implement<ZRender::Renderable> {
public:
    // Queues one entry for each phase the test asks for, so a single probe can look at the device
    // at several points of one frame.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        for (uint32_t phase : phases)
            context->queueRenderable(this, phase, 0, nullptr, 1, 0);
        return ZUtils::kSuccess;
    }
    // Takes a snapshot and changes nothing on the device, so what it records is the work of the
    // node under test.
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override
    {
        Ptr<ZUtils::UnknownCollector> overrides;
        device->getOverrides(overrides.put());
        uint32_t count = 0;
        // The device may give no collector at all; the count then stays 0.
        if (overrides) {
            Ptr<ZUtils::EnumUnknown> walk;
            if (ZUtils::succeeded(walk.query(overrides.get())))
                ZUtils::forEachItem(walk.get(), [&](ZUtils::Unknown*) { ++count; });
        }
        seen.push_back({phase, device->isStateEnabled(ZDraw::StateDepthWrite, 0), count});
        return ZUtils::kSuccess;
    }
    // Set by the test before it renders; an empty list means that the probe is never queued.
    std::vector<uint32_t> phases;
    // In the order the phases ran, and not cleared between frames.
    std::vector<Seen> seen;
};

struct RenderStatesTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        // A fatal failure in the base's SetUp returns just from that function; this wrapper stops
        // here too, before the device is used.
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        node = ZTest::create<ZScene::RenderStates>(ZScene::CRenderStates::kCLSID);
        ASSERT_TRUE(node);
        ASSERT_EQ(renderable.query(node.get()), ZUtils::kSuccess);
        probe = ZUtils::make<Probe>();
        // The frame schedules the node, then the probe.
        frame = ZUtils::make<ZRenderTest::PartsRoot>();
        frame->parts = {renderable.get(), probe.get()};
        // Depth writing starts enabled, so a block that disables it makes a visible difference and
        // its return to enabled can be checked.
        device->enableState(ZDraw::StateDepthWrite, 0);
    }
    // Drops the fixture's own references to the node first and runs the base's TearDown last, the
    // reverse of SetUp.
    void TearDown() override
    {
        renderable = nullptr;
        node = nullptr;
        NullContextTest::TearDown();
    }

    // A block that turns depth writing off and records its earlier value.
    Ptr<ZRender::StateBlock> depthOff()
    {
        auto block = ZTest::create<ZRender::StateBlock>(ZRender::CStateBlock::kCLSID);
        block->disableState(ZDraw::StateDepthWrite, 0);
        // Disabling gives the block the value to apply; this names the state whose device value it
        // must remember, which is what makes restoring possible. Each call builds a new block, so
        // two uses in one test do not share saved values.
        block->addSavedState(ZDraw::StateDepthWrite, 0);
        return block;
    }

    Ptr<ZScene::RenderStates> node;
    Ptr<ZRender::Renderable> renderable;
    Ptr<Probe> probe;
    Ptr<ZRenderTest::PartsRoot> frame;
};

TEST_F(RenderStatesTest, SetBlockHoldsFromTheStartPhaseUntilTheEndPhase)
{
    auto block = depthOff();
    // The result is not kSuccess although the block is kept, as the getter at the end of the test
    // confirms. Callers without a database cannot take this code to mean that the block was
    // refused.
    EXPECT_EQ(node->setSetBlock(block.get()), ZUtils::kNoInterface) << "stored, though held in no database";
    // The start phase keeps its default, which has to take effect before the probe's background
    // entry for the first snapshot to show depth writing off.
    node->setEndPhase(ZRender::kPhaseForeground);
    probe->phases = {ZRender::kPhaseBackground, ZRender::kPhaseForeground};
    ASSERT_EQ(context->render(frame.get()), ZUtils::kSuccess);
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_FALSE(probe->seen[0].depthWrite);
    EXPECT_TRUE(probe->seen[1].depthWrite) << "the end work runs before the end phase's other entries";
    // Checked again after the frame, when no later phase could still put the value back.
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    Ptr<ZRender::StateBlock> held;
    node->getSetBlock(held.put());
    EXPECT_EQ(held.get(), block.get());
}

TEST_F(RenderStatesTest, OverrideBlockIsInstalledOverTheSpan)
{
    // The temporary pointer is gone after this statement, so the node's own reference keeps the
    // block alive.
    node->setOverrideBlock(depthOff().get());
    node->setStartPhase(ZRender::kPhaseBackground);
    node->setEndPhase(ZRender::kPhaseDepthSort);
    // One entry before the span, one within it and one in its end phase, which gives 0, 1 and 0
    // overrides. The end phase itself is already outside the span.
    probe->phases = {ZRender::kPhaseDepth, ZRender::kPhaseAmbientLighting, ZRender::kPhaseDepthSort};
    ASSERT_EQ(context->render(frame.get()), ZUtils::kSuccess);
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen[0].overrides, 0u);
    EXPECT_EQ(probe->seen[1].overrides, 1u);
    EXPECT_EQ(probe->seen[2].overrides, 0u);
}

TEST_F(RenderStatesTest, EqualStartAndEndPhasesPairUpAndRestore)
{
    node->setSetBlock(depthOff().get());
    node->setOverrideBlock(depthOff().get());
    // Both entries of the node land in the same phase, so the phase number cannot tell start from
    // end; the node has to pair them up itself.
    node->setStartPhase(ZRender::kPhaseAmbientLighting);
    node->setEndPhase(ZRender::kPhaseAmbientLighting);
    probe->phases = {ZRender::kPhaseForeground};
    // The second frame would show a start and end that had got out of step in the first, such as
    // an override left installed or a wrong saved value.
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
        ASSERT_EQ(context->render(frame.get()), ZUtils::kSuccess);
        EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0)) << frameNumber;
        // The snapshots add up over the frames: one after the first, two after the second.
        ASSERT_EQ(probe->seen.size(), size_t(frameNumber + 1));
        EXPECT_EQ(probe->seen.back().overrides, 0u) << frameNumber;
    }
}

TEST_F(RenderStatesTest, WithoutBlocksRendersAndTouchesNothing)
{
    probe->phases = {ZRender::kPhaseAmbientLighting};
    ASSERT_EQ(context->render(frame.get()), ZUtils::kSuccess);
    // The node queues its start and end entries even when it has no block to apply.
    EXPECT_EQ(context->getQueuedCount(), 3u) << "two entries of the node and the probe's";
    EXPECT_TRUE(probe->seen.at(0).depthWrite);
    // Calls the node directly in its start phase, outside a frame, to show that having no blocks
    // is not an error there either.
    EXPECT_EQ(renderable->render(context.get(), device.get(), nullptr, node->getStartPhase(), nullptr),
              ZUtils::kSuccess);
    Ptr<ZScene::Cloneable> cloneable;
    ASSERT_EQ(cloneable.query(node.get()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // The node takes part in phases and has no extent to give, so the call reports that and the
    // box is not looked at.
    EXPECT_EQ(node->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
}

TEST_F(RenderStatesTest, StoredFormKeepsPhasesAndBlocksAndRefusesOtherVersions)
{
    node->setStartPhase(ZRender::kPhaseDepth);
    node->setEndPhase(ZRender::kPhaseShadowFinish);
    node->setSetBlock(depthOff().get());
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(node.get()), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> loaded = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(loaded);
    Ptr<ZScene::RenderStates> copy;
    ASSERT_EQ(copy.query(loaded.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getStartPhase(), ZRender::kPhaseDepth);
    EXPECT_EQ(copy->getEndPhase(), ZRender::kPhaseShadowFinish);
    Ptr<ZRender::StateBlock> block;
    copy->getSetBlock(block.put());
    ASSERT_TRUE(block);
    // Looks inside the block that was read back: it must still carry the disabled state, not
    // merely exist.
    EXPECT_FALSE(block->isStateEnabled(ZDraw::StateDepthWrite, 0));

    // Created after the round trip, so the single message counted below belongs to the refused
    // call.
    ZTest::LogRecorder log;
    // A real codec is supplied, so the refusal can be put down to version 2 and not to a missing
    // writer.
    ZIO::CXMLCodec writer;
    EXPECT_EQ(loaded->persist(writer.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
