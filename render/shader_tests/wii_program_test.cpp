// The console texture-environment program and its TEV stages: typed states, stage
// slots and their checks, preparation on a console device (stages, states and samplers
// handed over in order) and its clean refusal on the other devices, the refresh of
// attribute-provider states when the phase begins, device stages remade only after a
// change, and the stored forms of every version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tests/RenderTestSupport.h"
#include "ConsoleDevice.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawopengltest/ShaderTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zrender/RenderStateProvider.h"
#include "zrender/WiiShaderProgram.h"
#include "zrender/WiiShadowmapTexGen.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace ShaderTest {
namespace {

using ZUtils::Ptr;

// Counts its updates.
class CountingProvider final : public ZUtils::Implement<ZRender::RenderStateProvider> {
public:
    // The attribute getters only satisfy the interface; the tests look at the update count and the
    // object's identity.
    ZUtils::Result getAttribute(uint32_t, uint32_t, ZShell::Attribute**) override { return ZShell::kNoSuchAttribute; }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result update(ZRender::RenderContext*) override
    {
        ++updates;
        return ZUtils::kFailure; // ignored by the program
    }
    int updates = 0;
};

// Every test gets its own program and console device. Members are destroyed in reverse order, so
// the symbol manager outlives both of them.
class WiiProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wrapper has already tried to create the program when it was constructed, so this
        // stops a test early if that failed.
        ASSERT_TRUE(program);
        console = ZUtils::make<ConsoleDevice>();
    }

    ZUtils::CSymbolManager symbols;
    ZRender::CWiiShaderProgram program;
    Ptr<ConsoleDevice> console;
};

TEST_F(WiiProgramTest, StatesAreKeptPerKindAndAbsentOnesAnswerByKind)
{
    // The same id and index are written as bool, integer and float. All three must live side by
    // side, so a later write of one kind must not replace another. The argument's type picks the
    // kind, which is why the integers carry an explicit int32_t.
    program->setState(5, 1, true);
    program->setState(5, 1, int32_t(-4));
    program->setState(5, 1, 2.5f);
    int32_t integer = 0;
    ASSERT_EQ(program->getState(5, 1, integer), ZUtils::kSuccess);
    EXPECT_EQ(integer, -4);
    float number = 0;
    ASSERT_EQ(program->getState(5, 1, number), ZUtils::kSuccess);
    EXPECT_EQ(number, 2.5f);
    // The index is part of the key: only index 1 of state 5 was set, so index 0 is absent.
    EXPECT_EQ(program->getState(5, 0, integer), ZDraw::kStateInvalid);
    ZDraw::Vec4b bytes{};
    EXPECT_EQ(program->getState(5, 1, bytes), ZDraw::kStateInvalid);
    Ptr<ZShell::AttributeProvider> provider;
    // A missing provider answers kFailure, while a missing value state answers kStateInvalid.
    // Callers that test for one exact code must know which kind they asked for.
    EXPECT_EQ(program->getState(5, 1, provider.put()), ZUtils::kFailure);

    auto counting = ZUtils::make<CountingProvider>();
    program->setState(9, 0, static_cast<ZShell::AttributeProvider*>(counting.get()));
    // One reference belongs to the local pointer and one to the program. The count is taken before
    // getState below, which hands out a further reference.
    EXPECT_EQ(ZTest::refCount(counting.get()), 2u) << "the program holds the provider";
    ASSERT_EQ(program->getState(9, 0, provider.put()), ZUtils::kSuccess);
    EXPECT_EQ(provider.get(), counting.get());

    EXPECT_EQ(program->getMacroCount(), 0u);
    // Macros and compilation do not apply to this program: both calls answer kNotImplemented, and
    // the macro count stays 0.
    EXPECT_EQ(program->addMacro({"A", "1"}), ZUtils::kNotImplemented);
    EXPECT_EQ(program->compile(0), ZUtils::kNotImplemented);
}

