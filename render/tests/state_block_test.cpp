// Render state blocks on the null device: types taken from the first setter, bool
// states read and written as integers, compiled device blocks applied, saved and
// restored, states copied into a draw shader, and the stored form in both codecs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrender/StateBlock.h"
#include "zrendertest/NullContextTest.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::StateBlock;
using ZUtils::Ptr;

// Flattens the collector into (symbol, slot) pairs in the order it lists them, so comparisons with
// an expected vector check the order as well as the content.
std::vector<std::pair<uint32_t, uint32_t>> keysOf(ZUtils::SymbolPlusSlotCollector* keys)
{
    std::vector<std::pair<uint32_t, uint32_t>> result;
    ZUtils::forEachItem(keys, [&](const ZUtils::SymbolPlusSlot& key) { result.emplace_back(key.symbol, key.slot); });
    return result;
}

struct StateBlockTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function. The wrapper ends this
        // one too, so no block is made on a context that failed to come up.
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        block = ZTest::create<StateBlock>(ZRender::CStateBlock::kCLSID);
        ASSERT_TRUE(block);
    }

    // Members are initialised in the order they are declared, and `level` and `flag` intern their
    // names through `symbols`, so it must stay above them.
    ZUtils::CSymbolManager symbols;
    uint32_t level = symbols->intern("testLevel");
    uint32_t flag = symbols->intern("testFlag");
    Ptr<StateBlock> block;
};

