// Shader classes on the null device: phases collected, the phase test, the standard
// shader slot of the fixed-function class, descriptions, sort keys and persistence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/MemoryPipe.h"
#include "zrender/RenderPhases.h"
#include "zrender/Shader.h"
#include "zrendertest/NullRendererTest.h"
#include "zstore/Storable.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"
#include "zutils/Random.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::ShaderClass;
using ZRender::SinglePhaseShaderClass;
using ZUtils::Ptr;

// The class id the fixed-function shader class is created by; the tests then use the object
// through the SinglePhaseShaderClass and ShaderClass interfaces.
constexpr ZUtils::UUID kFixedFunctionClass = ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}");

// Reading a collector moves its position, so it is reset first. Without that, a second look at the
// same collector could miss the values already read.
std::vector<uint32_t> valuesOf(ZUtils::UInt32Collector* collector)
{
    collector->reset();
    return ZUtils::itemsOf(collector);
}

// Fixture that holds a fresh fixed-function class for each test, together with the two slots that
// beginPhase fills.
struct ShaderClassTest : ZRenderTest::NullRendererTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullRendererTest::SetUp());
        fixed = ZTest::create<SinglePhaseShaderClass>(kFixedFunctionClass);
        ASSERT_TRUE(fixed);
    }

    // Calls beginPhase with emptied slots, so that the class has to supply a shader each time. A
    // test that wants to offer a shader already in use calls beginPhase directly with a filled
    // slot.
    ZUtils::Result begin(ShaderClass* shader, uint32_t phase, bool& rebuilt)
    {
        return shader->beginPhase(nullptr, device.get(), nullptr, phase, drawShader.put(), state.put(), rebuilt);
    }

    Ptr<SinglePhaseShaderClass> fixed;
    Ptr<ZDraw::Shader> drawShader;
    Ptr<ZUtils::Unknown> state;
};

TEST_F(ShaderClassTest, SinglePhaseClassFillsANewCollectorAndAppendsToAGivenOne)
{
    Ptr<ZUtils::UInt32Collector> phases;
    ASSERT_EQ(fixed->getPhases(nullptr, device.get(), nullptr, phases.put()), ZUtils::kSuccess);
    ASSERT_TRUE(phases);
    // An empty slot gets a new collector, and simple lighting is the phase a new object starts
    // with.
    EXPECT_EQ(valuesOf(phases.get()), std::vector<uint32_t>{ZRender::kPhaseSimpleLighting});

    fixed->setPhase(ZRender::kPhaseForeground);
    // The slot is a plain pointer that already holds the collector, which asks the class to append
    // to it. The reference stays with phases, so the slot must not be released.
    ZUtils::UInt32Collector* slot = phases.get();
    ASSERT_EQ(fixed->getPhases(nullptr, device.get(), nullptr, &slot), ZUtils::kSuccess);
    EXPECT_EQ(slot, phases.get());
    // The phase collected by the first call stays in front: the second call adds the new phase and
    // clears nothing.
    EXPECT_EQ(valuesOf(phases.get()),
              (std::vector<uint32_t>{ZRender::kPhaseSimpleLighting, ZRender::kPhaseForeground}));
    EXPECT_EQ(fixed->getPhase(), ZRender::kPhaseForeground);
}

TEST_F(ShaderClassTest, ASlotHoldingNoCollectorIsRefusedAndKept)
{
    ZTest::LogRecorder log;
    // The device is stored in the slot as a plain Unknown, a real object that can be queried but
    // does not offer the collector interface.
    ZUtils::Unknown* other = device.get();
    auto* slot = reinterpret_cast<ZUtils::UInt32Collector*>(other);
    EXPECT_EQ(fixed->getPhases(nullptr, device.get(), nullptr, &slot), ZUtils::kInvalidData);
    // The slot is left as it was, so the caller still has the object it put there and can release
    // it.
    EXPECT_EQ(reinterpret_cast<ZUtils::Unknown*>(slot), other);
    EXPECT_EQ(log.count("Existing enumerator unusable"), 1u);
}

