// The shader profile on the null device: variables and their attributes, resolution
// through prioritised candidate lists with filters, prepared classes, the callers'
// caches, platform variables, user states declared on the device, and the stored form.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/Streams.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrender/ShaderPrograms.h"
#include "zrendertest/NullRendererTest.h"
#include "zshell/Attribute.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::ShaderClass;
using ZRender::ShaderFilter;
using ZRender::ShaderProfileContext;
using ZTest::CountingShaderClass;
using ZUtils::Ptr;

// Each test starts with a device from the base class and an empty profile. The helpers work
// together: filterOn builds a filter, addClass registers a counting class with it, and resolve or
// resolved asks the profile for the winner. addClass registers under the one type name `surface`,
// so the classes it adds in a test compete with one another, and priority, filter, support and
// preparation decide between them.
struct ShaderProfileTest : ZRenderTest::NullRendererTest {
    // One test loads on the background work queue.
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }
    void SetUp() override
    {
        // A fatal assertion in the base only returns from the base function. The wrapper makes
        // this SetUp stop as well, so no test goes on without its device.
        ASSERT_NO_FATAL_FAILURE(NullRendererTest::SetUp());
        ASSERT_TRUE(profile);
    }

    // A filter on the variables given.
    Ptr<ShaderFilter> filterOn(std::vector<uint32_t> variables)
    {
        // Given no variables, the filter carries no condition. addClass relies on that for classes
        // that should be candidates whatever the variables say.
        ZRender::CShaderFilter filter;
        for (uint32_t variable : variables)
            filter->addVariable(variable);
        return filter;
    }
    // The counting class is handed back so that a test can change its answers after registration,
    // through prepareResult or supported, and read how often it was prepared. When a filter is
    // passed in, `variables` is ignored.
    Ptr<CountingShaderClass> addClass(const char* name, uint32_t priority, std::vector<uint32_t> variables = {},
                                      Ptr<ShaderFilter> filter = nullptr)
    {
        auto shaderClass = ZUtils::make<CountingShaderClass>();
        if (!filter)
            filter = filterOn(std::move(variables));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so compile
        // only in functions returning void.
        EXPECT_EQ(profile->addShaderClass(symbols->intern(name), surface, priority, filter.get(), shaderClass.get()),
                  ZUtils::kSuccess);
        return shaderClass;
    }
    // Resolves the surface type for a caller holding `slot` and `cache`.
    ZUtils::Result resolve(Ptr<ShaderClass>& slot, Ptr<ShaderProfileContext>& cache)
    {
        // The two pointers go in and come out. detach gives the caller's reference to the raw
        // pointer without releasing it, and attach takes over whatever came back without adding
        // one. Passing the result of get() instead would leave the Ptr owning an object that the
        // call may have exchanged.
        ShaderClass* held = slot.detach();
        ShaderProfileContext* kept = cache.detach();
        ZUtils::Result result = profile->resolveShaderClass(nullptr, device.get(), surface, &held, &kept);
        slot.attach(held);
        cache.attach(kept);
        return result;
    }
    // Slot and cache start empty on each call, so the choice owes nothing to an earlier caller's
    // cache. The slot drops its reference on return, so the raw pointer is good for comparing, and
    // stays valid only while something else holds the class. It is null when nothing was resolved.
    ShaderClass* resolved()
    {
        Ptr<ShaderClass> slot;
        Ptr<ShaderProfileContext> cache;
        resolve(slot, cache);
        return slot.get();
    }

    // This has to stay ahead of the three ids below: members are initialised in declaration order,
    // and the ids are interned through it.
    ZUtils::CSymbolManager symbols;
    uint32_t surface = symbols->intern("testSurface");
    uint32_t high = symbols->intern("testHigh");
    uint32_t low = symbols->intern("testLow");
    ZRender::CShaderProfile profile;
};