// Every state setter marks a stored program modified, so that no edit is lost on save.
TEST(WiiProgramModified, EveryStateSetterMarksTheHoldingObjectModified)
{
    // The program is created as the inner part of an aggregate. Its modified marks then arrive at
    // this outer object, which counts them.
    auto outer = ZUtils::make<ZTest::MarkedOuter>();
    ZUtils::NDUnknown* inner = nullptr;
    ASSERT_EQ(ZUtils::PtrBase::createInstance(ZRender::CWiiShaderProgram::kCLSID, outer.get(), ZUtils::Unknown::kIID,
                                              reinterpret_cast<void**>(&inner)),
              ZUtils::kSuccess);
    ZRender::WiiShaderProgram* program = nullptr;
    // The query goes through the inner object's own non-delegating interface. The program pointer
    // it returns counts its references on the outer object, so the two pointers have to be given
    // back in different ways at the end.
    ASSERT_EQ(inner->ndQueryInterface(ZRender::WiiShaderProgram::kIID, reinterpret_cast<void**>(&program)),
              ZUtils::kSuccess);
    ZRender::CWiiShadowmapTexGenMatrixProvider provider;
    program->setState(1, 0, static_cast<ZShell::AttributeProvider*>(provider.get()));
    program->setState(1, 0, ZDraw::Matrix4f::identity);
    program->setState(1, 0, ZDraw::Vec4b{1, 2, 3, 4});
    program->setState(1, 0, 0.5f);
    program->setState(1, 0, int32_t(2));
    program->setState(1, 0, true);
    // There are six setters and so six marks: provider, matrix, bytes, float, integer and bool. A
    // new setter that forgets to mark the object would lose its edits on save, so it belongs in
    // this list too.
    EXPECT_EQ(outer->marks, 6);
    program->release(); // the reference went to the outer object
    inner->ndRelease();
}