TEST_F(StateBlockTest, AnIdKeepsTheTypeItWasFirstSetWith)
{
    ASSERT_EQ(block->setState(level, 0, 0.5f), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // The braces select the int overload. The first call fixed testLevel as float, so this one is
    // refused and the 0.5 already held stays in place.
    EXPECT_EQ(block->setState(level, 0, int32_t{3}), ZRender::kStateTypeMismatch);
    EXPECT_EQ(log.count("Shader state type mismatch: testLevel is type float, not int"), 1u);
    float value = 0.0f;
    ASSERT_EQ(block->getState(level, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 0.5f);

    // Held under another index only; then not held at all; then never known.
    EXPECT_EQ(block->getState(level, 1, value), ZUtils::kFailure);
    // Clearing drops the values but not the types learned from the setters. That is why testLevel
    // is then "not held", while a name that was never set is "not found".
    block->clear();
    EXPECT_EQ(block->getState(level, 0, value), ZRender::kStateNotHeld);
    EXPECT_EQ(block->getState(symbols->intern("testNeverSet"), 0, value), ZRender::kStateNotFound);
    EXPECT_EQ(log.count("Shader state testNeverSet not found"), 1u);
    // The only message naming testLevel is still the type mismatch: neither the read under index 1
    // nor the one after the clear logs anything.
    EXPECT_EQ(log.count("testLevel"), 1u);
}

TEST_F(StateBlockTest, BoolStatesReadAndWriteAsIntegers)
{
    EXPECT_FALSE(block->isStateEnabled(flag, 0));
    ASSERT_EQ(block->enableState(flag, 0), ZUtils::kSuccess);
    EXPECT_TRUE(block->isStateEnabled(flag, 0));
    // An int written to a bool state is converted, not refused as it is for a float state: 0 turns
    // the state off.
    ASSERT_EQ(block->setState(flag, 0, int32_t{0}), ZUtils::kSuccess);
    EXPECT_FALSE(block->isStateEnabled(flag, 0));
    // The 7 is stored as true, so it reads back as 1 and the original number is lost.
    ASSERT_EQ(block->setState(flag, 0, int32_t{7}), ZUtils::kSuccess);
    int32_t value = 0;
    ASSERT_EQ(block->getState(flag, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 1);

    // One entry per key; bool states are listed before the others.
    block->setState(level, 2, 1.0f);
    block->setState(level, 2, 2.0f);
    Ptr<ZUtils::SymbolPlusSlotCollector> keys;
    ASSERT_EQ(block->getStates(keys.put()), ZUtils::kSuccess);
    EXPECT_EQ(keysOf(keys.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{flag, 0}, {level, 2}}));
}

TEST_F(StateBlockTest, SaveApplyRestoreOnTheDevice)
{
    // Without saved states nothing is compiled.
    EXPECT_EQ(block->save(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(block->restore(context.get()), ZUtils::kSuccess);
    // Saving and restoring with nothing to do succeed, but removing an override when none was
    // applied is a failure.
    EXPECT_EQ(block->removeOverride(context.get()), ZUtils::kFailure);

    // The device starts with depth writing on and the block holds it off, so each step below
    // leaves a visibly different value.
    device->enableState(ZDraw::StateDepthWrite, 0);
    block->disableState(ZDraw::StateDepthWrite, 0);
    // Setting a state does not make it a saved one. Save and restore work from this separate list,
    // so the key has to be added explicitly.
    block->addSavedState(ZDraw::StateDepthWrite, 0);
    // Save has to come before apply. Apply overwrites the device's value with the block's "off",
    // and a later save would record that instead of the "on" that restore must bring back.
    ASSERT_EQ(block->save(context.get()), ZUtils::kSuccess);
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    ASSERT_EQ(block->restore(context.get()), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));

    // A change after compiling reaches the device at the next apply.
    block->enableState(ZDraw::StateDepthWrite, 0);
    // The device is switched off by hand and the block was compiled with "off", so the "on" seen
    // after apply can only come from the changed state.
    device->disableState(ZDraw::StateDepthWrite, 0);
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
}

TEST_F(StateBlockTest, CopiesItsStatesIntoADrawShader)
{
    Ptr<ZDraw::Shader> shader;
    ASSERT_EQ(device->createShader(ZDraw::StandardShader::kIID, shader.putVoid()), ZUtils::kSuccess);
    block->setState(ZDraw::StateEmissiveColor, 0, ZDraw::Vec4f(1.0f, 2.0f, 3.0f, 4.0f));
    // Depth writing is only listed as saved and has no value in the block. The copy turns saved
    // keys into the shader's listed states, while the emissive colour arrives as a plain value and
    // is not in that list.
    block->addSavedState(ZDraw::StateDepthWrite, 0);
    ASSERT_EQ(block->copyToShader(shader.get()), ZUtils::kSuccess);
    ZDraw::Vec4f copied(0.0f);
    ASSERT_EQ(shader->getState(ZDraw::StateEmissiveColor, 0, copied), ZUtils::kSuccess);
    EXPECT_EQ(copied.z, 3.0f);
    Ptr<ZUtils::SymbolPlusSlotCollector> parameters;
    ASSERT_EQ(shader->getShaderStates(parameters.put()), ZUtils::kSuccess);
    EXPECT_EQ(keysOf(parameters.get()),
              (std::vector<std::pair<uint32_t, uint32_t>>{{uint32_t{ZDraw::StateDepthWrite}, 0}}));
}

TEST_F(StateBlockTest, StoredThroughBothCodecs)
{
    block->enableState(flag, 3);
    block->setState(level, 0, 0.25f);
    block->setState(symbols->intern("testCount"), 0, int32_t{-9});
    ZDraw::Matrix4f placed = ZDraw::Matrix4f::identity;
    // Only the last row differs from identity. The reader below starts from identity, whose y
    // there is 0, so finding 6 proves that the matrix was really read.
    placed[3] = ZDraw::Vec4f(5.0f, 6.0f, 7.0f, 1.0f);
    block->setState(symbols->intern("testPlace"), 0, placed);
    block->setState(symbols->intern("testCells"), 0, ZDraw::Vec4i(1, 2, 3, 4));
    block->addSavedState(ZDraw::StateBlending, 0);
    // The clear leaves testCount with a known type and no value, since it is the one state not set
    // again below.
    block->clear();
    block->setState(level, 0, 0.25f);
    block->enableState(flag, 3);
    block->setState(symbols->intern("testPlace"), 0, placed);
    block->setState(symbols->intern("testCells"), 0, ZDraw::Vec4i(1, 2, 3, 4));
    block->addSavedState(ZDraw::StateBlending, 0);

    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<StateBlock> copy = ZIOTest::roundTripAs<StateBlock>(block.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->isStateEnabled(flag, 3));
        float value = 0.0f;
        EXPECT_EQ(copy->getState(level, 0, value), ZUtils::kSuccess);
        EXPECT_EQ(value, 0.25f);
        ZDraw::Matrix4f readPlace = ZDraw::Matrix4f::identity;
        ASSERT_EQ(copy->getState(symbols->intern("testPlace"), 0, readPlace), ZUtils::kSuccess);
        EXPECT_EQ(readPlace[3].y, 6.0f);
        // The type of a cleared id stays known and is stored; Vec4i values are not stored.
        int32_t count = 0;
        // "Not held" instead of "not found" shows that the int type of testCount travelled with
        // the block although its value was gone.
        EXPECT_EQ(copy->getState(symbols->intern("testCount"), 0, count), ZRender::kStateNotHeld);
        ZDraw::Vec4i cells(0);
        // The source block does hold testCells when it is written. Only its type reaches the copy.
        EXPECT_EQ(copy->getState(symbols->intern("testCells"), 0, cells), ZRender::kStateNotHeld);
        Ptr<ZUtils::SymbolPlusSlotCollector> saved;
        ASSERT_EQ(copy->getSavedStates(saved.put()), ZUtils::kSuccess);
        // Blending was added to the saved list before the clear and again after it, yet one entry
        // is expected.
        EXPECT_EQ(keysOf(saved.get()),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{uint32_t{ZDraw::StateBlending}, 0}}));
    }
}

