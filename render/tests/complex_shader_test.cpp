// The complex shader on the null device: passes in phase order, required renderables
// queued with the phases, drawing handed to the pass of the phase with one state per
// pass and drawing, the end of a pass's drawing undoing its states, and the stored form.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zrender/ComplexShader.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zrendertest/NullContextTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

namespace {

using ZTest::CountingShaderClass;
using ZUtils::Ptr;

// The complex shader is a member, so it is made with the fixture, before SetUp runs; SetUp only
// checks that it is there once the base has its device and context.
struct ComplexShaderTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        ASSERT_TRUE(complex);
    }

    // Begins a phase on the complex shader and leaves the drawing's state in `state`: pass an
    // empty pointer for a new drawing, or the pointer of an earlier call to go on with that
    // drawing. The device shader is dropped on return, as the tests look only at the result and
    // the state.
    ZUtils::Result begin(uint32_t phase, Ptr<ZUtils::Unknown>& state)
    {
        Ptr<ZDraw::Shader> drawShader;
        bool rebuilt = false;
        ZUtils::Unknown* held = state.detach(); // a state handed back is reused
        ZUtils::Result result =
            complex->beginPhase(context.get(), device.get(), nullptr, phase, drawShader.put(), &held, rebuilt);
        // Detach and attach move the one reference through the in-out argument without counting.
        // Whatever pointer beginPhase leaves, the old one, a new one or null, is owned by `state`
        // again.
        state.attach(held);
        return result;
    }

    ZRender::CComplexShader complex;
};

// A renderable that lists the complex shader's phases while it is scheduled.
class PhaseLister final : public ZUtils::Implement<ZRender::Renderable> {
public:
    // The shader is kept as a plain pointer and must outlive the lister; in the test it belongs to
    // the fixture.
    explicit PhaseLister(ZRender::Shader* shader) : mShader(shader) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        Ptr<ZUtils::UInt32Collector> collector;
        // Asked for inside scheduleRender, so that what getPhases queues goes to the context that
        // is rendering, where the test counts it.
        EXPECT_EQ(mShader->getPhases(context, device, nullptr, collector.put()), ZUtils::kSuccess);
        phases = ZUtils::itemsOf(collector.get());
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> phases;

private:
    ZRender::Shader* mShader;
};

