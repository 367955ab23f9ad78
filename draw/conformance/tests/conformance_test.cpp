// The draw contract on every driver: states and the values they keep, refusals of
// values and of resources, render targets, samplers, lights, queries, the frame and
// what the user-state list holds; then, on the drivers of the recording stand-in, the
// calls of the set-up and occlusion queries that the device answers late or refuses to
// make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DrawDrivers.h"
#include "zd3d11/Recording.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace DrawConformance {
namespace {

using namespace ZDraw;

// Each test gets its own adapter and a device already set up, once per driver in the parameter
// list, so states set by one test do not reach the next.
class Conformance : public ::testing::TestWithParam<Driver> {
protected:
    // A fatal failure here makes gtest skip the test body but still run TearDown.
    void SetUp() override
    {
        driver = GetParam().make();
        device = driver->makeDevice();
        ASSERT_TRUE(device);
        ASSERT_EQ(driver->init(*device), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // The device is null when SetUp failed early. Some tests have shut the device down by now,
        // so this relies on a second shutdown being accepted. The device goes before the adapter,
        // which holds what the device runs on.
        if (device)
            device->shutdown();
        device = nullptr;
        driver = nullptr;
    }
    const DriverExpectations& expect() const { return GetParam().expect; }

    // Declared before device, so it is destroyed after it even where TearDown did not reset the
    // two.
    std::unique_ptr<DriverUnderTest> driver;
    ZUtils::Ptr<Renderer> device;
};

// One row per rule: what is done to a device that is set up and the result it gives.
struct Rule {
    // Printed when the row fails, since the assertion itself sits in a shared loop.
    const char* name;
    std::function<ZUtils::Result(Renderer&)> act;
    // A function rather than a plain result, so that a row can pick the field of the current
    // driver's expectations; always() wraps a result that is the same on every driver.
    std::function<ZUtils::Result(const DriverExpectations&)> expected;
};

// The result is captured by value, so the returned function does not depend on the argument's
// lifetime.
std::function<ZUtils::Result(const DriverExpectations&)> always(ZUtils::Result result)
{
    return [result](const DriverExpectations&) { return result; };
}

// The rows tell four refusals apart: kInvalidData for a value out of range, kStateInvalid for an
// index past the end, kStateTypeMismatch for a value of the wrong type and kFailure for a state
// that cannot be written. Literals such as int32_t{8} and 0.5f fix the type of the value passed,
// which matters because a wrong type is an error of its own.
TEST_P(Conformance, StateValuesAreCheckedAlike)
{
    // Captured by reference in the rows below, which is valid because they run within this scope.
    const Matrix4f identity = Matrix4f::identity;
    const Rule rules[] = {
        {"LineWidth 0.5", [](Renderer& d) { return d.setState(StateLineWidth, 0, 0.5f); },
         [](const DriverExpectations& e) { return e.lineWidthHalf; }},
        {"LineWidth 1", [](Renderer& d) { return d.setState(StateLineWidth, 0, 1.0f); },
         [](const DriverExpectations& e) { return e.lineWidthOne; }},
        {"DepthFunction 8 out of range", [](Renderer& d) { return d.setState(StateDepthFunction, 0, int32_t{8}); },
         always(ZUtils::kInvalidData)},
        {"DepthFunction -1 out of range", [](Renderer& d) { return d.setState(StateDepthFunction, 0, int32_t{-1}); },
         always(ZUtils::kInvalidData)},
        {"SourceBlendFactor 10 out of range",
         [](Renderer& d) { return d.setState(StateSourceBlendFactor, 0, int32_t{10}); }, always(ZUtils::kInvalidData)},
        {"PaletteMatrix 255", [&](Renderer& d) { return d.setState(StatePaletteMatrix, 255, identity); },
         always(ZUtils::kSuccess)},
        {"PaletteMatrix 256", [&](Renderer& d) { return d.setState(StatePaletteMatrix, 256, identity); },
         always(kStateInvalid)},
        {"TextureMatrix 16", [&](Renderer& d) { return d.setState(StateTextureMatrix, 16, identity); },
         always(kStateInvalid)},
        {"UserFloat 256", [](Renderer& d) { return d.setState(StateUserFloat, 256, 1.0f); }, always(kStateInvalid)},
        {"read UserBool 256",
         [](Renderer& d) {
             // Just a place for the answer; the row checks the result code, not the value.
             bool value = false;
             return d.getState(StateUserBool, 256, value);
         },
         always(kStateInvalid)},
        {"derived matrix is read-only", [&](Renderer& d) { return d.setState(StateWorldViewMatrix, 0, identity); },
         always(ZUtils::kFailure)},
        {"SceneColor is read-only", [](Renderer& d) { return d.setState(StateSceneColor, 0, Vec4f(0.0f)); },
         always(ZUtils::kFailure)},
        {"bool on a float state", [](Renderer& d) { return d.setState(StateFogStart, 0, true); },
         always(kStateTypeMismatch)},
        {"wireframe", [](Renderer& d) { return d.setState(StateWireframeMode, 0, true); },
         [](const DriverExpectations& e) { return e.wireframe; }},
    };
    // The rows share one device and run in order. The check is not fatal, so one failing row does
    // not hide those after it.
    for (const Rule& rule : rules)
        EXPECT_EQ(rule.act(*device), rule.expected(expect())) << rule.name;
}

TEST_P(Conformance, StatesKeepTheirValuesAndRefusalsKeepTheOldOne)
{
    // Starts at a value other than the expected 3, so a call that succeeds without writing it
    // would be noticed.
    int32_t depthFunction = 0;
    ASSERT_EQ(device->getState(StateDepthFunction, 0, depthFunction), ZUtils::kSuccess);
    EXPECT_EQ(depthFunction, 3);
    // These are the values of a device whose states nobody has set yet: depth test on, local
    // viewer off and colour combine 1.
    EXPECT_TRUE(device->isStateEnabled(StateDepthTest, 0));
    EXPECT_FALSE(device->isStateEnabled(StateLocalViewer, 0));
    int32_t combine = 0;
    ASSERT_EQ(device->getState(StateColorCombine, 0, combine), ZUtils::kSuccess);
    EXPECT_EQ(combine, 1);

    ASSERT_EQ(device->setState(StateDepthFunction, 0, int32_t{7}), ZUtils::kSuccess);
    // 7 is the last value accepted and 8 the first refused. The read that follows must still give
    // 7, so the check has to come before the value is stored.
    EXPECT_EQ(device->setState(StateDepthFunction, 0, int32_t{8}), ZUtils::kInvalidData);
    ASSERT_EQ(device->getState(StateDepthFunction, 0, depthFunction), ZUtils::kSuccess);
    EXPECT_EQ(depthFunction, 7);

    // disableState has the effect of setting a bool state to false, as the next read shows.
    ASSERT_EQ(device->disableState(StateDepthTest, 0), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(StateDepthTest, 0));
    ASSERT_EQ(device->setState(StateFogStart, 0, 2.5f), ZUtils::kSuccess);
    float fogStart = 0.0f;
    ASSERT_EQ(device->getState(StateFogStart, 0, fogStart), ZUtils::kSuccess);
    EXPECT_EQ(fogStart, 2.5f);
    // These components, like 2.5 above, are exact in binary floating point, so a plain comparison
    // is enough.
    const Vec4f clearColor(0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_EQ(device->setState(StateClearColor, 0, clearColor), ZUtils::kSuccess);
    Vec4f keptColor;
    ASSERT_EQ(device->getState(StateClearColor, 0, keptColor), ZUtils::kSuccess);
    EXPECT_EQ(keptColor, clearColor);

    Matrix4f world = Matrix4f::identity;
    // The last row holds the translation. The view matrix has not been set, so the world-view
    // matrix must have the same last row as the world matrix.
    world[3] = Vec4f(1.0f, 2.0f, 3.0f, 1.0f);
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    Matrix4f worldView;
    ASSERT_EQ(device->getState(StateWorldViewMatrix, 0, worldView), ZUtils::kSuccess);
    EXPECT_EQ(worldView[3], world[3]);
    Matrix4f inverse;
    ASSERT_EQ(device->getState(StateInverseWorldMatrix, 0, inverse), ZUtils::kSuccess);
    // The inverse of a pure translation moves back by the same amount: (1, 2, 3) becomes (-1, -2,
    // -3), and w stays 1. The device derives this from the world matrix just set.
    EXPECT_EQ(inverse[3], Vec4f(-1.0f, -2.0f, -3.0f, 1.0f));

    // The alpha state is no separate value: writing it changes the w component of the diffuse
    // colour.
    ASSERT_EQ(device->setState(StateDiffuseAlpha, 0, 0.25f), ZUtils::kSuccess);
    Vec4f diffuse;
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    EXPECT_EQ(diffuse.w, 0.25f);
}

// While a block is added as an override, the value it holds hides the device's own value for that
// state.
TEST_P(Conformance, OverrideBlocksWinUntilRemoved)
{
    ZUtils::Ptr<StateBlock> block;
    ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
    ASSERT_EQ(block->setState(StateDepthTest, 0, true), ZUtils::kSuccess);
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);
    // A block can be added just once at a time, whereas adding null is accepted and changes
    // nothing that this test looks at.
    EXPECT_EQ(device->addOverride(block.get()), ZUtils::kInvalidData);
    EXPECT_EQ(device->addOverride(nullptr), ZUtils::kSuccess);
    // The set reports success although it has no visible effect: the block says true, so the state
    // still reads as enabled.
    EXPECT_EQ(device->setState(StateDepthTest, 0, false), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(StateDepthTest, 0));
    ASSERT_EQ(device->removeOverride(block.get()), ZUtils::kSuccess);
    // The first removal took the block off, so there is nothing left to remove and the call fails.
    EXPECT_EQ(device->removeOverride(block.get()), ZUtils::kFailure);
    // The value is set again after the removal, so the test does not depend on what became of the
    // one set under the override.
    EXPECT_EQ(device->setState(StateDepthTest, 0, false), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(StateDepthTest, 0));
}

// Follows one block through its life: empty, filled, applied to the device, refreshed from the
// device and emptied again.
TEST_P(Conformance, StateBlocksKeepWhatTheyHoldAndApplyIt)
{
    ZUtils::Ptr<StateBlock> block;
    ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
    int32_t function = 0;
    // A new block holds no states, and reading one reports that instead of falling back to the
    // device's value.
    EXPECT_EQ(block->getState(StateDepthFunction, 0, function), kStateNotHeld);
    ASSERT_EQ(block->setState(StateDepthFunction, 0, int32_t{5}), ZUtils::kSuccess);
    ASSERT_EQ(block->getState(StateDepthFunction, 0, function), ZUtils::kSuccess);
    EXPECT_EQ(function, 5);
    // The block checks types by itself, before anything is applied to the device.
    EXPECT_EQ(block->setState(StateFogStart, 0, true), kStateTypeMismatch);
    ASSERT_EQ(block->setState(StateFogStart, 0, 4.0f), ZUtils::kSuccess);

    // apply copies from the block to the device, so both states held must now be readable there.
    ASSERT_EQ(block->apply(), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(StateDepthFunction, 0, function), ZUtils::kSuccess);
    EXPECT_EQ(function, 5);
    float fogStart = 0.0f;
    ASSERT_EQ(device->getState(StateFogStart, 0, fogStart), ZUtils::kSuccess);
    EXPECT_EQ(fogStart, 4.0f);

    ASSERT_EQ(device->setState(StateDepthFunction, 0, int32_t{2}), ZUtils::kSuccess);
    // capture goes the other way: the device was changed to 2 after the block had been applied
    // with 5, and the block now holds 2.
    ASSERT_EQ(block->capture(), ZUtils::kSuccess);
    ASSERT_EQ(block->getState(StateDepthFunction, 0, function), ZUtils::kSuccess);
    EXPECT_EQ(function, 2);
    // clear drops the states held instead of resetting them, so the read reports the same code as
    // for a new block.
    ASSERT_EQ(block->clear(), ZUtils::kSuccess);
    EXPECT_EQ(block->getState(StateDepthFunction, 0, function), kStateNotHeld);
}

TEST_P(Conformance, UserStatesGoThroughTheRegistry)
{
    constexpr uint32_t kUser = 0x31000;
    // The declaration comes first, since the key means nothing to the device until it is declared
    // with a type.
    ASSERT_EQ(device->declareUserState(kUser, 0, kStateInt, "level"), ZUtils::kSuccess);
    // The last two arguments act as the range 0 to 3. The default 5 is brought down to 3, and so
    // is the 7 set below: a user state out of range is clamped, where a built-in state such as the
    // depth function refuses the value.
    ASSERT_EQ(device->setUserStateDefault(kUser, 0, int32_t{5}, int32_t{0}, int32_t{3}), ZUtils::kSuccess);
    int32_t value = 0;
    ASSERT_EQ(device->getState(kUser, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(device->setState(kUser, 0, int32_t{7}), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(kUser, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 3);
}

// The user-state list holds the keys the driver lists there: its sampler entries or
// its declared user states, never the other kind.
TEST_P(Conformance, TheUserStateListHoldsTheDriversKeys)
{
    // The two keys differ, and so do their slots, 2 and 1, so a match in the list can belong to
    // just one of them.
    constexpr uint32_t kDeclared = 0x31001;
    constexpr uint32_t kSamplerEntry = 0x31002;
    ASSERT_EQ(device->declareUserState(kDeclared, 2, kStateFloat, "weight"), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->setSampler(kSamplerEntry, 1, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
    ASSERT_EQ(device->getUserStates(states.put()), ZUtils::kSuccess);
    ASSERT_TRUE(states);
    const std::vector<ZUtils::SymbolPlusSlot> keys = ZUtils::itemsOf(states.get());
    // A key is the pair of symbol and slot; an entry with the right symbol under another slot does
    // not count as found.
    const ZUtils::SymbolPlusSlot declared{kDeclared, 2}, entry{kSamplerEntry, 1};
    const bool hasDeclared = std::find(keys.begin(), keys.end(), declared) != keys.end();
    const bool hasEntry = std::find(keys.begin(), keys.end(), entry) != keys.end();
    // Both halves are checked, so a driver that listed both kinds, or neither, would fail one of
    // the two.
    EXPECT_EQ(hasEntry, expect().userStatesListSamplers);
    EXPECT_EQ(hasDeclared, !expect().userStatesListSamplers);
}

// A render target of another driver.
class ForeignTarget : public ZUtils::Implement<RenderTarget> {
public:
    // The calls of this class that return a result give kFailure while the test expects
    // kInvalidData, so the refusal must be the device's own answer and not an error passed on from
    // the target.
    ZUtils::Result getRenderer(Renderer**) override { return ZUtils::kFailure; }
    ZUtils::Result getExtent(uint32_t&, uint32_t&) override { return ZUtils::kFailure; }
    ZUtils::Result attach(uint32_t, uint32_t, Buffer*) override { return ZUtils::kFailure; }
    ZUtils::Result getAttachment(uint32_t, uint32_t, Buffer**) override { return ZUtils::kFailure; }
    uint32_t getMaxAttachments() override { return 0; }
    ZUtils::Result setViewport(const Viewport&, bool) override { return ZUtils::kFailure; }
    ZUtils::Result getViewport(Viewport&) override { return ZUtils::kFailure; }
    ZUtils::Result setScissor(const Viewport&) override { return ZUtils::kFailure; }
    ZUtils::Result getScissor(Viewport&) override { return ZUtils::kFailure; }
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return ZUtils::kFailure; }
    uint32_t setSampleCount(uint32_t) override { return 1; }
    uint32_t getSampleCount() override { return 1; }
};

TEST_P(Conformance, TheDefaultTargetCoversTheWindowAndForeignTargetsAreRefused)
{
    ZUtils::Ptr<RenderTarget> current;
    ZUtils::Ptr<RenderTarget> initial;
    ASSERT_EQ(device->getRenderTarget(current.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->getDefaultRenderTarget(initial.put()), ZUtils::kSuccess);
    // Right after init the current target is the default one, as the same object and not as an
    // equal one.
    EXPECT_EQ(current.get(), initial.get());
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_EQ(current->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    Viewport viewport;
    ASSERT_EQ(current->getViewport(viewport), ZUtils::kSuccess);
    // The viewport starts at the origin and covers the whole target, here 64 by 48.
    EXPECT_EQ(viewport, (Viewport{0.0f, 0.0f, float(kWidth), float(kHeight)}));

    ZUtils::Ptr<RenderTarget> foreign = ZUtils::make<ForeignTarget>();
    EXPECT_EQ(device->setRenderTarget(foreign.get()), ZUtils::kInvalidData);
    // Null is refused like a foreign target, so it is no way back to the default target; for that
    // the default target itself has to be set.
    EXPECT_EQ(device->setRenderTarget(nullptr), ZUtils::kInvalidData);
    // Emptied first, so that the pointer read earlier cannot satisfy the comparison below.
    current = nullptr;
    ASSERT_EQ(device->getRenderTarget(current.put()), ZUtils::kSuccess);
    EXPECT_EQ(current.get(), initial.get());
}

// Resources of another device of the same driver: the drawing drivers take them as
// foreign.
TEST_P(Conformance, ResourcesOfAnotherDevice)
{
    // The same adapter makes the second device, so the two share a driver and whatever the adapter
    // holds; they differ just in being two devices.
    ZUtils::Ptr<Renderer> other = driver->makeDevice();
    ASSERT_TRUE(other);
    ASSERT_EQ(driver->init(*other), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> theirs;
    ASSERT_EQ(other->getDefaultRenderTarget(theirs.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> theirSampler;
    ASSERT_EQ(other->createSampler(theirSampler.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> theirBuffer;
    ASSERT_EQ(other->getBackBuffer(theirBuffer.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> ours;
    ASSERT_EQ(device->createRenderTarget(ours.put()), ZUtils::kSuccess);

    // One expected result serves the target and the sampler, as a driver either refuses both or
    // takes both.
    const ZUtils::Result refusal = expect().othersResourcesRefused ? ZUtils::kInvalidData : ZUtils::kSuccess;
    EXPECT_EQ(device->setRenderTarget(theirs.get()), refusal);
    EXPECT_EQ(device->setSampler(0x25000, 0, theirSampler.get()), refusal);
    if (expect().othersResourcesRefused) {
        EXPECT_EQ(ours->attach(kAttachColor, 0, theirBuffer.get()), ZUtils::kInvalidData);
    }
    // Where the foreign target was refused, the current target must still be the default one. A
    // driver that accepted it is not expected to pass this, so the check is skipped there.
    if (expect().othersResourcesRefused) {
        ZUtils::Ptr<RenderTarget> current;
        ZUtils::Ptr<RenderTarget> initial;
        ASSERT_EQ(device->getRenderTarget(current.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->getDefaultRenderTarget(initial.put()), ZUtils::kSuccess);
        EXPECT_EQ(current.get(), initial.get());
    }
    // TearDown knows just the fixture's device, so the second one has to be shut down here.
    other->shutdown();
}

TEST_P(Conformance, RenderTargetsTakeBuffersOfOneExtent)
{
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    // A target takes its extent from its buffers, so a new one has none to report.
    EXPECT_EQ(target->getExtent(width, height), ZUtils::kInvalidData);
    ZUtils::Ptr<PixelFormat> format;
    ASSERT_EQ(device->getColorFormat(format.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> first;
    ZUtils::Ptr<Buffer> other;
    ASSERT_EQ(device->createBuffer(format.get(), 16, 8, first.put()), ZUtils::kSuccess);
    // The two buffers differ in width alone, which is enough for them not to fit the same target.
    ASSERT_EQ(device->createBuffer(format.get(), 8, 8, other.put()), ZUtils::kSuccess);
    const uint32_t points = target->getMaxAttachments();
    ASSERT_GE(points, 1u);
    // Valid colour points run from 0 to points - 1, so this is the first index out of range.
    EXPECT_EQ(target->attach(kAttachColor, points, first.get()), ZUtils::kInvalidData);
    // Depth has the single point 0. The next line tries 2 as the kind of attachment, which is
    // refused as well.
    EXPECT_EQ(target->attach(kAttachDepth, 1, first.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(2, 0, first.get()), ZUtils::kInvalidData);
    // Null does not detach a buffer; it is refused like any other wrong argument.
    EXPECT_EQ(target->attach(kAttachColor, 0, nullptr), ZUtils::kInvalidData);
    ASSERT_EQ(target->attach(kAttachColor, 0, first.get()), ZUtils::kSuccess);
    // The point already holds the 16 by 8 buffer, and even replacing it there with one of another
    // extent is refused.
    EXPECT_EQ(target->attach(kAttachColor, 0, other.get()), ZUtils::kInvalidData);
    ZUtils::Ptr<Buffer> none;
    EXPECT_EQ(target->getAttachment(kAttachDepth, 0, none.put()), expect().emptyAttachment);
    // Whichever code the driver gives for the empty point, it must not hand out a buffer.
    EXPECT_FALSE(none);
    ASSERT_EQ(target->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 8u);
    Viewport viewport;
    ASSERT_EQ(target->getViewport(viewport), ZUtils::kSuccess);
    // The viewport was not set by the test; it follows the extent of the buffer attached, 16 by 8.
    EXPECT_EQ(viewport, (Viewport{0.0f, 0.0f, 16.0f, 8.0f}));
}

// Each level halves the extent of the one before, with 1 as the least. From 16 by 4 level 1 is 8
// by 2 and level 2 is 4 by 1.
TEST_P(Conformance, TexturesGiveTheirLevelExtents)
{
    ZUtils::Ptr<PixelFormat> format;
    ASSERT_EQ(device->getColorFormat(format.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createRenderTexture(format.get(), 16, 4, 3, texture.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_EQ(texture->getLevelExtent(2, width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 1u);
    ZUtils::Ptr<Buffer> level;
    // The buffer of a level reports the extent of that level and not that of the texture.
    ASSERT_EQ(texture->getLevelBuffer(1, level.put()), ZUtils::kSuccess);
    ASSERT_EQ(level->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 2u);
}

TEST_P(Conformance, VertexArraysAndModelsKeepTheirLayout)
{
    ZUtils::Ptr<VertexArray> vertices;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, vertices.put()), ZUtils::kSuccess);
    // Components are numbered in the order they are set: the position becomes 0 and the colour 1,
    // which is the one read back below.
    ASSERT_EQ(vertices->setComponent(kFieldVec3f, kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(vertices->setComponent(kFieldColor4b, kSemanticColor, 0), ZUtils::kSuccess);
    ASSERT_EQ(vertices->setVertexCount(3), ZUtils::kSuccess);
    EXPECT_EQ(vertices->getVertexCount(), 3u);
    EXPECT_EQ(vertices->getComponentCount(), 2u);
    // 99 is none of the expected answers, so an output left unwritten shows, above all for the
    // semantic index, which is expected to be 0.
    uint32_t type = 99;
    uint32_t semantic = 99;
    uint32_t semanticIndex = 99;
    ASSERT_EQ(vertices->getComponent(1, type, semantic, semanticIndex), ZUtils::kSuccess);
    EXPECT_EQ(type, uint32_t(kFieldColor4b));
    EXPECT_EQ(semantic, uint32_t(kSemanticColor));
    EXPECT_EQ(semanticIndex, 0u);
    uint32_t stride = 0;
    void* positions = vertices->lock(kSemanticPosition, 0, 0, 3, kLockWrite, stride);
    ASSERT_NE(positions, nullptr);
    // A position of three floats takes 12 bytes. The stride may be larger, as a driver is free to
    // interleave the components, so callers must step by the stride returned.
    EXPECT_GE(stride, 12u);
    ASSERT_EQ(vertices->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
    // The array has no normals, so the lock gives null and there is nothing to unlock.
    EXPECT_EQ(vertices->lock(kSemanticNormal, 0, 0, 3, kLockWrite, stride), nullptr);

    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, true, vertices.get(), model.put()),
              ZUtils::kSuccess);
    EXPECT_TRUE(model->isIndexed());
    EXPECT_EQ(model->getPrimitiveType(), uint32_t(kPrimitiveTriangles));
    // Makes room for 3 indices of 2 bytes each, which the two getters below report back.
    ASSERT_EQ(model->allocateIndices(3, 2), ZUtils::kSuccess);
    EXPECT_EQ(model->getIndexCount(), 3u);
    EXPECT_EQ(model->getBytesPerIndex(), 2u);
    void* indices = model->lockIndices(0, 3, kLockWrite);
    ASSERT_NE(indices, nullptr);
    ASSERT_EQ(model->unlockIndices(), ZUtils::kSuccess);
    ZUtils::Ptr<VertexArray> kept;
    ASSERT_EQ(model->getVertexArray(kept.put()), ZUtils::kSuccess);
    // The model refers to the very vertex array it was given, not to a copy.
    EXPECT_EQ(kept.get(), vertices.get());
}

// Index 0 is set twice, with another category and another array. Afterwards either both belong to
// the second call or both to the first; a mixture would fail.
TEST_P(Conformance, AMultiStreamComponentSetTwice)
{
    ZUtils::Ptr<VertexArray> first;
    ZUtils::Ptr<VertexArray> second;
    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, first.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createVertexArray(kUsageStatic, second.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(0, 0, first.get()), ZUtils::kSuccess);
    const bool replaces = expect().multiStreamComponentReplaced;
    EXPECT_EQ(streams->setComponent(0, 1, second.get()), replaces ? ZUtils::kSuccess : ZUtils::kInvalidData);
    // 9 is neither of the possible categories, 0 and 1.
    uint32_t category = 9;
    ZUtils::Ptr<VertexArray> kept;
    ASSERT_EQ(streams->getComponent(0, category, kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(category, replaces ? 1u : 0u);
    EXPECT_EQ(kept.get(), replaces ? second.get() : first.get());
}

TEST_P(Conformance, SamplersKeepTheirFields)
{
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setFilter(kFilterNearest, kFilterLinear), ZUtils::kSuccess);
    uint32_t minification = 9;
    uint32_t magnification = 9;
    ASSERT_EQ(sampler->getFilter(minification, magnification), ZUtils::kSuccess);
    EXPECT_EQ(minification, uint32_t(kFilterNearest));
    EXPECT_EQ(magnification, uint32_t(kFilterLinear));
    // Three different modes, so that a driver mixing up the axes is noticed.
    ASSERT_EQ(sampler->setAddressMode(kAddressWrap, kAddressMirror, kAddressBorder), ZUtils::kSuccess);
    uint32_t u = 9;
    uint32_t v = 9;
    uint32_t w = 9;
    ASSERT_EQ(sampler->getAddressMode(u, v, w), ZUtils::kSuccess);
    EXPECT_EQ(u, uint32_t(kAddressWrap));
    EXPECT_EQ(v, uint32_t(kAddressMirror));
    EXPECT_EQ(w, uint32_t(kAddressBorder));
    ASSERT_EQ(sampler->setBorderColor(0.1f, 0.2f, 0.3f, 0.4f), ZUtils::kSuccess);
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    ASSERT_EQ(sampler->getBorderColor(r, g, b, a), ZUtils::kSuccess);
    // 0.1 and its like have no exact binary form, but both sides come from the same float
    // literals, so an exact comparison holds if the sampler stores them unchanged.
    EXPECT_EQ(Vec4f(r, g, b, a), Vec4f(0.1f, 0.2f, 0.3f, 0.4f));
    sampler->setMaxAnisotropy(16);
    // The value is read back because a device may clamp what it was asked for: 16 stays 16 on a
    // driver that can do it and reads 1 on the null device.
    EXPECT_EQ(sampler->getMaxAnisotropy(), expect().anisotropyOf16);

    ASSERT_EQ(device->setSampler(0x25000, 0, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> bound;
    ASSERT_EQ(device->getSampler(0x25000, 0, bound.put()), ZUtils::kSuccess);
    // The entry gives back the same sampler object, so later changes to the sampler are seen
    // through it too.
    EXPECT_EQ(bound.get(), sampler.get());
    ASSERT_EQ(device->setSampler(0x25000, 0, nullptr), expect().unbindSampler);
    if (expect().unbindSampler == ZUtils::kSuccess) {
        bound = nullptr;
        // An entry that once had a sampler and lost it answers kFailure, while the entry below,
        // which was never used, answers kInvalidData.
        EXPECT_EQ(device->getSampler(0x25000, 0, bound.put()), ZUtils::kFailure);
    }
    EXPECT_EQ(device->getSampler(0x25001, 0, bound.put()), ZUtils::kInvalidData);
}

// The same checks run for a point and a spot light, so a point light too must keep the spot angles
// and falloff it is given.
TEST_P(Conformance, LightsStartWithTheContractValuesAndKeepTheirOwn)
{
    for (const uint32_t kind : {uint32_t(kLightPoint), uint32_t(kLightSpot)}) {
        ZUtils::Ptr<Light> light;
        ASSERT_EQ(device->createLight(kind, light.put()), ZUtils::kSuccess);
        EXPECT_EQ(light->getKind(), kind);
        EXPECT_TRUE(light->isEnabled());
        // Reset to 9 because some of the expected defaults are 0. The same three variables serve
        // each getter in turn.
        float x = 9;
        float y = 9;
        float z = 9;
        ASSERT_EQ(light->getPosition(x, y, z), ZUtils::kSuccess);
        // The getters give three values; a fourth of 0 is added on both sides so that one
        // comparison covers them together.
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_EQ(light->getDirection(x, y, z), ZUtils::kSuccess);
        // A new light points along positive z.
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(0.0f, 0.0f, 1.0f, 0.0f));
        ASSERT_EQ(light->getColor(x, y, z), ZUtils::kSuccess);
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(1.0f, 1.0f, 1.0f, 0.0f));
        EXPECT_EQ(light->getRange(), 1000.0f);
        EXPECT_EQ(light->getSpotInnerAngle(), 0.0f);
        EXPECT_EQ(light->getSpotOuterAngle(), 0.0f);
        ASSERT_EQ(light->getAttenuation(x, y, z), ZUtils::kSuccess);
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(light->getSpotFalloff(), 0.5f);

        ASSERT_EQ(light->setPosition(1, 2, 3), ZUtils::kSuccess);
        ASSERT_EQ(light->setColor(0.5f, 0.25f, 0.125f), ZUtils::kSuccess);
        ASSERT_EQ(light->setRange(20.0f), ZUtils::kSuccess);
        ASSERT_EQ(light->setAttenuation(0.5f, 0.25f, 0.125f), ZUtils::kSuccess);
        ASSERT_EQ(light->setSpotInnerAngle(0.25f), ZUtils::kSuccess);
        ASSERT_EQ(light->setSpotOuterAngle(0.5f), ZUtils::kSuccess);
        ASSERT_EQ(light->setSpotFalloff(2.0f), ZUtils::kSuccess);
        // Being disabled must not change what the light says of itself: the reads below still give
        // the values set. The device's light colour state, by contrast, reads zero for a disabled
        // light.
        ASSERT_EQ(light->setEnabled(false), ZUtils::kSuccess);
        EXPECT_FALSE(light->isEnabled());
        ASSERT_EQ(light->getPosition(x, y, z), ZUtils::kSuccess);
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(1.0f, 2.0f, 3.0f, 0.0f));
        ASSERT_EQ(light->getColor(x, y, z), ZUtils::kSuccess);
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(0.5f, 0.25f, 0.125f, 0.0f));
        EXPECT_EQ(light->getRange(), 20.0f);
        ASSERT_EQ(light->getAttenuation(x, y, z), ZUtils::kSuccess);
        EXPECT_EQ(Vec4f(x, y, z, 0.0f), Vec4f(0.5f, 0.25f, 0.125f, 0.0f));
        EXPECT_EQ(light->getSpotInnerAngle(), 0.25f);
        EXPECT_EQ(light->getSpotOuterAngle(), 0.5f);
        EXPECT_EQ(light->getSpotFalloff(), 2.0f);
    }
}

TEST_P(Conformance, LightListsCountEveryOccurrence)
{
    ZUtils::Ptr<LightList> none;
    // A device starts without a light list, and asking for it is a failure, not a success with an
    // empty pointer.
    EXPECT_EQ(device->getLightList(none.put()), ZUtils::kFailure);
    ZUtils::Ptr<Light> light;
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLight(kLightPoint, light.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    ASSERT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    // The list does not merge duplicates: the light now has two entries, and removing it once
    // takes away one of them, leaving a count of 1.
    ASSERT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    EXPECT_TRUE(list->removeLight(light.get()));
    EXPECT_EQ(list->getLightCount(), 1u);
    ASSERT_EQ(list->removeAllLights(), ZUtils::kSuccess);
    EXPECT_EQ(list->getLightCount(), 0u);
    // The result tells whether the light was found; on the emptied list it was not.
    EXPECT_FALSE(list->removeLight(light.get()));
    ZUtils::Ptr<Light> past;
    // Which failure code is given is left open, but the output pointer must stay empty.
    EXPECT_TRUE(ZUtils::failed(list->getLight(0, past.put())));
    EXPECT_FALSE(past);

    ASSERT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setLightList(list.get()), ZUtils::kSuccess);
    ZUtils::Ptr<LightList> kept;
    ASSERT_EQ(device->getLightList(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), list.get());
}

// The light states read the current light list; an index past its end reads zero and
// the light matrices the identity.
TEST_P(Conformance, LightStatesReadTheCurrentList)
{
    ZUtils::Ptr<Light> light;
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLight(kLightPoint, light.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    ASSERT_EQ(light->setPosition(1.0f, 2.0f, 3.0f), ZUtils::kSuccess);
    ASSERT_EQ(light->setColor(0.5f, 0.25f, 0.125f), ZUtils::kSuccess);
    ASSERT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setLightList(list.get()), ZUtils::kSuccess);

    Vec4f position;
    const ZUtils::Result read = device->getState(StateLightPosition, 0, position);
    // A driver without light states ends here: its answer has been checked against its
    // expectation, and the rest would have nothing to read.
    ASSERT_EQ(read, expect().lightStates);
    if (read != ZUtils::kSuccess)
        return;
    // The w component is set to 0 on both sides, so this comparison says nothing about what a
    // driver keeps there.
    EXPECT_EQ(Vec4f(position.x, position.y, position.z, 0.0f), Vec4f(1.0f, 2.0f, 3.0f, 0.0f));
    Vec4f color;
    ASSERT_EQ(device->getState(StateLightColor, 0, color), ZUtils::kSuccess);
    EXPECT_EQ(Vec4f(color.x, color.y, color.z, 0.0f), Vec4f(0.5f, 0.25f, 0.125f, 0.0f));
    int32_t count = 0;
    ASSERT_EQ(device->getState(StateLightCount, 0, count), ZUtils::kSuccess);
    EXPECT_EQ(count, 1);

    // The list has one light, so index 1 is the first past its end. The read succeeds and, unlike
    // above, the whole vector is compared, w included.
    ASSERT_EQ(device->getState(StateLightPosition, 1, position), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_EQ(device->getState(StateLightColor, 3, color), ZUtils::kSuccess);
    EXPECT_EQ(color, Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    Matrix4f view;
    ASSERT_EQ(device->getState(StateLightViewMatrix, 1, view), ZUtils::kSuccess);
    // Compared row by row so that a failure names the row that differs.
    for (unsigned row = 0; row < 4; ++row)
        EXPECT_EQ(view[row], Matrix4f::identity[row]) << "row " << row;

    // The light is changed without setting the list again, so the state must be worked out from
    // the light's present condition. A disabled light gives black.
    ASSERT_EQ(light->setEnabled(false), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(StateLightColor, 0, color), ZUtils::kSuccess);
    EXPECT_EQ(Vec4f(color.x, color.y, color.z, 0.0f), Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
}

// A buffer of another driver.
class ForeignBuffer : public ZUtils::Implement<Buffer> {
public:
    ZUtils::Result getRenderer(Renderer**) override { return ZUtils::kFailure; }
    ZUtils::Result getFormat(PixelFormat**) override { return ZUtils::kFailure; }
    // Gives a plausible extent, so a refusal cannot come from the size or from a failing call
    // here; it has to come from the buffer not being the driver's own.
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override
    {
        width = 16;
        height = 8;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getScale(float& x, float& y) override
    {
        x = y = 1.0f;
        return ZUtils::kSuccess;
    }
};

TEST_P(Conformance, ForeignBuffersAreNotAttached)
{
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> foreign = ZUtils::make<ForeignBuffer>();
    // Any failure code will do, since this test is about the buffer not being taken.
    EXPECT_TRUE(ZUtils::failed(target->attach(kAttachColor, 0, foreign.get())));
    ZUtils::Ptr<Buffer> attached;
    // The result is ignored on purpose: what an empty point answers differs between the drivers,
    // while the pointer must be empty on each.
    target->getAttachment(kAttachColor, 0, attached.put());
    EXPECT_FALSE(attached);
    uint32_t width = 0;
    uint32_t height = 0;
    // The refused buffer left no trace: the target still has no extent, as if nothing had been
    // tried.
    EXPECT_EQ(target->getExtent(width, height), ZUtils::kInvalidData);
}

TEST_P(Conformance, QueriesAndShadersTheDriverDoesNotMakeAreRefused)
{
    void* shader = nullptr;
    // The id of the light interface names no shader, so it is an id the device cannot make one
    // for. The output must be null afterwards.
    EXPECT_EQ(device->createShader(Light::kIID, &shader), ZUtils::kFailure);
    EXPECT_EQ(shader, nullptr);
    ZUtils::Ptr<OcclusionQuery> query;
    EXPECT_EQ(device->createOcclusionQuery(query.put()), expect().occlusionQuery);
    // A query is handed out exactly when the call succeeds.
    EXPECT_EQ(bool(query), expect().occlusionQuery == ZUtils::kSuccess);
}

// No matrix has been set, so the box coordinates count as clip coordinates. The first box lies
// within -0.5 to 0.5; the second starts at 2 in x and y, beyond the limit of 1. The z values from
// 0.1 to 0.5 lie inside whether depth runs from 0 to 1 or from -1 to 1.
TEST_P(Conformance, BoxesAreTestedAgainstTheClipCube)
{
    EXPECT_TRUE(device->isBoxVisible(
        ZMath::Box3f(ZMath::Vec3<float>(-0.5f, -0.5f, 0.1f), ZMath::Vec3<float>(0.5f, 0.5f, 0.5f))));
    EXPECT_FALSE(
        device->isBoxVisible(ZMath::Box3f(ZMath::Vec3<float>(2.0f, 2.0f, 0.1f), ZMath::Vec3<float>(3.0f, 3.0f, 0.5f))));
}

TEST_P(Conformance, FramesAreCountedAndClearsUseTheClearColour)
{
    // Keeps present from waiting for the display.
    ASSERT_EQ(device->setState(StateWaitVSync, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateClearColor, 0, Vec4f(1.0f, 0.0f, 0.0f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(kClearAll), ZUtils::kSuccess);
    // Reads the middle of the window, pixel (32, 24), where the driver can read pixels back; 1.0
    // in a channel becomes 255. The other drivers give no value and skip the block.
    if (const std::optional<Rgba> pixel = driver->pixel(*device, kWidth / 2, kHeight / 2)) {
        EXPECT_EQ(*pixel, (Rgba{255, 0, 0, 255}));
    }
    if (const auto clears = driver->recordedColorClears(*device)) {
        ASSERT_FALSE(clears->empty());
        // The last clear is the one to look at, since the set-up of the device has recorded clears
        // of its own before it.
        EXPECT_EQ(clears->back(), Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    }
    const uint32_t before = device->getFrameCount();
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    // Compared with the count taken before, so that frames already counted do not matter; a driver
    // that does not count must read 0.
    EXPECT_EQ(device->getFrameCount(), expect().countsFrames ? before + 2 : 0u);
    device->resetFrameCount();
    EXPECT_EQ(device->getFrameCount(), 0u);
    device->resetDrawCallCount();
    device->resetPrimitiveCount();
    EXPECT_EQ(device->getDrawCallCount(), 0u);
    EXPECT_EQ(device->getPrimitiveCount(), 0u);
}

TEST_P(Conformance, ViewportAndScissorAreKeptPerTarget)
{
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->getRenderTarget(target.put()), ZUtils::kSuccess);
    const Viewport half{0.0f, 0.0f, float(kWidth / 2), float(kHeight / 2)};
    // The second argument makes the scissor follow the viewport, so both read 32 by 24 at the
    // origin afterwards.
    ASSERT_EQ(target->setViewport(half, true), ZUtils::kSuccess);
    Viewport kept;
    ASSERT_EQ(target->getViewport(kept), ZUtils::kSuccess);
    EXPECT_EQ(kept, half);
    ASSERT_EQ(target->getScissor(kept), ZUtils::kSuccess);
    EXPECT_EQ(kept, half);
    const Viewport corner{4.0f, 4.0f, 8.0f, 8.0f};
    // Setting the scissor alone must leave the viewport at its old value, which is read back
    // below.
    ASSERT_EQ(target->setScissor(corner), ZUtils::kSuccess);
    ASSERT_EQ(target->getScissor(kept), ZUtils::kSuccess);
    EXPECT_EQ(kept, corner);
    ASSERT_EQ(target->getViewport(kept), ZUtils::kSuccess);
    EXPECT_EQ(kept, half);
    ASSERT_EQ(target->setViewport(corner, false), ZUtils::kSuccess);
    ASSERT_EQ(target->getScissor(kept), ZUtils::kSuccess);
    EXPECT_EQ(kept, corner);
}

TEST_P(Conformance, MatrixChangesAreCounted)
{
    // Starts from zero, whatever the set-up of the device has counted.
    device->resetMatrixChangeCount();
    Matrix4f world = Matrix4f::identity;
    world[3] = Vec4f(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateViewMatrix, 0, world), ZUtils::kSuccess);
    // Two sets give two changes; the matrices derived from them do not add to the count.
    EXPECT_EQ(device->getMatrixChangeCount(), expect().countsFrames ? 2u : 0u);
    device->resetMatrixChangeCount();
    EXPECT_EQ(device->getMatrixChangeCount(), 0u);
}

TEST_P(Conformance, PresentAfterShutdown)
{
    ASSERT_EQ(device->setState(StateWaitVSync, 0, false), ZUtils::kSuccess);
    // The shutdown is asserted so that the present below really meets a device that is shut down.
    // TearDown shuts the device down once more.
    ASSERT_EQ(device->shutdown(), ZUtils::kSuccess);
    EXPECT_EQ(device->present(), expect().presentAfterShutdown);
}

TEST_P(Conformance, NewSamplersStartAlike)
{
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    // 9 marks an output that was not written, as it is none of the defaults expected here.
    uint32_t minification = 9;
    uint32_t magnification = 9;
    ASSERT_EQ(sampler->getFilter(minification, magnification), ZUtils::kSuccess);
    EXPECT_EQ(minification, uint32_t(kFilterLinearMipLinear));
    EXPECT_EQ(magnification, uint32_t(kFilterLinear));
    uint32_t u = 9;
    uint32_t v = 9;
    uint32_t w = 9;
    ASSERT_EQ(sampler->getAddressMode(u, v, w), ZUtils::kSuccess);
    EXPECT_EQ(u, uint32_t(kAddressWrap));
    EXPECT_EQ(v, uint32_t(kAddressWrap));
    EXPECT_EQ(w, uint32_t(kAddressWrap));
    float r = 9;
    float g = 9;
    float b = 9;
    float a = 9;
    ASSERT_EQ(sampler->getBorderColor(r, g, b, a), ZUtils::kSuccess);
    EXPECT_EQ(Vec4f(r, g, b, a), Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sampler->getMaxAnisotropy(), 1u);
    ZUtils::Ptr<TextureBase> texture;
    // What the call returns for a sampler without a texture is left open; the test asks just for
    // an empty pointer.
    sampler->getTexture(texture.put());
    EXPECT_FALSE(texture);
}

TEST_P(Conformance, DeviceFieldsAreKept)
{
    ASSERT_EQ(device->setFrontFace(1), ZUtils::kSuccess);
    EXPECT_EQ(device->getFrontFace(), 1u);
    if (expect().keepsDriverOption) {
        ASSERT_EQ(device->setDriverOption(5), ZUtils::kSuccess);
        EXPECT_EQ(device->getDriverOption(), 5u);
    } else {
        EXPECT_EQ(device->setDriverOption(5), ZUtils::kNotImplemented);
        // The getter returns a plain unsigned number and has no separate result, so the error code
        // itself comes back, converted to uint32_t. A caller has to know this to tell it from an
        // option.
        EXPECT_EQ(device->getDriverOption(), uint32_t(ZUtils::kNotImplemented));
    }
    EXPECT_FALSE(device->isFullscreen());
    ZUtils::Ptr<Buffer> back;
    ASSERT_EQ(device->getBackBuffer(back.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_EQ(back->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    float x = 0;
    float y = 0;
    // A scale of 1 in both directions means that the back buffer has the size of the window.
    ASSERT_EQ(back->getScale(x, y), ZUtils::kSuccess);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    ZUtils::Ptr<Buffer> depth;
    ASSERT_EQ(device->getDepthBuffer(depth.put()), ZUtils::kSuccess);
    ASSERT_EQ(depth->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, kWidth);
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->getDefaultRenderTarget(target.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> attached;
    ASSERT_EQ(target->getAttachment(kAttachColor, 0, attached.put()), ZUtils::kSuccess);
    // The default target draws into the back buffer itself, so both ways to reach it give the same
    // object.
    EXPECT_EQ(attached.get(), back.get());
}

TEST_P(Conformance, TextureLevelsAreCountedAndNeverSmallerThanOne)
{
    ZUtils::Ptr<PixelFormat> format;
    ASSERT_EQ(device->getColorFormat(format.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    // A 16 by 4 texture with 5 levels: 16x4, 8x2, 4x1, 2x1 and 1x1. The height reaches 1 at level
    // 2 and stays there.
    ASSERT_EQ(device->createTexture(format.get(), 0, 16, 4, 5, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->getLevelCount(), 5u);
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_EQ(texture->getLevelExtent(4, width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    ZUtils::Ptr<PixelFormat> kept;
    ASSERT_EQ(texture->getFormat(kept.put()), ZUtils::kSuccess);
    // The texture keeps the format object it was made with, so formats can be compared by address.
    EXPECT_EQ(kept.get(), format.get());
}

// A locked level has the level's extent; unlocking a level never locked, locking a
// locked level again and unlocking a level not locked are refused, each driver with its
// codes (the null device keeps no lock books).
TEST_P(Conformance, TheLockProtocolRefusesDoubleLocksAndUnlocksOfUnlockedLevels)
{
    ZUtils::Ptr<PixelFormat> format;
    ASSERT_EQ(device->getColorFormat(format.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createTexture(format.get(), 0, 100, 20, 7, texture.put()), ZUtils::kSuccess);
    // Must stay before the first lock: the Direct3D devices answer kNoDeviceObject while nothing
    // of the texture has been locked, and kNotLocked for level 2 below, once level 3 is.
    EXPECT_EQ(texture->unlockLevel(0, true), expect().unlockNeverLocked);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(texture->lockLevel(3, image.put()), ZUtils::kSuccess);
    // Halving rounds down: the width goes 100, 50, 25, 12 and the height 20, 10, 5, 2.
    EXPECT_EQ(image->getWidth(), 12u);
    EXPECT_EQ(image->getHeight(), 2u);
    ZUtils::Ptr<Image> again;
    EXPECT_EQ(texture->lockLevel(3, again.put()), expect().lockTwice);
    EXPECT_EQ(texture->unlockLevel(2, true), expect().unlockNotLocked);
    ZUtils::Ptr<Image> smallest;
    // Another level can be locked while level 3 still is. At level 6 the width is 100 / 64 = 1 and
    // the height, which would be 0, is raised to 1.
    ASSERT_EQ(texture->lockLevel(6, smallest.put()), ZUtils::kSuccess);
    EXPECT_EQ(smallest->getWidth(), 1u);
    EXPECT_EQ(smallest->getHeight(), 1u);
    // The refused second lock and the refused unlock of level 2 must not have disturbed this lock,
    // so it can still be released normally.
    EXPECT_EQ(texture->unlockLevel(3, true), ZUtils::kSuccess);
    EXPECT_EQ(texture->unlockLevel(6, true), ZUtils::kSuccess);
}

// A texel written into a locked level (of an extent that is no power of two) and
// uploaded is read back at the level's extent, in the texture's format.
TEST_P(Conformance, ALevelWrittenThroughALockReadsBack)
{
    ZUtils::Ptr<PixelFormat> format;
    ASSERT_EQ(device->getColorFormat(format.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createTexture(format.get(), 0, 100, 60, 2, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> level0;
    ZUtils::Ptr<Image> level1;
    ASSERT_EQ(texture->lockLevel(0, level0.put()), ZUtils::kSuccess);
    ASSERT_EQ(texture->lockLevel(1, level1.put()), ZUtils::kSuccess);
    // Fatal, because the write below relies on the level having at least 8 rows of 4 texels.
    ASSERT_EQ(level1->getWidth(), 50u);
    ASSERT_EQ(level1->getHeight(), 30u);
    // Four different bytes, so that swapped channels would be noticed.
    const uint8_t texel[4] = {10, 20, 30, 40};
    // Writes the texel at column 3 of row 7, with 4 bytes to a texel. Rows are a pitch apart,
    // which may exceed the 50 * 4 = 200 bytes of texels; with a pitch of 200 the offset would be
    // 1412.
    std::memcpy(level1->getData() + 7 * level1->getPitch() + 3 * 4, texel, 4);
    EXPECT_EQ(texture->unlockLevel(1, true), ZUtils::kSuccess);
    EXPECT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);

    ZUtils::Ptr<Image> read;
    ASSERT_EQ(texture->readLevel(1, read.put()), ZUtils::kSuccess);
    EXPECT_EQ(read->getWidth(), 50u);
    EXPECT_EQ(read->getHeight(), 30u);
    // The extent has to be right on every driver; the content is compared just where the driver
    // keeps texels.
    if (!expect().keepsLevelContent)
        return;
    // The offset is worked out anew from the pitch of the image read, which need not equal that of
    // the locked one.
    EXPECT_EQ(std::memcmp(read->getData() + 7 * read->getPitch() + 3 * 4, texel, 4), 0);
    ZUtils::Ptr<PixelFormat> readFormat;
    read->getPixelFormat(readFormat.put());
    EXPECT_EQ(readFormat.get(), format.get());
}

TEST_P(Conformance, ADeviceNotSetUpHasNoTargetAndKeepsStates)
{
    // Made by the same adapter but never passed to init.
    ZUtils::Ptr<Renderer> fresh = driver->makeDevice();
    ASSERT_TRUE(fresh);
    ZUtils::Ptr<RenderTarget> target;
    EXPECT_TRUE(ZUtils::failed(fresh->getRenderTarget(target.put())));
    EXPECT_FALSE(target);
    // States live in the device independently of its set-up, so a caller may set them before init.
    ASSERT_EQ(fresh->setState(StateFogStart, 0, 3.0f), ZUtils::kSuccess);
    float fogStart = 0.0f;
    ASSERT_EQ(fresh->getState(StateFogStart, 0, fogStart), ZUtils::kSuccess);
    EXPECT_EQ(fogStart, 3.0f);
    // Shutting down a device that was never set up is a success as well, so clean-up code need not
    // know how far the set-up got.
    EXPECT_EQ(fresh->shutdown(), ZUtils::kSuccess);
}

TEST_P(Conformance, ShutdownTwiceDoesNoHarm)
{
    EXPECT_EQ(device->shutdown(), ZUtils::kSuccess);
    // TearDown adds a third call. The tests that shut the device down themselves depend on this
    // rule.
    EXPECT_EQ(device->shutdown(), ZUtils::kSuccess);
}

// On the drivers of the recording stand-in: the calls it recorded, and its controls that
// make the device answer late or refuse to make an object.
class RecordedConformance : public Conformance {
protected:
    // Dereferences without a check, as recorded gives null on a driver that does not record. This
    // suite must therefore be instantiated with recordingDrivers() alone.
    const ZD3D11::ContextRecord& calls() { return *driver->recorded(*device); }
};

TEST_P(RecordedConformance, SetUpBindsTheBackBufferAndClearsItWithTheDefaultValues)
{
    // Nothing has been called on the device since init, so the records show the set-up and nothing
    // else.
    ASSERT_EQ(calls().renderTargets.size(), 1u);
    EXPECT_NE(calls().renderTargets[0], nullptr);
    EXPECT_NE(calls().depthView, nullptr);
    ASSERT_EQ(calls().viewports.size(), 1u);
    EXPECT_EQ(calls().viewports[0].Width, float(kWidth));
    EXPECT_EQ(calls().viewports[0].Height, float(kHeight));
    // The state objects of the defaults, then a clear of colour, depth and stencil.
    ASSERT_EQ(calls().clears.size(), 2u);
    // The first clear is the colour, opaque black. The four floats are copied into vectors because
    // arrays would be compared by address.
    EXPECT_EQ((std::vector<float>(calls().clears[0].color, calls().clears[0].color + 4)),
              (std::vector<float>{0, 0, 0, 1}));
    // 3 is the depth flag 1 together with the stencil flag 2, so a single call clears both, depth
    // to the far end 1.0 and stencil to 0.
    EXPECT_EQ(calls().clears[1].flags, 3u);
    EXPECT_EQ(calls().clears[1].depth, 1.0f);
    EXPECT_EQ(calls().clears[1].stencil, 0);
    EXPECT_NE(calls().blend, nullptr);
    EXPECT_NE(calls().depthStencil, nullptr);
    EXPECT_NE(calls().rasterizer, nullptr);
}

TEST_P(RecordedConformance, OcclusionQueriesPollUntilTheCountIsReadyAndGiveItsLowBits)
{
    ZUtils::Ptr<OcclusionQuery> query;
    ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
    // 2^32 + 1234 does not fit into 32 bits; the low half, 1234, is what getResult gives back.
    ZD3D11::controls().occlusionSamples = (uint64_t{1} << 32) + 1234;
    ZD3D11::controls().queryPendingPolls = 3;
    ASSERT_EQ(query->begin(), ZUtils::kSuccess);
    ASSERT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(query->getResult(), 1234u);
    // Three polls find the count pending and the fourth gets it, hence four calls. getResult thus
    // blocks until the device is ready.
    EXPECT_EQ(calls().count("GetData"), 4u);
    // A query never ended has no count.
    ZUtils::Ptr<OcclusionQuery> unended;
    ASSERT_EQ(device->createOcclusionQuery(unended.put()), ZUtils::kSuccess);
    ASSERT_EQ(unended->begin(), ZUtils::kSuccess);
    EXPECT_EQ(unended->getResult(), 0u);
}

TEST_P(RecordedConformance, AQueryTheDeviceRefusedIsNeverStartedAndMadeAgainAtBegin)
{
    // Makes the next object the device is asked for fail, once; later ones succeed unless this is
    // set again.
    ZD3D11::controls().failResourceAt = 1;
    ZD3D11::controls().resourceFailure = E_FAIL;
    ZUtils::Ptr<OcclusionQuery> query;
    {
        // The recorder lives just for this block, so messages of the later calls are not counted.
        ZTest::LogRecorder log;
        // Creation reports success even though the device refused the object underneath. The
        // refusal shows in the log, and the caller holds a query without a device object.
        ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].text.find("in OcclusionQuery::OcclusionQuery"), std::string::npos);
    }
    // With no device object there is nothing to end, and the result reads 0 instead of waiting for
    // a count that cannot come.
    EXPECT_EQ(query->end(), kNoDeviceObject);
    EXPECT_EQ(query->getResult(), 0u);
    ZD3D11::controls().failResourceAt = 1;
    // begin tries to make the missing object, and this attempt is refused too. It must stop there:
    // no Begin call may be recorded.
    EXPECT_EQ(query->begin(), ZUtils::kFailure);
    EXPECT_EQ(calls().count("Begin"), 0u);
    // The refusal was used up by the attempt before, so now the object is made and started, which
    // gives the single Begin counted below.
    EXPECT_EQ(query->begin(), ZUtils::kSuccess);
    EXPECT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(calls().count("Begin"), 1u);
}

TEST_P(RecordedConformance, AQueryOfADeviceShutDownFailsWithoutTouchingIt)
{
    ZUtils::Ptr<OcclusionQuery> query;
    ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
    // The query is still held by the test and so outlives the device's shutdown; from here on it
    // has to notice that its device is gone.
    ASSERT_EQ(device->shutdown(), ZUtils::kSuccess);
    EXPECT_EQ(query->end(), kNoDeviceObject);
    // begin does make a missing object on a working device, but after the shutdown it must fail
    // instead.
    EXPECT_EQ(query->begin(), ZUtils::kFailure);
    ZUtils::Ptr<Renderer> renderer;
    EXPECT_EQ(query->getRenderer(renderer.put()), ZUtils::kFailure);
}

// Gives the last part of the test name, such as DX11 in
// Drivers/Conformance.PresentAfterShutdown/DX11. gtest accepts letters, digits and underscores
// there, so a driver's name must keep to these.
std::string driverName(const ::testing::TestParamInfo<Driver>& info)
{
    return info.param.expect.name;
}

INSTANTIATE_TEST_SUITE_P(Drivers, Conformance, ::testing::ValuesIn(drivers()), driverName);
// A suite of its own: deriving the fixture from Conformance shares the set-up but does not run the
// Conformance tests a second time.
INSTANTIATE_TEST_SUITE_P(Drivers, RecordedConformance, ::testing::ValuesIn(recordingDrivers()), driverName);

} // namespace
} // namespace DrawConformance