TEST_F(StateBlockTest, CopyStatesTakeTheSourcesDeviceValueAtEveryApply)
{
    ZTest::LogRecorder log;
    // Interning a name gives it no type. A copy source whose type is unknown cannot be matched
    // against the target, so the call fails.
    EXPECT_EQ(block->setCopyState(ZDraw::StateAmbientColor, 0, symbols->intern("testUnknown"), 0), ZUtils::kFailure);
    ASSERT_EQ(block->setCopyState(ZDraw::StateAmbientColor, 0, ZDraw::StateDiffuseColor, 0), ZUtils::kSuccess);
    // Lighting is an on/off state and the diffuse colour a Vec4f. Source and target of a copy must
    // have the same type.
    EXPECT_EQ(block->setCopyState(ZDraw::StateLighting, 0, ZDraw::StateDiffuseColor, 0), ZRender::kStateTypeMismatch);
    uint32_t source = 0, sourceIndex = 9;
    ASSERT_EQ(block->getCopyState(ZDraw::StateAmbientColor, 0, source, sourceIndex), ZUtils::kSuccess);
    EXPECT_EQ(source, uint32_t{ZDraw::StateDiffuseColor});
    // The results follow those of typed states: an id held under another index only is a plain
    // failure, an id with no copy state at all is "not held".
    EXPECT_EQ(block->getCopyState(ZDraw::StateAmbientColor, 1, source, sourceIndex), ZUtils::kFailure);
    EXPECT_EQ(block->getCopyState(ZDraw::StateEmissiveColor, 0, source, sourceIndex), ZRender::kStateNotHeld);

    // Only the device's diffuse colour changes between the two rounds. Ambient red follows it from
    // 0.25 to 0.75, so the source is read during apply and not when the copy state is set.
    for (float red : {0.25f, 0.75f}) {
        device->setState(ZDraw::StateDiffuseColor, 0, ZDraw::Vec4f(red, 0.0f, 0.0f, 1.0f));
        ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
        ZDraw::Vec4f ambient(0.0f);
        device->getState(ZDraw::StateAmbientColor, 0, ambient);
        EXPECT_EQ(ambient.x, red);
    }
    Ptr<ZUtils::SymbolPlusSlotCollector> keys;
    block->getStates(keys.put());
    // A copy state is listed under its target, not its source, and the refused calls above left no
    // entry behind.
    EXPECT_EQ(keysOf(keys.get()),
              (std::vector<std::pair<uint32_t, uint32_t>>{{uint32_t{ZDraw::StateAmbientColor}, 0}}));
}

TEST_F(StateBlockTest, AttributeProviderStatesReadTheAttributeAtEveryApply)
{
    // A shader profile offers its variables as bool attributes of their symbols.
    ZRender::CShaderProfile provider;
    ASSERT_EQ(provider->addVariable(ZDraw::StateLighting, "", true), ZUtils::kSuccess);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
    ASSERT_EQ(block->setAttributeProviderState(ZDraw::StateLighting, 0, attributes.get()), ZUtils::kSuccess);
    // Lighting starts off on the device, so the "on" after apply must come from the profile's
    // variable.
    device->disableState(ZDraw::StateLighting, 0);
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateLighting, 0));
    // The block is not told of this change. It asks the provider again at the next apply, which
    // turns lighting off.
    provider->setVariable(ZDraw::StateLighting, false);
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateLighting, 0));

    Ptr<ZShell::AttributeProvider> held;
    ASSERT_EQ(block->getAttributeProviderState(ZDraw::StateLighting, 0, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), attributes.get());

    ZTest::LogRecorder log;
    // The profile has a variable for lighting only. A state whose attribute is missing is logged
    // and passed over, and apply still succeeds.
    block->setAttributeProviderState(ZDraw::StateBlending, 0, attributes.get());
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("attribute provider '' does not have attribute ZDraw::StateBlending[0]"), 1u);
}