// Only `high` is declared and `low` is not, so the calls below meet both a known and an unknown
// name.
TEST_F(ShaderProfileTest, VariablesAreCheckedAndOfferedAsAttributes)
{
    ASSERT_EQ(profile->addVariable(high, "High quality", true), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(profile->addVariable(high, "", false), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Variable 'testHigh' already exists"), 1u);
    // An unknown name gets the same result code from the setter and the getter, but only the
    // getter logs it. The count of zero has to be taken before getVariable runs.
    EXPECT_EQ(profile->setVariable(low, true), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("testLow"), 0u) << "setting an unknown variable logs nothing";
    bool value = false;
    EXPECT_EQ(profile->getVariable(low, value), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Variable 'testLow' does not exist"), 1u);
    const char* description = nullptr;
    ASSERT_EQ(profile->getVariableInfo(high, value, description), ZUtils::kSuccess);
    EXPECT_TRUE(value);
    EXPECT_STREQ(description, "High quality");

    // The attribute writes the variable, and the variable's setter goes through it.
    Ptr<ZShell::AttributeProvider> provider;
    ASSERT_EQ(provider.query(profile.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> attribute;
    // Attributes are asked for by symbol and index. A variable answers at index 0 only, so index 1
    // finds nothing although `testHigh` exists.
    EXPECT_EQ(provider->getAttribute(high, 1, attribute.put()), ZShell::kNoSuchAttribute);
    ASSERT_EQ(provider->getAttribute(high, 0, attribute.put()), ZUtils::kSuccess);
    ASSERT_EQ(attribute->setBool(false), ZUtils::kSuccess);
    profile->getVariable(high, value);
    EXPECT_FALSE(value);
    profile->setVariable(high, true);
    EXPECT_TRUE(attribute->getBool());
    // A second request hands out the same object, not a new one on the same variable, so the two
    // pointers can be compared.
    Ptr<ZShell::Attribute> again;
    provider->getAttribute(high, 0, again.put());
    EXPECT_EQ(again.get(), attribute.get());

    // An attribute that outlives its profile no longer reaches it.
    provider = nullptr;
    // The provider was queried from the profile and is a reference to the same object, so it has
    // to be let go first. While it was held, replacing the fixture's wrapper would not end the old
    // profile, and the attribute would still reach it.
    profile = ZRender::CShaderProfile();
    // The variable was true a moment ago, so this false comes from the lost profile and not from a
    // stored value.
    EXPECT_FALSE(attribute->getBool());
    EXPECT_TRUE(ZUtils::failed(attribute->setBool(true)));
}

// With both variables true the priorities are 5, 5 and 9, and `best` wins. Turning `high` off
// rejects `best` and leaves a tie at 5, which goes to `first` because it was added earlier.
TEST_F(ShaderProfileTest, HighestPriorityAcceptedClassWinsAndEqualPrioritiesKeepTheirOrder)
{
    profile->addVariable(high, "", true);
    profile->addVariable(low, "", true);
    auto first = addClass("first", 5, {low});
    auto second = addClass("second", 5, {low});
    auto best = addClass("best", 9, {high});
    EXPECT_EQ(resolved(), best.get());
    ASSERT_EQ(profile->setVariable(high, false), ZUtils::kSuccess);
    EXPECT_EQ(resolved(), first.get());
    // Turning the variable back on brings `best` back, so a class rejected by its filter is only
    // passed over for now, unlike one that fails to prepare.
    EXPECT_EQ(profile->setVariable(high, true), ZUtils::kSuccess);
    EXPECT_EQ(resolved(), best.get());
    // `second` matched its filter all along but lost each tie, so its count stays 0. `best` was
    // chosen twice, before and after the switch, and still counts 1.
    EXPECT_EQ(second->prepared, 0) << "only chosen classes are prepared";
    EXPECT_EQ(best->prepared, 1) << "a class is prepared once";

    // With both variables off the filters reject all three classes, and the resolution has no
    // candidate left.
    profile->setVariable(low, false);
    profile->setVariable(high, false);
    ZTest::LogRecorder log;
    // Asked for every frame, a class that resolves nowhere is told once; once it has
    // resolved again, a later failure is told again.
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(resolved(), nullptr);
    // The profile was given no name, which is why the message says <unnamed>. Four failed frames
    // give one message.
    EXPECT_EQ(log.count("Can't resolve shader class testSurface in profile <unnamed>"), 1u);
    // One success in between is enough to arm the message again. The recorder's count runs on, so
    // the three failures that follow raise it from 1 to 2: seven failed resolutions, two messages.
    profile->setVariable(low, true);
    EXPECT_EQ(resolved(), first.get());
    profile->setVariable(low, false);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(resolved(), nullptr);
    EXPECT_EQ(log.count("Can't resolve shader class testSurface in profile <unnamed>"), 2u);
}

TEST_F(ShaderProfileTest, AFilterOnAnUnknownVariableNeverJoins)
{
    auto other = addClass("other", 1);
    ZTest::LogRecorder log;
    // Registration itself succeeds, as addClass expects, even though the filter names a variable
    // the profile does not have. At priority 9 this class would beat `other` at 1 if the filter
    // let it in.
    auto never = addClass("never", 9, {symbols->intern("testMissing")});
    EXPECT_EQ(resolved(), other.get());
    EXPECT_EQ(log.count("Variable 'testMissing' does not exist"), 1u);
}

TEST_F(ShaderProfileTest, AClassThatFailsToPrepareIsDroppedForGoodAndResetPreparesAgain)
{
    auto broken = addClass("broken", 9);
    // This can be set after registration because addShaderClass does not prepare the class; that
    // waits until a resolution chooses it.
    broken->prepareResult = ZUtils::kFalse;
    auto fallback = addClass("fallback", 1);
    // The first resolution tries `broken` at 9, gets kFalse and goes on to `fallback` at 1 within
    // the same call, so the caller still receives a class.
    EXPECT_EQ(resolved(), fallback.get());
    EXPECT_EQ(resolved(), fallback.get());
    // Two resolutions, but one attempt: the second no longer tries the dropped class.
    EXPECT_EQ(broken->prepared, 1);
    EXPECT_EQ(fallback->prepared, 1);

    ASSERT_EQ(profile->resetPrepared(), ZUtils::kSuccess);
    EXPECT_EQ(resolved(), fallback.get());
    // After the reset `fallback` goes from 1 to 2 preparations, while `broken` stays at 1.
    // resetPrepared renews the classes still in use and does not bring a dropped one back.
    EXPECT_EQ(fallback->prepared, 2);
    EXPECT_EQ(broken->prepared, 1);
}

TEST_F(ShaderProfileTest, UnsupportedClassesAreNeverCandidates)
{
    auto unsupported = addClass("unsupported", 9);
    // Priority 9 would win over 1, so getting `plain` shows that support is looked at before
    // priority can count.
    unsupported->supported = false;
    auto plain = addClass("plain", 1);
    EXPECT_EQ(resolved(), plain.get());
}

TEST_F(ShaderProfileTest, DeviceStateComparatorsAreCheckedAtEveryResolution)
{
    // The comparator asks for the lighting state at index 0 to equal true. boolValue is the member
    // that goes with kStateBool, so the two have to be set together.
    ZRender::CShaderFilter lit;
    ZRender::StateComparator lighting;
    lighting.function = ZRender::kCompareEqual;
    lighting.type = ZDraw::kStateBool;
    lighting.value.boolValue = true;
    ASSERT_EQ(lit->addComparator(ZDraw::StateLighting, 0, lighting), ZUtils::kSuccess);
    // The filter is passed ready made, so the empty variable list has no effect. `lit` at 9 wins
    // while lighting is on, and `unlit` at 1 takes over when it is off.
    auto litClass = addClass("lit", 9, {}, lit);
    auto unlit = addClass("unlit", 1);

    // The caller keeps its class and cache; a cached choice is checked against the
    // device states again.
    Ptr<ShaderClass> slot;
    Ptr<ShaderProfileContext> cache;
    // The state must be on before the first resolution, or `unlit` would be the choice that ends
    // up in the cache.
    device->enableState(ZDraw::StateLighting, 0);
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    EXPECT_EQ(slot.get(), litClass.get());
    ASSERT_TRUE(cache);
    // A raw pointer is enough here, since it is only compared with the cache after the next call.
    ShaderProfileContext* firstCache = cache.get();
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    EXPECT_EQ(slot.get(), litClass.get());
    EXPECT_EQ(cache.get(), firstCache) << "a held class and cache are reused";
    // The profile is not told of this change. The slot still holds `lit` and the cache still
    // remembers it, yet the next resolution answers `unlit`. A caller therefore has to resolve
    // again after changing device states and cannot rely on the class it holds.
    device->disableState(ZDraw::StateLighting, 0);
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    EXPECT_EQ(slot.get(), unlit.get());
}

TEST_F(ShaderProfileTest, OneCacheKeepsAChoicePerProfile)
{
    // Both profiles register a class under the same type name, so a cache that told choices apart
    // by type name alone would hand one profile's class to the other.
    ZRender::CShaderProfile other;
    auto mine = addClass("mine", 1);
    auto theirs = ZUtils::make<CountingShaderClass>();
    // addClass works on the fixture's profile only, so this class is registered by hand. The
    // temporary filter lasts until the end of the statement, so the profile has to take its own
    // reference during the call.
    ASSERT_EQ(other->addShaderClass(symbols->intern("theirs"), surface, 1, filterOn({}).get(), theirs.get()),
              ZUtils::kSuccess);
    Ptr<ShaderClass> slot;
    Ptr<ShaderProfileContext> cache;
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    // resolve is tied to the fixture's profile too, so its exchange of references is repeated here
    // for `other`. The slot goes in holding `mine` and has to come out holding `theirs`.
    ShaderClass* held = slot.detach();
    ShaderProfileContext* kept = cache.detach();
    ASSERT_EQ(other->resolveShaderClass(nullptr, device.get(), surface, &held, &kept), ZUtils::kSuccess);
    slot.attach(held);
    cache.attach(kept);
    EXPECT_EQ(slot.get(), theirs.get());
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    EXPECT_EQ(slot.get(), mine.get());

    // A cache that outlives the profile it recorded is harmless.
    other = ZRender::CShaderProfile();
    ASSERT_EQ(resolve(slot, cache), ZUtils::kSuccess);
    EXPECT_EQ(slot.get(), mine.get());
}

TEST_F(ShaderProfileTest, ResolutionSetsThePlatformVariablesItDeclares)
{
    const uint32_t win32 = symbols->intern("win32");
    const uint32_t vs5 = symbols->intern("vs_5_0");
    // Both variables are declared false, so a true read back later can only have been written by
    // the resolution.
    profile->addVariable(win32, "", false);
    profile->addVariable(vs5, "", false);
    addClass("any", 1);
    // Called for its effect on the variables; the class it finds does not matter.
    resolved();
    bool value = false;
    profile->getVariable(win32, value);
    EXPECT_TRUE(value);
    profile->getVariable(vs5, value);
    EXPECT_FALSE(value) << "the null device is of no Direct3D generation";
}

TEST_F(ShaderProfileTest, UserStatesAreDeclaredOnTheDeviceWhenScheduledAndRemovedWithTheProfile)
{
    const uint32_t glow = symbols->intern("testGlow");
    // A user state is known by its name and index together. Index 1 is declared here, index 2 is
    // free when the type is refused below, and index 3 is not declared at all, so each failure has
    // one cause.
    ASSERT_EQ(profile->declareUserState(glow, 1, ZDraw::kStateFloat, "Glow"), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(profile->declareUserState(glow, 1, ZDraw::kStateFloat, ""), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("User defined state testGlow[1] already exists"), 1u);
    EXPECT_EQ(profile->declareUserState(glow, 2, 9, ""), ZDraw::kStateTypeMismatch);
    EXPECT_EQ(log.count("Unsupported state type 9"), 1u);
    float value = 0, minimum = 0, maximum = 0;
    ASSERT_EQ(profile->getUserState(glow, 1, value, minimum, maximum), ZUtils::kSuccess);
    // Until a range is set, a float state is limited only by the type itself, starting at
    // -FLT_MAX.
    EXPECT_EQ(minimum, -FLT_MAX);
    ASSERT_EQ(profile->setUserState(glow, 1, 0.5f, 0.0f, 2.0f), ZUtils::kSuccess);
    // The type of the arguments picks the overload, so reading into integers asks for an integer
    // state. This one was declared as a float, and the call is refused instead of converting the
    // value.
    int32_t asInteger = 0, intMinimum = 0, intMaximum = 0;
    EXPECT_EQ(profile->getUserState(glow, 1, asInteger, intMinimum, intMaximum), ZDraw::kStateTypeMismatch);
    EXPECT_EQ(log.count("User defined state testGlow[1] was not declared as type integer"), 1u);
    EXPECT_EQ(profile->setUserState(glow, 3, true), ZDraw::kStateInvalid);
    EXPECT_EQ(log.count("User defined state testGlow[3] has not been declared"), 1u);

    // Declaring a state on the profile does not involve the device. Rendering once with the
    // profile set on the context is what declares it there.
    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    context->setShaderProfile(profile.get());
    auto root = ZRender::CProfileRenderable();
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    uint32_t type = 0;
    const char* description = nullptr;
    ASSERT_EQ(device->getUserStateInfo(glow, 1, type, description), ZUtils::kSuccess);
    EXPECT_EQ(type, uint32_t{ZDraw::kStateFloat});
    // The device receives the value and range last set on the profile, 0.5 with a maximum of 2,
    // and not those the state had when it was declared.
    ASSERT_EQ(device->getUserStateDefault(glow, 1, value, minimum, maximum), ZUtils::kSuccess);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(maximum, 2.0f);

    // The context has to let go of the profile before the fixture's wrapper is replaced. Any
    // reference left would keep the profile alive, and its states would stay on the device.
    context->setShaderProfile(nullptr);
    profile = ZRender::CShaderProfile();
    // The next call is meant to fail, so the suppression has to be in place before it.
    ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040308));
    EXPECT_TRUE(ZUtils::failed(device->getUserStateInfo(glow, 1, type, description)));
}

TEST_F(ShaderProfileTest, StoredThroughBothCodecs)
{
    profile->addVariable(high, "High quality", true);
    profile->addVariable(low, "", false);
    ZRender::CShaderFilter filter;
    filter->addVariable(high);
    auto fixed = ZTest::create<ShaderClass>(ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}"));
    ASSERT_EQ(profile->addShaderClass(symbols->intern("fixed"), surface, 7, filter.get(), fixed.get()),
              ZUtils::kSuccess);
    ZRender::CProfileRenderable step;
    step->setPhase(ZRender::kPhaseBackground);
    profile->addRenderable(step.get());
    profile->declareUserState(symbols->intern("testTint"), 0, ZDraw::kStateVec4f, "Tint");

    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // Each pass starts again from the original profile, so a loss in one codec cannot show up
        // as a failure of the other.
        Ptr<ZRender::ShaderProfile> copy = ZIOTest::roundTripAs<ZRender::ShaderProfile>(profile.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<ZUtils::SymbolIDCollector> variables;
        copy->getVariables(variables.put());
        // The ids can be compared directly because the symbols read back are interned to the same
        // ids. The variables come back in the order they were added.
        EXPECT_EQ(ZUtils::itemsOf(variables.get()), (std::vector<uint32_t>{high, low}));
        bool value = false;
        const char* description = nullptr;
        copy->getVariableInfo(high, value, description);
        EXPECT_TRUE(value);
        EXPECT_STREQ(description, "High quality");
        uint32_t typeName = 0, priority = 0;
        Ptr<ShaderFilter> readFilter;
        Ptr<ShaderClass> readClass;
        // An entry is looked up by its own name, `fixed`. The type name it competes under comes
        // out as a result, along with priority, filter and class.
        ASSERT_EQ(copy->getShaderClass(symbols->intern("fixed"), typeName, priority, readFilter.put(), readClass.put()),
                  ZUtils::kSuccess);
        EXPECT_EQ(typeName, surface);
        EXPECT_EQ(priority, 7u);
        ASSERT_TRUE(readFilter && readClass);
        // The filter is matched against the copy and not the original. It passes only if the
        // filter kept its variable and the copy kept that variable's value of true.
        EXPECT_TRUE(readFilter->matchesVariables(copy.get()));
        Ptr<ZUtils::UnknownCollector> renderables;
        copy->getRenderables(renderables.put());
        auto items = ZUtils::objectsOf<ZUtils::Unknown>(renderables.get());
        ASSERT_EQ(items.size(), 1u);
        Ptr<ZRender::ProfileRenderable> readStep;
        ASSERT_EQ(readStep.query(items[0].get()), ZUtils::kSuccess);
        EXPECT_EQ(readStep->getPhase(), ZRender::kPhaseBackground);
        uint32_t type = 0;
        ASSERT_EQ(copy->getUserStateInfo(symbols->intern("testTint"), 0, type, description), ZUtils::kSuccess);
        EXPECT_EQ(type, uint32_t{ZDraw::kStateVec4f});
    }

    // Version 4 has to be turned down, while version 2 is still read, as the last test of this
    // group shows.
    ZIOTest::expectVersionsRefused(profile.get(), {4u});
}

// Loaded on the background work queue, the stored objects that a profile refers to
// arrive after the profile's own fields were read: each lands in its place, the entry's
// class in the entry and the program's source text in the program.
TEST_F(ShaderProfileTest, ObjectsItRefersToArriveInPlaceWhenLoadedOnTheWorkQueue)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("profile.zml2");
    {
        // The block ends the writing database and drops every object made in it, so what is loaded
        // afterwards has to come from the file.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZStore::Clip> text;
        ASSERT_EQ(database->createObject(0, "lit.vert", ZStore::CClip::kCLSID, ZStore::Clip::kIID, text.putVoid()),
                  ZUtils::kSuccess);
        Ptr<ZIO::WriteStream> out;
        uint32_t written = 0;
        ASSERT_EQ(text->openWrite(0, out.put()), ZUtils::kSuccess);
        // 14 is the length of the text without its terminating zero.
        ASSERT_EQ(out->write("void main() {}", 14, &written, true), ZUtils::kSuccess);
        out = nullptr;
        Ptr<ZRender::GLSLShaderProgram> program;
        ASSERT_EQ(database->createObject(0, "lit.glsl", ZRender::CGLSLShaderProgram::kCLSID,
                                         ZRender::GLSLShaderProgram::kIID, program.putVoid()),
                  ZUtils::kSuccess);
        // This makes a chain of stored objects: the profile's entry refers to the program, and the
        // program refers to the clip. Loading the profile has to follow both steps.
        ASSERT_EQ(program->addSource(ZRender::kVertexStage, text.get()), ZUtils::kSuccess);
        Ptr<ZRender::ShaderProfile> stored;
        ASSERT_EQ(database->createObject(0, "stored-profile", ZRender::CShaderProfile::kCLSID,
                                         ZRender::ShaderProfile::kIID, stored.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(stored->addShaderClass(symbols->intern("lit"), surface, 1, filterOn({}).get(), program.get()),
                  ZUtils::kSuccess);
        // Flushing explicitly turns a failed write into a result the test can check before the
        // database closes.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    auto loaded = ZTest::loadOnTheWorkQueue<ZRender::ShaderProfile>(database.get(), "stored-profile");
    ASSERT_TRUE(loaded);

    uint32_t typeName = 0, priority = 0;
    Ptr<ShaderFilter> filter;
    Ptr<ShaderClass> shaderClass;
    ASSERT_EQ(loaded->getShaderClass(symbols->intern("lit"), typeName, priority, filter.put(), shaderClass.put()),
              ZUtils::kSuccess);
    EXPECT_TRUE(filter);
    Ptr<ZRender::GLSLShaderProgram> program;
    // The query fails if the entry came back without its class or with one of another kind, so it
    // checks the first link of the chain.
    ASSERT_EQ(program.query(shaderClass.get()), ZUtils::kSuccess);
    // One source in the vertex stage means the second link arrived too, and in the stage it was
    // stored under.
    EXPECT_EQ(program->getSourceCount(ZRender::kVertexStage), 1u);
}

// A profile renderable as stored at version 5 (a single "swap texture"), with a phase.
std::string storedStep(int streamId, uint32_t phase)
{
    // The tail of an object element that refers to nothing: a reference to stream id 0. The caller
    // writes the opening and the name in front of it. Since 0 means null, real objects need ids of
    // their own; the test below uses 1 for the profile, 2 and 3 for the renderables and 4 for the
    // filter.
    const std::string none = R"(isRef="true" streamId="0"/>)";
    return R"(<object name="renderable" isRef="false" streamId=")" + std::to_string(streamId) +
           R"(" clsid="79181d96-ad36-11da-8f00-000feae922ad" version="5" className="ZRender::CProfileRenderable">)" +
           R"(<object name="setBlock" )" + none + R"(<object name="saveBlock" )" + none +
           R"(<object name="restoreBlock" )" + none + R"(<uint32 name="clearMask">0</uint32>)" +
           R"(<int8 name="saveRenderTarget">0</int8><int8 name="restoreRenderTarget">0</int8>)" +
           R"(<object name="target" )" + none + R"(<object name="quadShader" )" + none +
           R"(<Vec2f name="quadSrc.bmin">0 0</Vec2f><Vec2f name="quadSrc.bmax">1 1</Vec2f>)" +
           R"(<Vec2f name="quadDest.bmin">0 0</Vec2f><Vec2f name="quadDest.bmax">1 1</Vec2f>)" +
           R"(<object name="swap texture" )" + none + R"(<object name="setTex" )" + none +
           R"(<symbol name="setTexIndex">ZUtils::SymbolInvalid</symbol>)" + R"(<object name="addOverrideBlock" )" +
           none + R"(<object name="rmOverrideBlock" )" + none +
           R"(<int8 name="active">1</int8><object name="subProfile" )" + none +
           R"(<symbol name="subView">ZUtils::SymbolInvalid</symbol><symbol name="subProj">ZUtils::SymbolInvalid</symbol>)" +
           R"(<uint32 name="phase">)" + std::to_string(phase) + R"(</uint32><object name="filter" )" + none +
           "</object>";
}

TEST_F(ShaderProfileTest, AVersionTwoProfileGivesItsRecordsPhasesAndFiltersToItsRenderables)
{
    // Requires `testHigh` and no device states. It is written inside the first record only; the
    // second record holds a null reference in its place.
    const std::string filter =
        R"(<object name="filter" isRef="false" streamId="4" clsid="12669538-a21d-11da-8f00-000feae922ad" version="2" className="ZRender::CShaderFilter"><variables><size_t name="size">1</size_t><symbol name="element">testHigh</symbol></variables><states><size_t name="size">0</size_t></states></object>)";
    // In this form the phase and filter stand in the record, ahead of the renderable. Both
    // renderables are written with phase 0 and no filter of their own, so the two different phases
    // and the filter found later must have come from the records.
    const std::string text =
        R"(<?xml version="1.0"?><object name="root" isRef="false" streamId="1" clsid="7756ba5a-9984-11da-8f00-000feae922ad" version="2" className="ZRender::CShaderProfile">)"
        R"(<shaders><size_t name="size">0</size_t></shaders><variables><size_t name="size">0</size_t></variables>)"
        R"(<renderables><size_t name="size">2</size_t>)"
        R"(<renderableEntry><uint32 name="phase">)" +
        std::to_string(ZRender::kPhaseForeground) + R"(</uint32>)" + filter + storedStep(2, 0) +
        R"(</renderableEntry><renderableEntry><uint32 name="phase">)" + std::to_string(ZRender::kPhaseBackground) +
        R"(</uint32><object name="filter" isRef="true" streamId="0"/>)" + storedStep(3, 0) +
        R"(</renderableEntry></renderables><userStates><size_t name="size">0</size_t></userStates></object>)";
    Ptr<ZIO::Persistent> object = ZIOTest::readBack(text, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->onLoaded(), ZUtils::kSuccess); // what the store does after reading
    Ptr<ZRender::ShaderProfile> copy;
    ASSERT_EQ(copy.query(object.get()), ZUtils::kSuccess);
    // The stored list of variables is empty, so `testHigh` has to be declared, and true, before
    // the filter can match at the end.
    copy->addVariable(high, "", true);
    Ptr<ZUtils::UnknownCollector> renderables;
    copy->getRenderables(renderables.put());
    auto items = ZUtils::objectsOf<ZUtils::Unknown>(renderables.get());
    ASSERT_EQ(items.size(), 2u);
    std::vector<uint32_t> phases;
    for (const Ptr<ZUtils::Unknown>& item : items) {
        Ptr<ZRender::ProfileRenderable> step;
        ASSERT_EQ(step.query(item.get()), ZUtils::kSuccess);
        phases.push_back(step->getPhase());
        Ptr<ZUtils::UnknownCollector> swaps;
        step->getSwapTextures(swaps.put());
        EXPECT_TRUE(ZUtils::objectsOf<ZUtils::Unknown>(swaps.get()).empty()) << "a null swap texture: an empty list";
    }
    // The order counts as well as the values: each record's phase must reach the renderable stored
    // beside it.
    EXPECT_EQ(phases, (std::vector<uint32_t>{ZRender::kPhaseForeground, ZRender::kPhaseBackground}));
    Ptr<ZRender::ProfileRenderable> first;
    ASSERT_EQ(first.query(items[0].get()), ZUtils::kSuccess);
    Ptr<ShaderFilter> readFilter;
    first->getFilter(readFilter.put());
    ASSERT_TRUE(readFilter);
    EXPECT_TRUE(readFilter->matchesVariables(copy.get()));
}

} // namespace