TEST_F(ComplexShaderTest, PassesKeepPhaseOrderAndRequiredRenderablesAreQueued)
{
    auto first = ZUtils::make<CountingShaderClass>(), second = ZUtils::make<CountingShaderClass>();
    // Added out of order and with 0x30000 twice, so the list expected below shows both the sorting
    // and the merging.
    complex->addPass(0x50000, first.get());
    complex->addPass(0x10000, first.get());
    complex->addPass(0x30000, first.get());
    complex->addPass(0x30000, second.get());
    // A pass without a shader gives its phase a place for a requirement but is missing from the
    // phase list.
    complex->addPass(ZRender::kPhaseForeground, nullptr);
    ZRender::CProfileRenderable required;
    required->setPhase(ZRender::kPhaseForeground);
    ASSERT_EQ(complex->setRequirement(ZRender::kPhaseForeground, required.get()), ZUtils::kSuccess);

    auto lister = ZUtils::make<PhaseLister>(complex.get());
    // Only this render is to be counted. The lister queues nothing itself, so a count of 1 is the
    // required renderable.
    context->resetQueuedCount();
    ASSERT_EQ(context->render(lister.get()), ZUtils::kSuccess);
    EXPECT_EQ(lister->phases, (std::vector<uint32_t>{0x10000, 0x30000, 0x50000}));
    EXPECT_EQ(context->getQueuedCount(), 1u) << "the requirement, without a phase of its own";

    Ptr<ZUtils::Unknown> state;
    ASSERT_EQ(begin(0x30000, state), ZUtils::kSuccess);
    EXPECT_EQ(first->begun, 1) << "a phase keeps its first pass";
    EXPECT_EQ(second->begun, 0);

    ZTest::LogRecorder log;
    // No pass was added for 0x20000, so there is nothing to attach the requirement to: setting it
    // is logged and refused, and reading it fails.
    EXPECT_EQ(complex->setRequirement(0x20000, required.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Phase not found"), 1u);
    Ptr<ZRender::Renderable> got;
    EXPECT_EQ(complex->getRequirement(0x20000, got.put()), ZUtils::kFailure);
    ASSERT_EQ(complex->getRequirement(ZRender::kPhaseForeground, got.put()), ZUtils::kSuccess);
    EXPECT_TRUE(got);
}

TEST_F(ComplexShaderTest, PhaseZeroDrawsTheOnlyPassWithAShader)
{
    auto only = ZUtils::make<CountingShaderClass>();
    complex->addPass(ZRender::kPhaseBackground, only.get());
    Ptr<ZUtils::Unknown> state;
    EXPECT_EQ(begin(ZRender::kPhaseForeground, state), ZUtils::kFalse);
    EXPECT_EQ(begin(0, state), ZUtils::kSuccess);
    EXPECT_EQ(only->begun, 1);
    // The same shader class in a second pass is enough to make phase 0 ambiguous: passes are
    // counted, not classes.
    complex->addPass(ZRender::kPhaseForeground, only.get());
    Ptr<ZUtils::Unknown> other;
    EXPECT_EQ(begin(0, other), ZUtils::kFalse) << "two passes: phase 0 is ambiguous";
    EXPECT_NE(state.get(), other.get()) << "each drawing has a state of its own";
    // A plain pointer, used only to compare identity after the next call.
    ZUtils::Unknown* kept = state.get();
    EXPECT_EQ(begin(ZRender::kPhaseBackground, state), ZUtils::kSuccess);
    EXPECT_EQ(state.get(), kept) << "a drawing that hands its state back keeps it";
}

TEST_F(ComplexShaderTest, PassShadersDrawWithPhaseZeroAndEndWhatTheyBegan)
{
    // A raw shader over a fixed-function class of another phase: phase 0 is accepted.
    ZRender::CRawShader raw;
    auto fixed =
        ZTest::create<ZRender::SinglePhaseShaderClass>(ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}"));
    fixed->setPhase(ZRender::kPhaseAmbientLighting);
    raw->setShaderClass(fixed.get());
    ZRender::CStateBlock block;
    block->disableState(ZDraw::StateDepthWrite, 0);
    // Saving the state is what lets endPhase put it back; disabling it alone does not ask for
    // that.
    block->addSavedState(ZDraw::StateDepthWrite, 0);
    raw->setStateBlock(block.get());
    complex->addPass(ZRender::kPhaseDepthSort, raw.get());

    // Depth writing starts enabled, so that both the change at the beginning and its undoing at
    // the end can be seen.
    device->enableState(ZDraw::StateDepthWrite, 0);
    Ptr<ZUtils::Unknown> state;
    ASSERT_EQ(begin(ZRender::kPhaseDepthSort, state), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    ASSERT_EQ(complex->endPhase(context.get(), device.get(), nullptr, ZRender::kPhaseDepthSort, state.get()),
              ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0)) << "the pass's saved state is put back";
}

TEST_F(ComplexShaderTest, StoredThroughBothCodecs)
{
    auto fixed =
        ZTest::create<ZRender::SinglePhaseShaderClass>(ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}"));
    complex->addPass(ZRender::kPhaseForeground, fixed.get());
    // Added after the foreground pass but expected before it in the copy, so the phase order has
    // to survive storing.
    complex->addPass(ZRender::kPhaseDepth, fixed.get());
    ZRender::CProfileRenderable required;
    complex->setRequirement(ZRender::kPhaseDepth, required.get());
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::ComplexShader> copy = ZIOTest::roundTripAs<ZRender::ComplexShader>(complex.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<ZUtils::UInt32Collector> phases;
        // A null context is accepted here, although the depth phase has a requirement.
        ASSERT_EQ(copy->getPhases(nullptr, device.get(), nullptr, phases.put()), ZUtils::kSuccess);
        EXPECT_EQ(ZUtils::itemsOf(phases.get()),
                  (std::vector<uint32_t>{ZRender::kPhaseDepth, ZRender::kPhaseForeground}));
        Ptr<ZRender::Renderable> readRequired;
        ASSERT_EQ(copy->getRequirement(ZRender::kPhaseDepth, readRequired.put()), ZUtils::kSuccess);
        EXPECT_TRUE(readRequired);
    }
    // Pins the number of stored fields, so adding or removing one has to be reflected here.
    EXPECT_EQ(complex->getFieldCount(), 12u);
}

} // namespace