TEST_F(StateBlockTest, CopyAndAttributeProviderStatesAreStored)
{
    ZRender::CShaderProfile provider;
    provider->addVariable(ZDraw::StateLighting, "", true);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
    // The target index 2 and the source index 1 differ, so a stored form that swapped or merged
    // them would be noticed.
    block->setCopyState(ZDraw::StateAmbientColor, 2, ZDraw::StateDiffuseColor, 1);
    block->setAttributeProviderState(ZDraw::StateLighting, 0, attributes.get());
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<StateBlock> copy = ZIOTest::roundTripAs<StateBlock>(block.get(), codec);
        ASSERT_TRUE(copy);
        uint32_t source = 0, sourceIndex = 0;
        ASSERT_EQ(copy->getCopyState(ZDraw::StateAmbientColor, 2, source, sourceIndex), ZUtils::kSuccess);
        EXPECT_EQ(sourceIndex, 1u);
        Ptr<ZShell::AttributeProvider> readProvider;
        // The provider is stored along with the block: what comes back can be queried for its
        // profile interface and still has its variable. `lighting` starts false, so the true below
        // has to come from the stored data.
        ASSERT_EQ(copy->getAttributeProviderState(ZDraw::StateLighting, 0, readProvider.put()), ZUtils::kSuccess);
        Ptr<ZRender::ShaderProfile> profile;
        ASSERT_EQ(profile.query(readProvider.get()), ZUtils::kSuccess);
        bool lighting = false;
        EXPECT_EQ(profile->getVariable(ZDraw::StateLighting, lighting), ZUtils::kSuccess);
        EXPECT_TRUE(lighting);
    }
}

TEST_F(StateBlockTest, TypedStatesAreOfferedAsAttributes)
{
    block->setState(ZDraw::StateShininess, 0, 2.0f);
    block->enableState(ZDraw::StateLighting, 0);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(block.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> shininess;
    ASSERT_EQ(attributes->getAttribute(ZDraw::StateShininess, 0, shininess.put()), ZUtils::kSuccess);
    EXPECT_EQ(shininess->getFloat(), 2.0f);
    ZRender::CStateBlock withCells;
    withCells->setState(symbols->intern("testCells"), 0, ZDraw::Vec4i(1, 2, 3, 4));
    Ptr<ZShell::AttributeProvider> cellAttributes;
    ASSERT_EQ(cellAttributes.query(withCells.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> cells;
    EXPECT_EQ(cellAttributes->getAttribute(symbols->intern("testCells"), 0, cells.put()), ZShell::kNoSuchAttribute)
        << "Vec4i states have no attribute";

    // A write through the attribute reaches the device at the next apply.
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    // The block was just compiled with a shininess of 2. A write through the attribute must count
    // as a change to the block, or the next apply would send the old 2 instead of 16.
    ASSERT_EQ(shininess->setFloat(16.0f), ZUtils::kSuccess);
    ASSERT_EQ(block->apply(context.get()), ZUtils::kSuccess);
    float onDevice = 0.0f;
    device->getState(ZDraw::StateShininess, 0, onDevice);
    EXPECT_EQ(onDevice, 16.0f);

    // An attribute held across a clear stays safe to use and is live again once the
    // state is set again; cleared states are not listed.
    block->clear();
    // The state is cleared at this point, so the 3 has nowhere to land. After the state is set
    // again the same attribute reads 4.
    shininess->setFloat(3.0f);
    block->setState(ZDraw::StateShininess, 0, 4.0f);
    EXPECT_EQ(shininess->getFloat(), 4.0f);
    Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(attributes->getAttributes(all.put()), ZUtils::kSuccess);
    size_t count = 0;
    ZUtils::forEachItem(all.get(), [&](ZUtils::Unknown*) { ++count; });
    // Lighting was cleared as well and not set again, which leaves shininess as the single
    // attribute.
    EXPECT_EQ(count, 1u);
}

// Stored data may come from downloads: a count far beyond any block is refused before
// it drives the reading loop.
TEST_F(StateBlockTest, AStoredCountOutOfRangeIsRefused)
{
    // The list of user state types is empty, so reading gets as far as the bool states. Their
    // count, 4000000000, still fits an unsigned 32-bit number, so it is the range check that has
    // to refuse it, not a failed number conversion.
    const std::string text =
        R"(<?xml version="1.0"?><object name="root" isRef="false" streamId="1" clsid="1a952c02-98c6-11da-8f00-000feae922ad" version="4" className="ZRender::CStateBlock">)"
        R"(<userStateTypes><size_t name="size">0</size_t></userStateTypes>)"
        R"(<boolStates><size_t name="size">4000000000</size_t></boolStates></object>)";
    ZTest::LogRecorder log;
    EXPECT_FALSE(ZIOTest::readBack(text, ZIO::CXMLCodec::kCLSID));
    EXPECT_EQ(log.count("Stored count out of range"), 1u);
}

TEST_F(StateBlockTest, VersionsOutsideOneToFourAreRefused)
{
    // 0 and 5 are the direct neighbours of the accepted range, so a bound that is off by one at
    // either end shows up.
    ZIOTest::expectVersionsRefused(block.get(), {0u, 5u});
}

} // namespace