TEST_F(WiiProgramTest, StageSlotsAreFixedOnceAndCheckedByIndex)
{
    ZTest::LogRecorder log;
    ASSERT_EQ(program->setTevStageCount(0), ZUtils::kSuccess);
    ASSERT_EQ(program->setTevStageCount(4), ZUtils::kSuccess) << "no slots yet: the count can still be set";
    // Once slots exist the count is frozen, even for a smaller number, and the refused call leaves
    // the four slots as they were.
    EXPECT_EQ(program->setTevStageCount(2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Failed to set tev count, already set"), 1u);
    EXPECT_EQ(program->getTevStageCount(), 4u);

    ZRender::CWiiShaderTevStage stage;
    // With four slots the valid indices are 0 to 3, so 4 is the first one outside.
    EXPECT_EQ(program->setTevStage(4, stage.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Failed to set tev stage to index 4 max stages 4"), 1u);
    ASSERT_EQ(program->setTevStage(1, stage.get()), ZUtils::kSuccess);
    Ptr<ZRender::WiiShaderTevStage> got;
    ASSERT_EQ(program->getTevStage(1, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), stage.get());
    // Slot 0 is in range but was never filled, which gives kFailure and its own message. An index
    // outside the slots, such as 7 below, gives kInvalidData instead.
    EXPECT_EQ(program->getTevStage(0, got.put()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Tev stage 0 isn't valid"), 1u);
    EXPECT_EQ(program->getTevStage(7, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Failed to get tev stage to index 7 max stages 4"), 1u);
}

TEST_F(WiiProgramTest, OnADeviceThatIsNoConsoleNothingIsPreparedOrDrawn)
{
    Ptr<ZDraw::Renderer> null;
    ASSERT_EQ(ZDraw::createNullRenderer(null.put()), ZUtils::kSuccess);
    program->setState(1, 0, true);
    EXPECT_FALSE(program->isSupported(null.get()));
    // The error is cleared after the support test, so the one read below can only come from
    // prepare.
    ZUtils::clearError();
    EXPECT_EQ(program->prepare(null.get()), ZUtils::kFailure);
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kFailure) << "raised";
    EXPECT_EQ(program->prepare(nullptr), ZUtils::kFailure);
    Ptr<ZDraw::Shader> drawShader;
    bool rebuilt = true;
    // Beginning a phase without a prepared program is not reported as a failure: it answers kFalse
    // and hands out no shader, so a caller has to check for that before drawing.
    EXPECT_EQ(program->beginPhase(nullptr, null.get(), nullptr, 0, drawShader.put(), nullptr, rebuilt), ZUtils::kFalse);
    EXPECT_FALSE(drawShader);
    null->shutdown();

    // Being a console device is not enough: when it declines to make a program, prepare must pass
    // the failure on.
    console->refusePrograms = true;
    EXPECT_EQ(program->prepare(console.get()), ZUtils::kFailure) << "a console device without programs";
}

TEST_F(WiiProgramTest, PreparationHandsStagesStatesAndSamplersToTheConsoleProgramInOrder)
{
    // The float state set further down ends up on the device, so the device must know state 40 as
    // a float before prepare runs.
    ASSERT_EQ(console->declareUserState(40, 0, ZDraw::kStateFloat, ""), ZUtils::kSuccess);
    program->setTevStageCount(3);
    ZRender::CWiiShaderTevStage first;
    ZRender::CWiiShaderIndirectTevStage third;
    first->setState(7, 0, int32_t(3));
    first->setState(8, 1, true);
    third->setState(2, 0, false);
    program->setTevStage(0, first.get());
    program->setTevStage(2, third.get()); // slot 1 stays empty
    // State 5 is set before state 3, yet the expected log has 3 first: within a kind the states
    // are handed over by ascending id, not in the order they were set.
    program->setState(5, 1, true);
    program->setState(3, 9, false);
    program->setState(6, 0, int32_t(12));
    program->setState(40, 0, 0.75f);
    program->setState(11, 2, ZDraw::Vec4b{1, 2, 3, 255});
    ZDraw::Matrix4f matrix = ZDraw::Matrix4f::identity;
    // The log shows only the fourth row of a matrix, so this row is what makes the matrix
    // recognisable there.
    matrix[3] = ZMath::Vec4f(4, 5, 6, 1);
    program->setState(12, 0, matrix);
    program->addSampler("tex0", 0x25000);

    EXPECT_TRUE(program->isSupported(console.get()));
    ZTest::LogRecorder log;
    ASSERT_EQ(program->prepare(console.get()), ZUtils::kSuccess);
    // An empty slot is logged and skipped; preparation still succeeds and goes on to slot 2.
    EXPECT_EQ(log.count("tev stage 1 didn't have a renderable"), 1u);
    ASSERT_EQ(console->programs.size(), 2u) << "one for the support test, one prepared";
    // Stages come first, then bools, integers, byte vectors and matrices, and samplers last. In
    // "stage 2=1" slot 2 receives the second device stage made, as the empty slot 1 makes none.
    // The sampler's 0x25000 is 151552 in decimal. The float state is absent from this list.
    const CallLog expected = {"stage 0=0",          "stage 2=1",          "bool 3[9]=0",
                              "bool 5[1]=1",        "int 6[0]=12",        "vec4b 11[2]=1,2,3,255",
                              "matrix 12[0]=4,5,6", "sampler tex0=151552"};
    // Index 0 is the program made by isSupported above, which received none of these calls; the
    // prepared one is index 1.
    EXPECT_EQ(console->programs[1]->calls, expected);
    ASSERT_EQ(console->stages.size(), 2u);
    EXPECT_FALSE(console->stages[0]->indirect);
    EXPECT_EQ(console->stages[0]->calls, (CallLog{"bool 8[1]=1", "int 7[0]=3"})) << "bools, then integers";
    EXPECT_TRUE(console->stages[1]->indirect);
    float number = 0;
    ASSERT_EQ(console->getState(40, 0, number), ZUtils::kSuccess);
    EXPECT_EQ(number, 0.75f) << "float states go to the device itself";

    // A second preparation makes a new program; unchanged stages keep their device stage.
    ASSERT_EQ(program->prepare(console.get()), ZUtils::kSuccess);
    EXPECT_EQ(console->programs.size(), 3u);
    EXPECT_EQ(console->stages.size(), 2u);
    first->setState(7, 0, int32_t(4));
    ASSERT_EQ(program->prepare(console.get()), ZUtils::kSuccess);
    // The count goes from 2 to 3, not to 4: only the stage whose state changed is made again, and
    // the indirect stage keeps its device object.
    ASSERT_EQ(console->stages.size(), 3u) << "the changed stage is made again";
    EXPECT_EQ(console->stages[2]->calls, (CallLog{"bool 8[1]=1", "int 7[0]=4"}));
}

TEST_F(WiiProgramTest, AStageAnswersItsStatesAndNeedsAConsoleDevice)
{
    ZRender::CWiiShaderTevStage stage;
    ASSERT_TRUE(stage);
    int32_t integer = 0;
    bool flag = false;
    EXPECT_EQ(stage->getState(1, 0, integer), ZDraw::kStateInvalid);
    stage->setState(1, 0, true);
    EXPECT_EQ(stage->getState(1, 0, integer), ZDraw::kStateInvalid) << "kinds are apart";
    ASSERT_EQ(stage->getState(1, 0, flag), ZUtils::kSuccess);
    EXPECT_TRUE(flag);

    Ptr<ZDraw::Renderer> null;
    ASSERT_EQ(ZDraw::createNullRenderer(null.put()), ZUtils::kSuccess);
    Ptr<ZDraw::WiiTevStage> made;
    // On a device that is no console the stage fails and leaves the output pointer empty, the same
    // refusal the program itself gives.
    EXPECT_EQ(stage->getRenderable(null.get(), made.put()), ZUtils::kFailure);
    EXPECT_FALSE(made);
    null->shutdown();
    ASSERT_EQ(stage->getRenderable(console.get(), made.put()), ZUtils::kSuccess);
    Ptr<ZDraw::WiiTevStage> again;
    ASSERT_EQ(stage->getRenderable(console.get(), again.put()), ZUtils::kSuccess);
    // With no state change in between, the same device stage comes back. Repeated preparation of a
    // program relies on this to avoid making its stages anew.
    EXPECT_EQ(again.get(), made.get());
}

TEST_F(WiiProgramTest, StoredFormsKeepEveryStateAndOlderVersionsAreRead)
{
    // Ids are stored by their symbol names.
    const uint32_t flag = symbols->intern("alphaUpdate");
    // The ids come from the symbol manager because the stored form needs a name for each one; bare
    // numbers, as used in the other tests, would have to have names as well.
    const uint32_t colorOp = symbols->intern("tevColorOp");
    const uint32_t alphaRef = symbols->intern("alphaRef");
    const uint32_t konst = symbols->intern("konstColor");
    const uint32_t indirectMatrix = symbols->intern("indMatrix");
    const uint32_t stageState = symbols->intern("indStage");
    const uint32_t shadowState = symbols->intern("shadowTexGen");
    program->setState(flag, 0, true);
    // The values are chosen so that a mix-up shows: a negative integer, indices other than 0, and
    // four different bytes.
    program->setState(colorOp, 0, int32_t(-12));
    program->setState(alphaRef, 1, 0.25f);
    program->setState(konst, 2, ZDraw::Vec4b{9, 8, 7, 6});
    ZDraw::Matrix4f matrix = ZDraw::Matrix4f::identity;
    matrix[2] = ZMath::Vec4f(1, 2, 3, 4);
    program->setState(indirectMatrix, 0, matrix);
    program->addSampler("tex0", symbols->intern("glowMap"));
    program->setTevStageCount(2);
    ZRender::CWiiShaderIndirectTevStage indirect;
    indirect->setState(stageState, 1, int32_t(7));
    program->setTevStage(1, indirect.get());

    // Both the binary and the XML form must bring back the same states, so each check runs once
    // per codec on a fresh copy.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::WiiShaderProgram> copy = ZIOTest::roundTripAs<ZRender::WiiShaderProgram>(program.get(), codec);
        ASSERT_TRUE(copy);
        bool on = false;
        ASSERT_EQ(copy->getState(flag, 0, on), ZUtils::kSuccess);
        EXPECT_TRUE(on);
        int32_t integer = 0;
        ASSERT_EQ(copy->getState(colorOp, 0, integer), ZUtils::kSuccess);
        EXPECT_EQ(integer, -12);
        float number = 0;
        ASSERT_EQ(copy->getState(alphaRef, 1, number), ZUtils::kSuccess) << "float states are stored";
        EXPECT_EQ(number, 0.25f);
        ZDraw::Vec4b bytes{};
        ASSERT_EQ(copy->getState(konst, 2, bytes), ZUtils::kSuccess);
        EXPECT_EQ(bytes.w, 6);
        ZDraw::Matrix4f got;
        ASSERT_EQ(copy->getState(indirectMatrix, 0, got), ZUtils::kSuccess);
        EXPECT_EQ(got[2].z, 3.0f);
        ASSERT_EQ(copy->getTevStageCount(), 2u);
        Ptr<ZRender::WiiShaderTevStage> stage;
        ASSERT_EQ(copy->getTevStage(1, stage.put()), ZUtils::kSuccess);
        Ptr<ZRender::WiiShaderIndirectTevStage> indirectCopy;
        // The query shows that the stage came back as an indirect stage and not merely as a plain
        // one.
        ASSERT_EQ(indirectCopy.query(stage.get()), ZUtils::kSuccess);
        ASSERT_EQ(stage->getState(stageState, 1, integer), ZUtils::kSuccess);
        EXPECT_EQ(integer, 7);
    }

    // Version 2 has floats and matrices but no providers or samplers; version 3 has
    // no floats.
    ZRender::CWiiShadowmapTexGenMatrixProvider shadows;
    // The provider is added only now, so the round trips above ran without it; the version checks
    // below need it.
    program->setState(shadowState, 0, static_cast<ZShell::AttributeProvider*>(shadows.get()));
    ZRender::CWiiShaderProgram fromTwo;
    ASSERT_EQ(ZIOTest::persistInto(program.get(), fromTwo.get(), 2), ZUtils::kSuccess);
    float number = 0;
    // Floats are in version 2 and in the form the round trips above use, but not in version 3.
    // Code that reads them therefore cannot rely on a single "from this version on" test.
    EXPECT_EQ(fromTwo->getState(alphaRef, 1, number), ZUtils::kSuccess);
    ZDraw::Matrix4f got;
    EXPECT_EQ(fromTwo->getState(indirectMatrix, 0, got), ZUtils::kSuccess);
    Ptr<ZShell::AttributeProvider> provider;
    EXPECT_EQ(fromTwo->getState(shadowState, 0, provider.put()), ZUtils::kFailure);
    // A new, empty program takes each version, so a state found in it can only have come from that
    // stored form.
    ZRender::CWiiShaderProgram fromThree;
    ASSERT_EQ(ZIOTest::persistInto(program.get(), fromThree.get(), 3), ZUtils::kSuccess);
    EXPECT_EQ(fromThree->getState(alphaRef, 1, number), ZDraw::kStateInvalid);
    int32_t integer = 0;
    EXPECT_EQ(fromThree->getState(colorOp, 0, integer), ZUtils::kSuccess);
    ASSERT_EQ(fromThree->getState(shadowState, 0, provider.put()), ZUtils::kSuccess);
    Ptr<ZRender::WiiShadowmapTexGenMatrixProvider> shadowsCopy;
    // The stored provider must return as its concrete kind, not just as some attribute provider.
    EXPECT_EQ(shadowsCopy.query(provider.get()), ZUtils::kSuccess);

    // The program and its stages have version numbers of their own: the program refuses 5, the
    // indirect stage refuses 0 and 2. Adding a version to either means changing these lists.
    ZIOTest::expectVersionsRefused(program.get(), {5u});
    ZIOTest::expectVersionsRefused(indirect.get(), {0u, 2u});
}

// Beginning the phase puts the prepared program into a programmable shader (made by the
// OpenGL device inside the console device) and refreshes the attribute providers.
TEST_F(OpenGLShaderTest, BeginningAConsoleProgramsPhaseRefreshesItsProviders)
{
    ZRender::CWiiShaderProgram program;
    auto console = ZUtils::make<ConsoleDevice>(device.get());
    auto counting = ZUtils::make<CountingProvider>();
    program->setState(9, 0, static_cast<ZShell::AttributeProvider*>(counting.get()));
    Ptr<ZDraw::Shader> drawShader;
    bool rebuilt = false;
    EXPECT_EQ(program->beginPhase(nullptr, console.get(), nullptr, 0, drawShader.put(), nullptr, rebuilt),
              ZUtils::kFalse)
        << "not prepared yet";
    // A phase that cannot begin must not touch the providers.
    EXPECT_EQ(counting->updates, 0);
    ASSERT_EQ(program->prepare(console.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->beginPhase(nullptr, console.get(), nullptr, 0, drawShader.put(), nullptr, rebuilt),
              ZUtils::kSuccess);
    // The flag started as false, so the first successful begin has set it: the caller learns that
    // the shader it receives is newly built.
    EXPECT_TRUE(rebuilt);
    Ptr<ZDraw::ProgrammableShader> programmable;
    ASSERT_EQ(programmable.query(drawShader.get()), ZUtils::kSuccess);
    // The provider's update answers kFailure, yet the phase began with kSuccess. The total after
    // prepare and beginPhase together is one update.
    EXPECT_EQ(counting->updates, 1);
    // The program was begun above with phase 0. Any other phase number, like the one here, answers
    // kFalse, and the update count stays at 1.
    EXPECT_EQ(program->beginPhase(nullptr, console.get(), nullptr, 0x12345, drawShader.put(), nullptr, rebuilt),
              ZUtils::kFalse)
        << "another phase";
    EXPECT_EQ(counting->updates, 1);
}

} // namespace
} // namespace ShaderTest
