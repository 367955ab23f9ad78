// Shader filters and profile shader classes on the null device: variable and state
// tests, the comparators' table, resolution through a profile or the fixed-function
// default, descriptions and stored forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/MemoryPipe.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrendertest/NullRendererTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::StateComparator;
using ZUtils::Ptr;

// Exercises shader filters and the profile-resolved shader class on the null renderer's device. A
// filter is asked two separate questions: whether its variables are true in a profile, and whether
// its comparators hold for the device's states. The fixture supplies an empty filter and an empty
// profile, and ProfileShaderClassTest adds a shader class that finds its real class by an interned
// name in that profile. Refused calls are checked twice, by their result code and by the message a
// LogRecorder catches. Stored forms are written and read back through the binary and the XML
// codec, then compared field by field.
struct ShaderFilterTest : ZRenderTest::NullRendererTest {
    void SetUp() override
    {
        // A fatal assertion inside a called function returns from that function alone. The wrapper
        // makes this SetUp stop as well, before anything uses a device that was not created.
        ASSERT_NO_FATAL_FAILURE(NullRendererTest::SetUp());
        ASSERT_TRUE(filter && profile);
    }

    // Declared ahead of the filter and the profile because members are destroyed in reverse order,
    // so the symbols outlive the objects that refer to them by ID.
    ZUtils::CSymbolManager symbols;
    ZRender::CShaderFilter filter;
    ZRender::CShaderProfile profile;
};

// Fills in the function and the type and leaves the operand to the caller, who must write the
// value member that fits the type, such as floatValue for kStateFloat.
StateComparator comparator(uint32_t function, uint32_t type)
{
    StateComparator test;
    test.function = function;
    test.type = type;
    return test;
}