TEST_F(ShaderClassTest, PhaseTestAcceptsPhaseZeroAndItsOwnPhaseOnly)
{
    struct Case {
        uint32_t phase;
        ZUtils::Result expected;
    };
    // Phase 0 stands for no particular phase and is accepted, as is the object's own phase.
    // Another phase gives kFalse, which means nothing to draw and is not an error.
    for (const Case& c : {Case{0, ZUtils::kSuccess}, Case{ZRender::kPhaseSimpleLighting, ZUtils::kSuccess},
                          Case{ZRender::kPhaseAmbientLighting, ZUtils::kFalse}}) {
        SCOPED_TRACE(c.phase);
        // The flag starts as true, so the last case shows that it is cleared even when the phase
        // does not match.
        bool rebuilt = true;
        EXPECT_EQ(begin(fixed.get(), c.phase, rebuilt), c.expected);
        // The fixture's slot still had a shader from the case before, so an empty one shows that
        // no shader is handed out for a phase that is not drawn.
        EXPECT_EQ(static_cast<bool>(drawShader), c.expected == ZUtils::kSuccess);
        EXPECT_EQ(rebuilt, c.expected == ZUtils::kSuccess);
    }
}

TEST_F(ShaderClassTest, FixedFunctionClassKeepsTheStandardShaderInTheSlot)
{
    bool rebuilt = false;
    ASSERT_EQ(begin(fixed.get(), 0, rebuilt), ZUtils::kSuccess);
    EXPECT_TRUE(rebuilt);
    Ptr<ZDraw::StandardShader> standard;
    ASSERT_EQ(standard.query(drawShader.get()), ZUtils::kSuccess);

    // A borrowed pointer to the shader of the first call, offered in the slot. The class
    // recognizes the standard shader and keeps it, and the flag goes from true to false, so the
    // caller knows that nothing has to be set up again.
    ZDraw::Shader* held = drawShader.get();
    ASSERT_EQ(fixed->beginPhase(nullptr, device.get(), nullptr, 0, &held, state.put(), rebuilt), ZUtils::kSuccess);
    EXPECT_EQ(held, drawShader.get());
    EXPECT_FALSE(rebuilt);
    // The class keeps no state between the start and end of a phase, so endPhase takes a null
    // state.
    EXPECT_FALSE(state);
    EXPECT_EQ(fixed->endPhase(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
}

TEST_F(ShaderClassTest, FixedFunctionDescriptions)
{
    ASSERT_EQ(fixed->getFieldCount(), 12u);
    uint32_t type = 0, usage = 0, usageIndex = 0;
    // Starts as true so that field 0, which is required, has to write false.
    bool optional = true;
    ASSERT_EQ(fixed->getField(0, type, usage, usageIndex, optional), ZUtils::kSuccess);
    // The four values are compared as one list, so a failure prints all of them together.
    EXPECT_EQ(std::vector<uint32_t>({type, usage, usageIndex, optional}),
              std::vector<uint32_t>({ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0, false}));
    ASSERT_EQ(fixed->getField(11, type, usage, usageIndex, optional), ZUtils::kSuccess);
    EXPECT_EQ(std::vector<uint32_t>({type, usage, usageIndex, optional}),
              std::vector<uint32_t>({ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 7, true}));

    ASSERT_EQ(fixed->getTextureCount(), 2u);
    uint32_t entry = 0;
    const char* description = nullptr;
    ASSERT_EQ(fixed->getTexture(1, entry, description), ZUtils::kSuccess);
    EXPECT_EQ(entry, ZUtils::CSymbolManager()->lookup("specularMap"));
    EXPECT_STREQ(description, "Specular Map");

    ZTest::LogRecorder log;
    // The 12 fields end at index 11 and the 2 textures at index 1, so both calls go one past the
    // end, and each logs its own line.
    EXPECT_EQ(fixed->getField(12, type, usage, usageIndex, optional), ZUtils::kInvalidData);
    EXPECT_EQ(fixed->getTexture(2, entry, description), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Invalid field index"), 1u);
    EXPECT_EQ(log.count("Invalid texture index"), 1u);

    uint32_t state = 0, index = 0;
    EXPECT_EQ(fixed->getStateCount(), 0u);
    // The class has no states at all, so even index 0 gives kNotImplemented and not the
    // kInvalidData of an index that is too high.
    EXPECT_EQ(fixed->getState(0, state, index, optional, description), ZUtils::kNotImplemented);
    EXPECT_EQ(fixed->prepare(device.get()), ZUtils::kSuccess);
    EXPECT_TRUE(fixed->isSupported(device.get()));
}

TEST_F(ShaderClassTest, NullShaderClassDrawsNothingAndNeedsNothing)
{
    Ptr<ShaderClass> null = ZTest::create<ShaderClass>(ZRender::CNullShaderClass::kCLSID);
    ASSERT_TRUE(null);
    Ptr<ZUtils::UInt32Collector> phases;
    EXPECT_EQ(null->getPhases(nullptr, device.get(), nullptr, phases.put()), ZUtils::kSuccess);
    // Success without a collector: the null class makes none when it has no phases, so callers
    // have to allow for a null pointer here.
    EXPECT_FALSE(phases);
    bool rebuilt = false;
    // Even phase 0, which the fixed-function class accepts, fails here. It is kFailure and not
    // kFalse, so a caller can tell it from a phase that merely does not match.
    EXPECT_EQ(begin(null.get(), 0, rebuilt), ZUtils::kFailure);
    EXPECT_EQ(null->endPhase(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);

    uint32_t a = 0, b = 0, c = 0;
    bool optional = false;
    const char* text = nullptr;
    EXPECT_EQ(null->getFieldCount() + null->getTextureCount() + null->getStateCount(), 0u);
    EXPECT_EQ(null->getField(0, a, b, c, optional), ZUtils::kNotImplemented);
    EXPECT_EQ(null->getTexture(0, a, text), ZUtils::kNotImplemented);
    EXPECT_EQ(null->getState(0, a, b, optional, text), ZUtils::kNotImplemented);
    EXPECT_EQ(null->prepare(device.get()), ZUtils::kSuccess);
    EXPECT_TRUE(null->isSupported(device.get()));
}

TEST(ShaderSortKey, SuccessiveShadersTakeSuccessiveValuesOfTheProcessSequence)
{
    ZUtils::CPseudoRandomGenerator random;
    // Sort keys are drawn from the same sequence this generator reads. The first two values are
    // noted, then the same seed starts the sequence over, so the next two shaders created must get
    // them.
    random->setSeed(77);
    uint32_t first = random->nextUInt32();
    uint32_t second = random->nextUInt32();
    random->setSeed(77);
    // The order matters: the null class is created first and takes the first value. Anything else
    // drawing from the sequence between the reseeding and these two lines would shift the keys.
    Ptr<ShaderClass> null = ZTest::create<ShaderClass>(ZRender::CNullShaderClass::kCLSID);
    Ptr<ShaderClass> fixed = ZTest::create<ShaderClass>(kFixedFunctionClass);
    EXPECT_EQ(null->getSortKey(), first);
    EXPECT_EQ(fixed->getSortKey(), second);
}

TEST(ShaderSortKey, InstanceKeyJoinsTheLowBytesOfClassAndOwnKey)
{
    // The low byte of the class key, 0x78, goes above the low byte of the own key, 0x01, which
    // gives 0x7801. With false, the own key is returned whole and the class key plays no part.
    EXPECT_EQ(ZRender::instanceSortKey(true, 0x12345678u, 0xABCDEF01u), 0x7801u);
    EXPECT_EQ(ZRender::instanceSortKey(false, 0x12345678u, 0xABCDEF01u), 0xABCDEF01u);
}

TEST(SymbolSlotKey, OrdersBySymbolThenSlot)
{
    using Key = ZRender::SymbolSlotKey;
    // The symbol decides first, so {5, 9} comes before {6, 0} although its slot is larger; the
    // slot matters only between equal symbols.
    EXPECT_LT((Key{5, 9}), (Key{6, 0}));
    EXPECT_LT((Key{5, 1}), (Key{5, 2}));
    // 0x80000001 would be negative as a signed number and sort first, so the symbols have to be
    // compared as unsigned.
    EXPECT_LT((Key{5, 1}), (Key{0x80000001u, 0}));
    EXPECT_TRUE(Key{}.empty());
    // A key is empty only if both parts are zero; a symbol of 0 with slot 1 still counts as a key.
    EXPECT_FALSE((Key{0, 1}).empty());
}

TEST_F(ShaderClassTest, PhaseIsStoredThroughBothCodecs)
{
    // A phase other than the starting one, so a copy that read nothing would be noticed.
    fixed->setPhase(ZRender::kPhaseDepthSort);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<SinglePhaseShaderClass> copy = ZIOTest::roundTripAs<SinglePhaseShaderClass>(fixed.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getPhase(), ZRender::kPhaseDepthSort);
        // The sort key is not part of the stored data: the copy draws one of its own when it is
        // created.
        EXPECT_NE(copy->getSortKey(), fixed->getSortKey());
    }
}

TEST_F(ShaderClassTest, UnknownVersionsFailBeforeAnythingIsCoded)
{
    ZIOTest::MemoryPipe pipe;
    ASSERT_TRUE(pipe.in);
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(fixed.get()), ZUtils::kSuccess);
    fixed->setPhase(ZRender::kPhaseDepthSort);
    ZIO::CBinaryCodec writer;
    ASSERT_EQ(writer->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    // Version 1 is the one the class knows; the versions on either side of it are tried further
    // down.
    ASSERT_EQ(stored->persist(writer.get(), 1), ZUtils::kSuccess);
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    pipe.close();

    // A refused version reads nothing: the phase stays and the stream is still at the
    // stored phase for the version that is read.
    fixed->setPhase(ZRender::kPhaseForeground);
    ZIO::CBinaryCodec reader;
    ASSERT_EQ(reader->beginRead(pipe.in.get()), ZUtils::kSuccess);
    // The same reader is used for both calls. Had the refused one consumed the phase, the next
    // would find no data left and fail.
    EXPECT_EQ(stored->persist(reader.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(fixed->getPhase(), ZRender::kPhaseForeground);
    EXPECT_EQ(stored->persist(reader.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(fixed->getPhase(), ZRender::kPhaseDepthSort);

    Ptr<ZIO::Persistent> null = ZTest::create<ZIO::Persistent>(ZRender::CNullShaderClass::kCLSID);
    // The null class has no fields to store but still checks the version: 0 and 2 fail, and only 1
    // succeeds.
    EXPECT_EQ(null->persist(writer.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(null->persist(writer.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(null->persist(writer.get(), 1), ZUtils::kSuccess);
}

TEST(ShaderClassModified, SetPhaseMarksTheHoldingObjectModified)
{
    auto outer = ZUtils::make<ZTest::MarkedOuter>();
    ZUtils::NDUnknown* inner = nullptr;
    // The shader is created as part of an outer object, so what comes back is its inner Unknown,
    // which counts references for the shader itself and not for the outer object.
    ASSERT_EQ(ZUtils::PtrBase::createInstance(kFixedFunctionClass, outer.get(), ZUtils::Unknown::kIID,
                                              reinterpret_cast<void**>(&inner)),
              ZUtils::kSuccess);
    SinglePhaseShaderClass* shader = nullptr;
    ASSERT_EQ(inner->ndQueryInterface(SinglePhaseShaderClass::kIID, reinterpret_cast<void**>(&shader)),
              ZUtils::kSuccess);
    EXPECT_EQ(shader->setPhase(ZRender::kPhaseForeground), ZUtils::kSuccess);
    // One call gives one mark, and it lands on the outer object, because that is the one whose
    // stored form has changed.
    EXPECT_EQ(outer->marks, 1);
    EXPECT_EQ(shader->getPhase(), ZRender::kPhaseForeground);
    shader->release(); // the reference went to the outer object
    // The inner reference goes last, since the interface used above belongs to the object that it
    // keeps alive.
    inner->ndRelease();
}

} // namespace
