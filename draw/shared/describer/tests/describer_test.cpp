// The standard shader state describer: descriptions, settable and marked sets, the
// default, minimum and maximum attributes, the symbols it binds, and its class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zattributes/TypedAttributes.h"
#include "zdraw/StateBlock.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zdrawstates/DrawAllocation.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"
#include "zutils/Symbol.h"

namespace {

using namespace ZDraw;
using ZShell::Attribute;

// Each test gets a new reference to the describer, but the object behind it is the one shared by
// the process. The tests therefore rely on it keeping nothing from one call to the next.
class Describer : public ::testing::Test {
protected:
    // Whether the attribute has the class (type code) and is a read-only attribute of
    // the state, slot 0, without owner or generator.
    static void expectReadOnly(Attribute* attribute, uint32_t id, uint32_t type)
    {
        EXPECT_EQ(attribute->getType(), type) << std::hex << id;
        EXPECT_EQ(attribute->getId(), id);
        EXPECT_EQ(attribute->getSlot(), 0u);
        EXPECT_TRUE(attribute->isReadOnly());
        EXPECT_FALSE(attribute->hasGenerator());
    }

    CShaderStateDescriber describer;
};

TEST_F(Describer, DescriptionsOfTheStandardStatesOnly)
{
    // Stops here when the class cannot be made, since everything below goes through the pointer.
    ASSERT_TRUE(describer);
    // Two groups: the nine standard states whose rows hold a null text, and identifiers outside
    // the standard range, among them the neighbours just below the first state and just above the
    // last.
    const uint32_t withoutText[] = {StateUserBool,
                                    StateUserInteger,
                                    StateUserFloat,
                                    StateUserVec4f,
                                    StateUserMatrix,
                                    StateWaitVSync,
                                    StateDither,
                                    StateClipping,
                                    StateTextureBitDepthClamp,
                                    0x30000,
                                    kDiffuseMapEntry,
                                    StateWorldMatrix - 1,
                                    StateLightsTypes + 1};
    for (uint32_t id : withoutText) {
        EXPECT_EQ(describer->getStateDescription(id), nullptr) << std::hex << id;
    }
    struct Case {
        uint32_t id;
        const char* text;
    };
    // Texts are shown as they stand, misspelling included.
    const Case cases[] = {{StateWorldMatrix, "World Matrix"},
                          {StateViewAdjProjectionMatrix, "Adjusted ViewProjection Matrix"},
                          {StateFrontFaceMode, "Frontface Winding"},
                          {StateDestinationBlendFactor, "Dest Blend"},
                          {StateTextureTransform, "Texture Transfrom enable"},
                          {StateInstanceCount, "Instance Count"},
                          {StateLightsTypes, "Lights Types"}};
    // The samples are spread over the table, so a row inserted or dropped changes the text found
    // for the samples after it. "Lights Types" is the last row and notices a shift anywhere before
    // it.
    for (const Case& c : cases) {
        ASSERT_NE(describer->getStateDescription(c.id), nullptr) << c.text;
        EXPECT_STREQ(describer->getStateDescription(c.id), c.text);
    }
    // The value type is independent of the attribute class: this state is a float here, while its
    // maximum is checked further down as an integer attribute.
    EXPECT_EQ(describer->getStateType(StateAlphaReference), uint32_t{kStateFloat});
    EXPECT_EQ(describer->getStateType(StateUserMatrix), uint32_t{kStateMatrix});
    EXPECT_EQ(describer->getStateType(0x30000), 0u);
}

// Settable: the four source matrices, TextureMatrix to LightScale, Fog to LightCount,
// InstanceCount and the user values. Marked: the eight material switches.
TEST_F(Describer, SettableAndMarkedSets)
{
    const std::vector<uint32_t> marked = {StateDepthTest,       StateDepthWrite,       StateAlphaTest,
                                          StateBlending,        StateModulateEmissive, StateModulateAmbient,
                                          StateModulateDiffuse, StateModulateSpecular};
    // Visits every standard state, so one that is wrongly settable or marked fails just as one
    // wrongly left out does.
    for (uint32_t id = kFirstStandardState; isStandardState(id); ++id) {
        // Written as ranges, which lean on the order of the identifiers. The first range needs no
        // lower bound because the loop starts at the world matrix. Scene Color lies between
        // LightScale and Fog, so it falls in no range and must not be settable.
        const bool settable = id <= StateAdjProjectionMatrix || (id >= StateTextureMatrix && id <= StateLightScale) ||
                              (id >= StateFog && id <= StateLightCount) || id == StateInstanceCount ||
                              (id >= StateUserBool && id <= StateUserMatrix);
        EXPECT_EQ(describer->isStateSettable(id), settable) << standardState(id).name;
        const bool isMarked = std::find(marked.begin(), marked.end(), id) != marked.end();
        EXPECT_EQ(describer->isMarkedState(id), isMarked) << standardState(id).name;
    }
    // An identifier without a row must answer false to both questions.
    EXPECT_FALSE(describer->isStateSettable(0x30000));
    EXPECT_FALSE(describer->isMarkedState(0x30000));
}

TEST_F(Describer, StatesWithoutAttributesLeaveTheOutArgument)
{
    std::vector<uint32_t> none = {StateSceneColor, StateTextureExtent, StateFrameDuration, StateLightsTypes, 0x30000};
    // The states of single lights form one unbroken block of identifiers, and so do the user
    // values below, so two loops collect them.
    for (uint32_t id = StateLightEnabled; id <= StateLightWorldViewProjectionMatrix; ++id)
        none.push_back(id);
    for (uint32_t id = StateUserBool; id <= StateUserMatrix; ++id)
        none.push_back(id);
    // A marker address that is compared and never followed. Starting from null would hide a call
    // that wrongly clears the argument.
    Attribute* untouched = reinterpret_cast<Attribute*>(0x1);
    for (uint32_t id : none) {
        Attribute* out = untouched;
        EXPECT_EQ(describer->createDefaultAttribute(id, &out), ZUtils::kFailure) << std::hex << id;
        EXPECT_EQ(describer->createMaximumAttribute(id, &out), ZUtils::kFailure) << std::hex << id;
        EXPECT_EQ(out, untouched);
    }
    // Matrices and switches have a default and no range.
    for (uint32_t id :
         {uint32_t{StateWorldMatrix}, uint32_t{StatePaletteMatrix}, uint32_t{StateDepthTest}, uint32_t{StateFog}}) {
        Attribute* out = untouched;
        // These states do have a row; the call fails because the row holds no minimum.
        EXPECT_EQ(describer->createMinimumAttribute(id, &out), ZUtils::kFailure) << std::hex << id;
        EXPECT_EQ(describer->createMaximumAttribute(id, &out), ZUtils::kFailure) << std::hex << id;
        EXPECT_EQ(out, untouched);
        // The same state gives its default, which shows that the refusals above come from the
        // absent range and not from the state itself.
        ZUtils::Ptr<Attribute> byDefault;
        EXPECT_EQ(describer->createDefaultAttribute(id, byDefault.put()), ZUtils::kSuccess) << std::hex << id;
    }
}

TEST_F(Describer, AttributesHoldTheTableValues)
{
    enum Which { kDefault, kMinimum, kMaximum };
    struct Case {
        uint32_t id;
        Which which;
        uint32_t type;
        int32_t integer; // getInt
        float real;      // getFloat
        ZMath::Vec4f vector;
    };
    // Also fills the vector column of the integer and float cases, where it is not compared.
    const ZMath::Vec4f zero(0.0f, 0.0f, 0.0f, 0.0f);
    const ZMath::Vec4f opaque(0.0f, 0.0f, 0.0f, 1.0f);
    const ZMath::Vec4f white(1.0f, 1.0f, 1.0f, 1.0f);
    // For vector cases the float column is the first component: 0 for opaque black, 1 for white.
    // The instance count's maximum is 0xFFFFFFFF, which getInt returns as -1.
    const Case cases[] = {
        {StateDepthFunction, kDefault, ZShell::kAttributeInt, 3, 0.0f, zero},
        {StateDepthFunction, kMaximum, ZShell::kAttributeInt, 7, 0.0f, zero},
        // A float state whose attributes are integers.
        {StateAlphaReference, kMaximum, ZShell::kAttributeInt, 255, 0.0f, zero},
        {StateInstanceCount, kMinimum, ZShell::kAttributeInt, 1, 0.0f, zero},
        {StateInstanceCount, kMaximum, ZShell::kAttributeInt, -1, 0.0f, zero},
        {StateLineWidth, kMaximum, ZShell::kAttributeFloat, 0, 1024.0f, zero},
        {StateFogEnd, kMaximum, ZShell::kAttributeFloat, 0, 10000.0f, zero},
        {StateClearColor, kDefault, ZShell::kAttributeVec4f, 0, 0.0f, opaque},
        {StateAmbientLight, kMinimum, ZShell::kAttributeVec4f, 0, 0.0f, opaque},
        {StateAmbientColor, kMinimum, ZShell::kAttributeVec4f, 0, 0.0f, zero},
        {StateDiffuseColor, kDefault, ZShell::kAttributeVec4f, 0, 1.0f, white},
        {StateFogColor, kMaximum, ZShell::kAttributeVec4f, 0, 1.0f, white},
        {StateColorCombine, kDefault, ZShell::kAttributeInt, 0, 0.0f, zero},
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<Attribute> attribute;
        const ZUtils::Result made = c.which == kDefault   ? describer->createDefaultAttribute(c.id, attribute.put())
                                    : c.which == kMinimum ? describer->createMinimumAttribute(c.id, attribute.put())
                                                          : describer->createMaximumAttribute(c.id, attribute.put());
        // Has to stop the test on failure, because the attribute is used right after.
        ASSERT_EQ(made, ZUtils::kSuccess) << standardState(c.id).name;
        expectReadOnly(attribute.get(), c.id, c.type);
        EXPECT_EQ(attribute->getInt(), c.integer) << standardState(c.id).name;
        // Zero for every case, integers included: UIntAttribute is of the integer kind, so a
        // maximum of 255 reads as 255 through getInt and as 0 here.
        EXPECT_EQ(attribute->getUInt(), 0u) << standardState(c.id).name;
        // Exact comparison works because the table's floats are stored and returned without
        // arithmetic.
        EXPECT_EQ(attribute->getFloat(), c.real) << standardState(c.id).name;
        // Nine occurs in none of the expected vectors, so an untouched argument can be told from
        // one that was written, even with zeros.
        ZMath::Vec4f vector(9.0f);
        const ZUtils::Result read = attribute->getVec4f(vector);
        if (c.type == ZShell::kAttributeVec4f) {
            EXPECT_EQ(read, ZUtils::kSuccess);
            EXPECT_EQ(vector, c.vector) << standardState(c.id).name;
        } else {
            // An attribute of another kind must fail and leave all four nines in place.
            EXPECT_EQ(read, ZUtils::kFailure);
            EXPECT_EQ(vector, ZMath::Vec4f(9.0f)) << standardState(c.id).name;
        }
    }

    // Switches and matrices have getters of their own, so they are checked outside the table.
    // Backface culling is chosen well for this: its default is true, whereas a false one would
    // look like the zero reading of an attribute of another kind.
    ZUtils::Ptr<Attribute> culling;
    ASSERT_EQ(describer->createDefaultAttribute(StateCullBackFacing, culling.put()), ZUtils::kSuccess);
    expectReadOnly(culling.get(), StateCullBackFacing, ZShell::kAttributeBool);
    EXPECT_TRUE(culling->getBool());
    ZUtils::Ptr<Attribute> world;
    ASSERT_EQ(describer->createDefaultAttribute(StateWorldMatrix, world.put()), ZUtils::kSuccess);
    expectReadOnly(world.get(), StateWorldMatrix, ZShell::kAttributeMatrix4f);
    // The matrix comes back as a pointer, which the next line follows.
    ASSERT_NE(world->getMatrix4f(), nullptr);
    EXPECT_EQ(*world->getMatrix4f(), ZMath::Matrix4f::identity);
    EXPECT_EQ(world->getString(), nullptr);
}

TEST_F(Describer, AttributesRefuseEveryWriteSilently)
{
    // One float, one vector and one matrix attribute, so that among the writes below each also
    // meets the setter of its own type, which must be refused like the others.
    ZUtils::Ptr<Attribute> alpha;
    ASSERT_EQ(describer->createDefaultAttribute(StateDiffuseAlpha, alpha.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Attribute> colour;
    ASSERT_EQ(describer->createDefaultAttribute(StateClearColor, colour.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Attribute> matrix;
    ASSERT_EQ(describer->createDefaultAttribute(StateViewMatrix, matrix.put()), ZUtils::kSuccess);

    // Starts recording only after the attributes are made, so any message comes from the refused
    // calls.
    ZTest::LogRecorder log;
    for (Attribute* attribute : {alpha.get(), colour.get(), matrix.get()}) {
        EXPECT_EQ(attribute->setFloat(0.5f), ZUtils::kFailure);
        EXPECT_EQ(attribute->setInt(2), ZUtils::kFailure);
        EXPECT_EQ(attribute->setVec4f(ZMath::Vec4f(0.5f)), ZUtils::kFailure);
        EXPECT_EQ(attribute->setMatrix4f(ZMath::Matrix4f::identity), ZUtils::kFailure);
        EXPECT_EQ(attribute->setString("1"), ZUtils::kFailure);
        EXPECT_EQ(attribute->setId(7), ZUtils::kFailure);
        EXPECT_EQ(attribute->setSlot(1), ZUtils::kNotImplemented);
        EXPECT_EQ(attribute->update(), ZUtils::kFailure);
        // Refused by the vector attribute as well: its four components are not cut down to three.
        ZMath::Vec3<float> v3;
        EXPECT_EQ(attribute->getVec3f(v3), ZUtils::kFailure);
        ZUtils::UUID uuid;
        EXPECT_EQ(attribute->getUUID(uuid), ZUtils::kFailure);
    }
    EXPECT_TRUE(log.messages.empty());
    // The readings prove that nothing changed: alpha is still 1 and the first component of the
    // clear colour still 0, although 0.5 was offered to both.
    EXPECT_EQ(alpha->getFloat(), 1.0f);
    EXPECT_EQ(colour->getFloat(), 0.0f);
    // The setId(7) above had no effect either.
    EXPECT_EQ(alpha->getId(), uint32_t{StateDiffuseAlpha});
    // The one reference is the test's own; neither creation nor the refused calls left another
    // behind.
    EXPECT_EQ(ZTest::refCount(alpha.get()), 1u);
}

TEST_F(Describer, AnAttributeThatCannotBeAllocatedFails)
{
    Attribute* untouched = reinterpret_cast<Attribute*>(0x1);
    Attribute* out = untouched;
    // Makes the next allocation fail. Depth Test does have a default, so the kFailure below can
    // only come from the allocation.
    refuseAllocations(1);
    EXPECT_EQ(describer->createDefaultAttribute(StateDepthTest, &out), ZUtils::kFailure);
    EXPECT_EQ(out, untouched);
    // The refusal covered one allocation, so the same request now succeeds and shows that the
    // failure left nothing behind.
    ZUtils::Ptr<Attribute> next;
    EXPECT_EQ(describer->createDefaultAttribute(StateDepthTest, next.put()), ZUtils::kSuccess);
    EXPECT_TRUE(next);
}

// Records the bindings asked of it.
class RecordingSymbols : public ZUtils::Implement<ZUtils::SymbolManager> {
public:
    // Only map matters to the tests; the other methods give neutral answers to complete the
    // interface.
    bool isMapped(uint32_t) override { return false; }
    uint32_t lookup(const char*) override { return 0; }
    uint32_t intern(const char*) override { return 0; }
    uint32_t map(const char* text, uint32_t id) override
    {
        // Copies the text, because addSymbols builds each state name in a string that is gone
        // after its loop step.
        bindings.emplace_back(text, id);
        return id;
    }
    uint32_t nameLength(uint32_t) override { return 0; }
    uint32_t createUnique() override { return 0; }
    const char* name(uint32_t) override { return ""; }

    // A list and not a map, so that the order of the calls and any repeated name stay visible.
    std::vector<std::pair<std::string, uint32_t>> bindings;
};

TEST_F(Describer, BindsEveryStateNameThenTheSamplerEntries)
{
    ZUtils::Ptr<ZUtils::SymbolProvider> provider;
    // SymbolProvider is a separate interface of the describer object, so it has to be queried for.
    ASSERT_EQ(provider.query(describer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<RecordingSymbols> symbols = ZTest::make<RecordingSymbols>();
    EXPECT_EQ(provider->addSymbols(symbols.get()), ZUtils::kSuccess);
    // 101 state names and two sampler entries. ASSERT, because the lines below index up to 102.
    ASSERT_EQ(symbols->bindings.size(), 103u);
    EXPECT_EQ(symbols->bindings[0], std::make_pair(std::string("ZDraw::StateWorldMatrix"), 0x20000u));
    // Position and identifier advance together: 13 is 0xD, hence 0x2000D, and 100 is 0x64, hence
    // 0x20064.
    EXPECT_EQ(symbols->bindings[13], std::make_pair(std::string("ZDraw::StateTextureMatrix"), 0x2000Du));
    EXPECT_EQ(symbols->bindings[100], std::make_pair(std::string("ZDraw::StateLightsTypes"), 0x20064u));
    EXPECT_EQ(symbols->bindings[101], std::make_pair(std::string("diffuseMap"), 0x25000u));
    EXPECT_EQ(symbols->bindings[102], std::make_pair(std::string("specularMap"), 0x25001u));
    // Covers the positions between the samples: no identifier may be skipped, repeated or out of
    // order.
    for (uint32_t n = 0; n < 101; ++n) {
        EXPECT_EQ(symbols->bindings[n].second, 0x20000 + n);
    }
}

// The process's symbol manager asks the installed describer for its names: every state
// name reads back as its identifier and the identifier as its name, and the state-name
// parser agrees with the symbol manager.
TEST_F(Describer, StateNamesParseBothWays)
{
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(symbols);
    for (uint32_t id = kFirstStandardState; isStandardState(id); ++id) {
        const std::string state = std::string("State") + standardState(id).name;
        const std::string symbol = "ZDraw::" + state;
        EXPECT_EQ(symbols->lookup(symbol.c_str()), id) << symbol;
        // Wrapped in a string so that the texts are compared and not the pointers.
        EXPECT_EQ(std::string(symbols->name(id)), symbol);
        uint32_t parsed = 0;
        // Starts at a value other than the expected 12, so the parser has to write it.
        uint32_t index = 9;
        // The parser takes the name without "ZDraw::" and splits off the number after the
        // underscore: "StateWorldMatrix_12" gives 0x20000 and index 12.
        ASSERT_TRUE(parseStateName((state + "_12").c_str(), parsed, index)) << state;
        EXPECT_EQ(parsed, id);
        EXPECT_EQ(index, 12u);
    }
    // The sampler entries are bound without the "ZDraw::State" prefix.
    EXPECT_EQ(symbols->lookup("diffuseMap"), kDiffuseMapEntry);
    EXPECT_STREQ(symbols->name(kSpecularMapEntry), "specularMap");
}

TEST(DescriberClass, OneSharedObjectWithItsInterfaces)
{
    ZDraw::CShaderStateDescriber first;
    ZDraw::CShaderStateDescriber second;
    ASSERT_TRUE(first);
    // Two separate requests must lead to the same object, as the singleton factory promises.
    EXPECT_EQ(first.get(), second.get());

    // The describer derives from the state storage class, but none of its answers come from there,
    // so no standard state may be held.
    ZUtils::Ptr<StateBlockBase> storage;
    ASSERT_EQ(storage.query(first.get()), ZUtils::kSuccess);
    for (uint32_t id = kFirstStandardState; isStandardState(id); ++id) {
        EXPECT_FALSE(storage->states().holds(id));
    }
    // Starts as a non-null marker to show that a failed query sets the argument to null, unlike
    // the create calls, which leave theirs alone.
    void* none = reinterpret_cast<void*>(0x1);
    // Having the storage base does not make the describer a StateBlock: that interface must be
    // refused.
    EXPECT_EQ(first->queryInterface(StateBlock::kIID, &none), ZUtils::kNoInterface);
    EXPECT_EQ(none, nullptr);

    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(factories->getFactoryExt(CShaderStateDescriber::kCLSID, factory.put()), ZUtils::kSuccess);
    // The names are those given at registration, where no priority is passed; it must read as 0.
    EXPECT_STREQ(factory->className(), "ZDraw::CShaderStateDescriber");
    EXPECT_STREQ(factory->libraryName(), "zdraw");
    EXPECT_EQ(factory->priority(), 0u);
    // Serves only as a non-null outer object; what it implements plays no part.
    ZUtils::Ptr<ZUtils::Unknown> outer = ZTest::make<RecordingSymbols>();
    void* inner = reinterpret_cast<void*>(0x1);
    // Asks for Unknown, the one interface COM-style aggregation allows, so the refusal is due to
    // the outer object and not to the interface requested.
    EXPECT_EQ(factory->createInstance(outer.get(), ZUtils::Unknown::kIID, &inner), ZUtils::kNoAggregation);
    EXPECT_EQ(inner, nullptr);
}

} // namespace