TEST_F(ShaderFilterTest, VariablesMustAllBeTrueInTheProfile)
{
    // With nothing to check the filter passes, so an empty filter acts as a match for whatever
    // profile it is given.
    EXPECT_TRUE(filter->matchesVariables(profile.get())) << "no variables match every profile";
    const uint32_t high = symbols->intern("testHigh"), wide = symbols->intern("testWide");
    ASSERT_EQ(filter->addVariable(high), ZUtils::kSuccess);
    // The recorder starts after the first, accepted add, so the one message counted below belongs
    // to the repeated add.
    ZTest::LogRecorder log;
    EXPECT_EQ(filter->addVariable(high), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Variable 'testHigh' already exists"), 1u);
    filter->addVariable(wide);
    // A variable the profile does not hold counts as not true. It makes the filter fail quietly
    // instead of raising an error.
    EXPECT_FALSE(filter->matchesVariables(profile.get())) << "unknown variables";
    // One variable is true and the other false, which shows that a single true variable is not
    // enough. Switching the second to true is then the sole change before the match succeeds.
    profile->addVariable(high, "", true);
    profile->addVariable(wide, "", false);
    EXPECT_FALSE(filter->matchesVariables(profile.get()));
    profile->setVariable(wide, true);
    EXPECT_TRUE(filter->matchesVariables(profile.get()));
    Ptr<ZUtils::SymbolIDCollector> variables;
    filter->getVariables(variables.put());
    // Two entries come back although three adds were made: the refused duplicate left nothing
    // behind.
    EXPECT_EQ(ZUtils::itemsOf(variables.get()), (std::vector<uint32_t>{high, wide}));
}

TEST_F(ShaderFilterTest, ComparatorsTestTheDeviceStates)
{
    EXPECT_TRUE(filter->matchesStates(device.get())) << "no comparators match every device";
    // These are the left operands for the table below: the device's value stands left of the
    // operator and the comparator's value right. With 0.5 on the device and 0.75 in the
    // comparator, "less" passes.
    device->setState(ZDraw::StateAlphaReference, 0, 0.5f);
    device->setState(ZDraw::StateAlphaFunction, 0, int32_t{3});
    device->setState(ZDraw::StateDiffuseColor, 0, ZDraw::Vec4f(1.0f, 2.0f, 3.0f, 4.0f));

    struct Case {
        const char* what;
        uint32_t state;
        StateComparator test;
        bool passes;
    };
    std::vector<Case> cases;
    // The comparator is taken by value, so each row keeps its own copy and the shared variable t
    // can be altered for the next row without touching earlier ones.
    auto add = [&](const char* what, uint32_t state, StateComparator test, bool passes) {
        cases.push_back({what, state, test, passes});
    };
    StateComparator t = comparator(ZRender::kCompareLess, ZDraw::kStateFloat);
    t.value.floatValue = 0.75f;
    add("0.5 < 0.75", ZDraw::StateAlphaReference, t, true);
    t.function = ZRender::kCompareGreaterEqual;
    add("0.5 >= 0.75", ZDraw::StateAlphaReference, t, false);
    t = comparator(ZRender::kCompareEqual, ZDraw::kStateInt);
    t.value.intValue = 3;
    add("3 == 3", ZDraw::StateAlphaFunction, t, true);
    // The operand is still 3 and equals the device's value, so the failure comes from the function
    // code alone: a code the filter does not know fails the match.
    t.function = 9;
    add("unknown code", ZDraw::StateAlphaFunction, t, false);
    t = comparator(ZRender::kCompareNotEqual, ZDraw::kStateVec4f);
    // Not-equal on a vector needs one differing component. Against the device's (1, 2, 3, 4) the
    // first array differs nowhere and fails, while the second differs in the last component, 4
    // against 5, and passes.
    const float same[4] = {1, 2, 3, 4}, oneDiffers[4] = {1, 2, 3, 5};
    std::copy(same, same + 4, t.value.vec4fValue);
    add("all equal: not equal fails", ZDraw::StateDiffuseColor, t, false);
    std::copy(oneDiffers, oneDiffers + 4, t.value.vec4fValue);
    add("one differs: not equal passes", ZDraw::StateDiffuseColor, t, true);
    // The operand is still (1, 2, 3, 5). The first three components are equal and 4 <= 5, so the
    // comparison holds throughout.
    t.function = ZRender::kCompareLessEqual;
    add("<= holds in every component", ZDraw::StateDiffuseColor, t, true);
    // Ordering tests must hold in all four components, unlike not-equal: 4 < 5 is true, but 1 < 1
    // is not, and that is enough to fail.
    t.function = ZRender::kCompareLess;
    add("< fails where components are equal", ZDraw::StateDiffuseColor, t, false);
    // No matrix operand is filled in and the test has not set the world matrix, because the
    // outcome must not depend on either.
    t = comparator(ZRender::kCompareEqual, ZDraw::kStateMatrix);
    add("matrix comparators always pass", ZDraw::StateWorldMatrix, t, true);

    for (const Case& c : cases) {
        // A new filter per row lets that row's comparator decide the result by itself. One shared
        // filter would also refuse the rows that repeat a state at index 0.
        ZRender::CShaderFilter one;
        ASSERT_EQ(one->addComparator(c.state, 0, c.test), ZUtils::kSuccess);
        EXPECT_EQ(one->matchesStates(device.get()), c.passes) << c.what;
        // Reading back covers the row with code 9 too: an unknown function is accepted and kept as
        // given, and shows its effect at matching time.
        StateComparator back;
        ASSERT_EQ(one->getComparator(c.state, 0, back), ZUtils::kSuccess);
        EXPECT_EQ(back.function, c.test.function) << c.what;
    }

    ZTest::LogRecorder log;
    t = comparator(ZRender::kCompareEqual, ZDraw::kStateInt);
    // A comparator is identified by its state together with its index. Adding the same pair again
    // is refused, even with an identical comparator.
    ASSERT_EQ(filter->addComparator(ZDraw::StateAlphaFunction, 0, t), ZUtils::kSuccess);
    EXPECT_EQ(filter->addComparator(ZDraw::StateAlphaFunction, 0, t), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("A comparator for ZDraw::StateAlphaFunction[0] already exists in this filter"), 1u);
    StateComparator missing;
    // Index 1 of a state that has a comparator at index 0 is still a miss, so a lookup does not
    // fall back to another index.
    EXPECT_EQ(filter->getComparator(ZDraw::StateAlphaFunction, 1, missing), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("A no comparator for ZDraw::StateAlphaFunction[1] exists in this filter"), 1u);
}

TEST_F(ShaderFilterTest, FiltersAreStoredThroughBothCodecs)
{
    const uint32_t high = symbols->intern("testHigh");
    filter->addVariable(high);
    // This comparator is stored and read but not matched against the device, so its integer vector
    // type need not fit the colour state it is attached to.
    StateComparator t = comparator(ZRender::kCompareGreater, ZDraw::kStateVec4i);
    // Mixed signs and a non-zero index make a lost sign, a swapped cell or a dropped index visible
    // after reading.
    const int32_t cells[4] = {-1, 2, -3, 4};
    std::copy(cells, cells + 4, t.value.vec4iValue);
    filter->addComparator(ZDraw::StateDiffuseColor, 2, t);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::ShaderFilter> copy = ZIOTest::roundTripAs<ZRender::ShaderFilter>(filter.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<ZUtils::SymbolIDCollector> variables;
        copy->getVariables(variables.put());
        // The expected ID was interned before writing, so the variable has to come back as the
        // same symbol and not merely as one with an equal count.
        EXPECT_EQ(ZUtils::itemsOf(variables.get()), (std::vector<uint32_t>{high}));
        StateComparator back;
        ASSERT_EQ(copy->getComparator(ZDraw::StateDiffuseColor, 2, back), ZUtils::kSuccess);
        EXPECT_EQ(back.function, ZRender::kCompareGreater);
        EXPECT_EQ(back.value.vec4iValue[2], -3);
    }
}

// Adds a class that does no drawing of its own but looks up another by name. The inherited filter
// is used as the condition under which the profile offers that class.
struct ProfileShaderClassTest : ShaderFilterTest {
    void SetUp() override
    {
        ShaderFilterTest::SetUp();
        ASSERT_TRUE(shaderClass);
        // The name is the key for the profile lookup; a class registered under another symbol
        // would not be found.
        shaderClass->setClassName(surface);
    }
    // Passes the profile, or null for the fixed-function default, as the extra argument and hands
    // the result code out by reference. The render context is null, so resolution has to work from
    // the device and the profile alone.
    std::vector<uint32_t> phasesWith(ZUtils::Unknown* extra, ZUtils::Result& result)
    {
        Ptr<ZUtils::UInt32Collector> phases;
        result = shaderClass->getPhases(nullptr, device.get(), extra, phases.put());
        return ZUtils::itemsOf(phases.get());
    }

    // Initialised from the base fixture's symbol manager, which works because base members are
    // constructed before those of the derived struct.
    uint32_t surface = symbols->intern("testSurface");
    ZRender::CProfileShaderClass shaderClass;
};

TEST_F(ProfileShaderClassTest, DrawsWithTheProfilesClassOrTheFixedFunctionDefault)
{
    // Starts as a failure so that the success checked below must have been written by the call.
    ZUtils::Result result = ZUtils::kFailure;
    EXPECT_EQ(phasesWith(nullptr, result), (std::vector<uint32_t>{ZRender::kPhaseSimpleLighting}));
    EXPECT_EQ(result, ZUtils::kSuccess);
    Ptr<ZDraw::Shader> drawShader;
    Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    ASSERT_EQ(shaderClass->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    // The query succeeds only if the draw shader offers the StandardShader interface, which tells
    // the default class from a missing one.
    Ptr<ZDraw::StandardShader> standard;
    EXPECT_EQ(standard.query(drawShader.get()), ZUtils::kSuccess);

    // A profile without a class for the name: nothing is drawn.
    {
        ZTest::LogRecorder log;
        // Having a profile rules out the default: the missing name gives no phases and a failure.
        // Beginning then returns kFalse and no shader, and ending still succeeds with a null
        // state.
        EXPECT_TRUE(phasesWith(profile.get(), result).empty());
        EXPECT_EQ(result, ZUtils::kFailure);
        Ptr<ZDraw::Shader> none;
        EXPECT_EQ(shaderClass->beginPhase(nullptr, device.get(), profile.get(), 0, none.put(), state.put(), rebuilt),
                  ZUtils::kFalse);
        EXPECT_EQ(shaderClass->endPhase(nullptr, device.get(), profile.get(), 0, nullptr), ZUtils::kSuccess);
    }

    auto background = ZUtils::make<ZTest::CountingShaderClass>(ZRender::kPhaseBackground);
    // The filter has no variables and no comparators, so it matches and the registered class is
    // eligible at once.
    profile->addShaderClass(symbols->intern("bg"), surface, 1, filter.get(), background.get());
    EXPECT_EQ(phasesWith(profile.get(), result), (std::vector<uint32_t>{ZRender::kPhaseBackground}));
    // The sort key call takes no profile, so it is checked after getPhases has already been given
    // one.
    EXPECT_EQ(shaderClass->getSortKey(), 0x1234u);
    Ptr<ZDraw::Shader> fromProfile;
    ASSERT_EQ(shaderClass->beginPhase(nullptr, device.get(), profile.get(), ZRender::kPhaseBackground,
                                      fromProfile.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    shaderClass->endPhase(nullptr, device.get(), profile.get(), ZRender::kPhaseBackground, nullptr);
    // Exactly one begin and one end reach the class found in the profile. Asking for the phases
    // beforehand does not count as a begin.
    EXPECT_EQ(background->begun, 1);
    EXPECT_EQ(background->ended, 1);
}

TEST_F(ProfileShaderClassTest, DescriptionsKeepTheirFirstEntries)
{
    const uint32_t diffuse = symbols->intern("diffuseMap");
    shaderClass->addField(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0, false);
    shaderClass->addTexture(diffuse, "Diffuse");
    // The same entry again, with another description. The count stays 1 and the text stays
    // "Diffuse", so the later call is ignored instead of overwriting.
    shaderClass->addTexture(diffuse, "Second");
    shaderClass->addState(ZDraw::StateShininess, 0, true, nullptr);
    // A repeated state and index is ignored as a whole: neither the changed optional flag nor the
    // new text replaces what the first call stored.
    shaderClass->addState(ZDraw::StateShininess, 0, false, "Again");
    EXPECT_EQ(shaderClass->getTextureCount(), 1u);
    uint32_t entry = 0;
    const char* description = nullptr;
    ASSERT_EQ(shaderClass->getTexture(0, entry, description), ZUtils::kSuccess);
    EXPECT_STREQ(description, "Diffuse");
    ASSERT_EQ(shaderClass->getStateCount(), 1u);
    uint32_t state = 0, index = 0;
    bool optional = false;
    // The description pointer still holds the texture's text from above, so the null expected
    // afterwards must be written by this call.
    ASSERT_EQ(shaderClass->getState(0, state, index, optional, description), ZUtils::kSuccess);
    EXPECT_TRUE(optional);
    EXPECT_EQ(description, nullptr) << "an empty description reads as null";
    ZTest::LogRecorder log;
    // With one texture the valid index is 0, so 1 is the first index past the end.
    EXPECT_EQ(shaderClass->getTexture(1, entry, description), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Invalid texture index"), 1u);
    EXPECT_EQ(shaderClass->reservedOperationA(0, 0), ZUtils::kFailure);
}

TEST_F(ProfileShaderClassTest, StoredThroughBothCodecsAndVersionOneHasOnlyFields)
{
    shaderClass->setDescription("Rock surface");
    // Index 3 and the other non-zero values here differ from the zeros the variables start with
    // below, so a value that was not stored cannot pass by chance.
    shaderClass->addField(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 3, true);
    shaderClass->addTexture(symbols->intern("diffuseMap"), "Diffuse");
    shaderClass->addState(ZDraw::StateShininess, 2, false, "Shine");
    shaderClass->addFloatStateValue(ZDraw::StateShininess, 2, 8.0f, 1.0f, 128.0f);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::ProfileShaderClass> copy =
            ZIOTest::roundTripAs<ZRender::ProfileShaderClass>(shaderClass.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getClassName(), surface);
        EXPECT_STREQ(copy->getDescription(), "Rock surface");
        uint32_t type = 0, usage = 0, usageIndex = 0;
        bool optional = false;
        ASSERT_EQ(copy->getField(0, type, usage, usageIndex, optional), ZUtils::kSuccess);
        EXPECT_EQ(usageIndex, 3u);
        uint32_t state = 0, index = 0;
        const char* description = nullptr;
        ASSERT_EQ(copy->getState(0, state, index, optional, description), ZUtils::kSuccess);
        EXPECT_EQ(index, 2u);
        EXPECT_STREQ(description, "Shine");
        EXPECT_EQ(copy->getTextureCount(), 1u);
    }

    // The version is chosen by calling persist directly. Both codecs work on the two ends of one
    // pipe, and writing is finished and closed before reading begins.
    ZIOTest::MemoryPipe pipe;
    ASSERT_TRUE(pipe.in);
    ZIO::CBinaryCodec writer, reader;
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(shaderClass.get()), ZUtils::kSuccess);
    writer->beginWrite(pipe.out.get());
    ASSERT_EQ(stored->persist(writer.get(), 1), ZUtils::kSuccess);
    writer->syncLevel();
    pipe.close();
    reader->beginRead(pipe.in.get());
    // Version 1 is read into the same object, which still holds its texture and state. Their
    // counts drop to 0 and the field count is 1, not 2, so reading replaces the old contents
    // instead of adding to them.
    ASSERT_EQ(stored->persist(reader.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(shaderClass->getFieldCount(), 1u);
    EXPECT_EQ(shaderClass->getTextureCount(), 0u);
    EXPECT_EQ(shaderClass->getStateCount(), 0u);
    ZTest::LogRecorder log;
    // A version above the supported ones is refused by its number, with a failure and one message.
    EXPECT_EQ(stored->persist(reader.get(), 3), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
