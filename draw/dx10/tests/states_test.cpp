// The Direct3D 10 device's states: the defaults of set-up, each fixed-function state's
// place in the rasteriser, depth-stencil and blend objects (one pair of blend factors
// for every target), the order in which changed objects are set, the caches of state
// objects, the refused values and the overrides.
#include <functional>
#include <string>
#include <variant>

#include "DX10TestSupport.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {

namespace {

using ZDraw::Matrix4f;
using ZDraw::Vec4f;

// Sets device states and reads back the Direct3D objects they turn into. A setState call changes
// the device's values, flushStateObjects turns the changes into bound objects, and boundOf copies
// the descriptions of those objects into one Bound that the tests can compare. A test must
// therefore flush between setting and looking, which flushed does in one step. The tests of order
// and caching look at the recorded call names and object addresses, and value states are read with
// getState without a flush.
struct Bound {
    D3D11_RASTERIZER_DESC rasterizer{};
    D3D11_DEPTH_STENCIL_DESC depthStencil{};
    D3D11_BLEND_DESC blend{};
    UINT stencilReference = 0;
};

// Needs all three objects to be bound, as the pointers are used unchecked. The result holds
// copies, so it stays valid when other objects are bound later.
Bound boundOf(const ZD3D11::ContextRecord& record)
{
    Bound bound;
    record.rasterizer->GetDesc(&bound.rasterizer);
    record.depthStencil->GetDesc(&bound.depthStencil);
    record.blend->GetDesc(&bound.blend);
    // Direct3D takes the stencil reference as an argument of OMSetDepthStencilState and not as
    // part of the description, so it comes from the record.
    bound.stencilReference = record.stencilReference;
    return bound;
}

class StatesTest : public DX10SmallDeviceTest {
protected:
    // Without the flush this would describe the objects of the previous flush and miss the states
    // just set.
    Bound flushed()
    {
        device->flushStateObjects();
        return boundOf(record(*device));
    }
};

TEST_F(StatesTest, SetUpBindsTheObjectsOfTheDefaultStates)
{
    // Read without a flush, which shows that set-up has already bound the objects.
    const Bound bound = boundOf(record(*device));
    EXPECT_EQ(bound.rasterizer.FillMode, D3D11_FILL_SOLID);
    EXPECT_EQ(bound.rasterizer.CullMode, D3D11_CULL_BACK);
    EXPECT_EQ(bound.rasterizer.FrontCounterClockwise, 0);
    EXPECT_EQ(bound.rasterizer.DepthBias, 0);
    EXPECT_EQ(bound.rasterizer.SlopeScaledDepthBias, 0.0f);
    EXPECT_EQ(bound.depthStencil.DepthEnable, 1);
    EXPECT_EQ(bound.depthStencil.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
    // Corresponds to the value 3 of StateDepthFunction, which a later test reads back.
    EXPECT_EQ(bound.depthStencil.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    EXPECT_EQ(bound.depthStencil.StencilEnable, 0);
    EXPECT_EQ(bound.depthStencil.StencilReadMask, 255);
    EXPECT_EQ(bound.depthStencil.StencilWriteMask, 255);
    // Both faces start alike: the test passes always and the stencil value is kept, so turning
    // stencil on alone changes no pixel.
    for (const D3D11_DEPTH_STENCILOP_DESC& face : {bound.depthStencil.FrontFace, bound.depthStencil.BackFace}) {
        EXPECT_EQ(face.StencilFailOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilDepthFailOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilPassOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilFunc, D3D11_COMPARISON_ALWAYS);
    }
    EXPECT_EQ(bound.stencilReference, 0u);
    EXPECT_EQ(bound.blend.AlphaToCoverageEnable, 0);
    for (const D3D11_RENDER_TARGET_BLEND_DESC& target : bound.blend.RenderTarget) {
        // Blending is off and the factors are one and zero, which would write the source unchanged
        // in any case.
        EXPECT_EQ(target.BlendEnable, 0);
        EXPECT_EQ(target.SrcBlend, D3D11_BLEND_ONE);
        EXPECT_EQ(target.DestBlend, D3D11_BLEND_ZERO);
        EXPECT_EQ(target.BlendOp, D3D11_BLEND_OP_ADD);
        EXPECT_EQ(target.SrcBlendAlpha, D3D11_BLEND_ONE);
        EXPECT_EQ(target.DestBlendAlpha, D3D11_BLEND_ZERO);
        // 15 is 1 + 2 + 4 + 8, the bits of the four colour channels.
        EXPECT_EQ(target.RenderTargetWriteMask, 15);
    }
    EXPECT_EQ(record(*device).sampleMask, 0xFFFFFFFFu);
}

TEST_F(StatesTest, EachFixedFunctionStateLandsInItsStateObject)
{
    using Value = std::variant<bool, int32_t, float>;
    // Each row sets one state and checks for a value that differs from the default, so a state
    // that is ignored fails its row.
    const struct {
        const char* name;
        uint32_t id;
        // For colour write and blending this is the render target. For the blend factors it does
        // not matter: the source factor is set at index 5 and shows on targets 0 and 7.
        uint32_t index;
        // The held type has to be the state's own, because setState refuses a mismatch. The
        // comparison and stencil operation numbers here are one below Direct3D's: 1 is LESS, which
        // is 2 there, and 7 is DECR, which is 8. Blend factors follow no such step: 6 is
        // SRC_ALPHA, which is 5 there.
        Value value;
        std::function<bool(const Bound&)> check;
        bool blending = false; // factors count only while something blends
    } cases[] = {
        {"wireframe", ZDraw::StateWireframeMode, 0, true,
         [](const Bound& b) { return b.rasterizer.FillMode == D3D11_FILL_WIREFRAME; }},
        {"no culling", ZDraw::StateCullBackFacing, 0, false,
         [](const Bound& b) { return b.rasterizer.CullMode == D3D11_CULL_NONE; }},
        {"front face mode", ZDraw::StateFrontFaceMode, 0, int32_t(1),
         [](const Bound& b) { return b.rasterizer.FrontCounterClockwise == 1; }},
        {"slope bias", ZDraw::StatePolygonOffsetScale, 0, 1.5f,
         [](const Bound& b) { return b.rasterizer.SlopeScaledDepthBias == 1.5f; }},
        {"depth bias truncated", ZDraw::StatePolygonOffsetBias, 0, 2.7f,
         [](const Bound& b) { return b.rasterizer.DepthBias == 2; }},
        {"depth test off", ZDraw::StateDepthTest, 0, false,
         [](const Bound& b) { return b.depthStencil.DepthEnable == 0; }},
        {"depth less", ZDraw::StateDepthFunction, 0, int32_t(1),
         [](const Bound& b) { return b.depthStencil.DepthFunc == D3D11_COMPARISON_LESS; }},
        {"depth write off", ZDraw::StateDepthWrite, 0, false,
         [](const Bound& b) { return b.depthStencil.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ZERO; }},
        {"stencil on", ZDraw::StateStencilTest, 0, true,
         [](const Bound& b) { return b.depthStencil.StencilEnable == 1; }},
        {"stencil equal", ZDraw::StateStencilFunction, 0, int32_t(2),
         [](const Bound& b) { return b.depthStencil.FrontFace.StencilFunc == D3D11_COMPARISON_EQUAL; }},
        {"back stencil greater", ZDraw::StateBackFaceStencilFunction, 0, int32_t(4),
         [](const Bound& b) { return b.depthStencil.BackFace.StencilFunc == D3D11_COMPARISON_GREATER; }},
        {"stencil fail replace", ZDraw::StateStencilFailOp, 0, int32_t(2),
         [](const Bound& b) { return b.depthStencil.FrontFace.StencilFailOp == D3D11_STENCIL_OP_REPLACE; }},
        {"stencil depth fail invert", ZDraw::StateStencilZFailOp, 0, int32_t(5),
         [](const Bound& b) { return b.depthStencil.FrontFace.StencilDepthFailOp == D3D11_STENCIL_OP_INVERT; }},
        {"stencil pass decrement", ZDraw::StateStencilPassOp, 0, int32_t(7),
         [](const Bound& b) { return b.depthStencil.FrontFace.StencilPassOp == D3D11_STENCIL_OP_DECR; }},
        {"stencil reference", ZDraw::StateStencilReference, 0, int32_t(9),
         [](const Bound& b) { return b.stencilReference == 9; }},
        {"colour write off on target 2", ZDraw::StateColorWrite, 2, false,
         [](const Bound& b) {
             // Target 0 is checked as well, so a write mask applied to all targets would fail.
             return b.blend.RenderTarget[2].RenderTargetWriteMask == 0 &&
                    b.blend.RenderTarget[0].RenderTargetWriteMask == 15;
         }},
        {"blending on target 1", ZDraw::StateBlending, 1, true,
         [](const Bound& b) {
             return b.blend.RenderTarget[1].BlendEnable == 1 && !b.blend.RenderTarget[0].BlendEnable;
         }},
        {"source factor on every target", ZDraw::StateSourceBlendFactor, 5, int32_t(6),
         [](const Bound& b) {
             // The factor reaches the colour part alone; the alpha factor keeps its default of
             // one.
             return b.blend.RenderTarget[0].SrcBlend == D3D11_BLEND_SRC_ALPHA &&
                    b.blend.RenderTarget[7].SrcBlend == D3D11_BLEND_SRC_ALPHA &&
                    b.blend.RenderTarget[0].SrcBlendAlpha == D3D11_BLEND_ONE;
         },
         true},
        {"destination factor", ZDraw::StateDestinationBlendFactor, 0, int32_t(4),
         [](const Bound& b) { return b.blend.RenderTarget[3].DestBlend == D3D11_BLEND_DEST_COLOR; }, true},
    };
    for (const auto& c : cases) {
        // Clears the previous row's state, so that a check cannot pass because of an earlier row.
        device->resetDeviceStates();
        // Set before the row's own state, so the row has the last word. The two factor rows need
        // it on, as factors are left out of the blend object while nothing blends.
        ASSERT_EQ(device->setState(ZDraw::StateBlending, 0, c.blending), ZUtils::kSuccess);
        const ZUtils::Result set =
            std::visit([&](auto value) { return device->setState(c.id, c.index, value); }, c.value);
        ASSERT_EQ(set, ZUtils::kSuccess) << c.name;
        EXPECT_TRUE(c.check(flushed())) << c.name;
    }
}

TEST_F(StatesTest, ChangedObjectsAreSetBlendFirstThenDepthStencilThenRasteriser)
{
    const ZD3D11::ContextRecord& calls = record(*device);
    // Set in the reverse of the expected order, so the recorded order can come from the flush
    // alone and not from the order of the sets.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateDepthTest, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateBlending, 0, true), ZUtils::kSuccess);
    // Marks the end of the call history before the flush; the range compared below starts here and
    // holds just the flush's calls.
    const size_t before = calls.calls.size();
    device->flushStateObjects();
    EXPECT_EQ((std::vector<std::string>(calls.calls.begin() + static_cast<ptrdiff_t>(before), calls.calls.end())),
              (std::vector<std::string>{"OMSetBlendState", "OMSetDepthStencilState", "RSSetState"}));
    // Nothing changed: nothing is set. The same value again changes nothing either.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    device->flushStateObjects();
    // Still the three calls of the first flush: the second added none.
    EXPECT_EQ(calls.calls.size(), before + 3);
    // Only the reference changed: the bound depth-stencil object is set again with it.
    ASSERT_EQ(device->setState(ZDraw::StateStencilReference, 0, int32_t(4)), ZUtils::kSuccess);
    device->flushStateObjects();
    EXPECT_EQ(calls.calls.back(), "OMSetDepthStencilState");
    EXPECT_EQ(calls.stencilReference, 4u);
}

TEST_F(StatesTest, StateObjectsComeFromCachesOfEight)
{
    // Factors do not count while nothing blends: one object for both.
    ID3D10BlendState* noBlending = record(*device).blend;
    // With blending on, this factor would make a different description and so a different object.
    ASSERT_EQ(device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6)), ZUtils::kSuccess);
    device->flushStateObjects();
    EXPECT_EQ(record(*device).blend, noBlending);

    ID3D10RasterizerState* culling = record(*device).rasterizer;
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    device->flushStateObjects();
    // Culling goes on, off and on again; the third description equals the first, and the equal
    // address shows that no new object was made.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, true), ZUtils::kSuccess);
    device->flushStateObjects();
    EXPECT_EQ(record(*device).rasterizer, culling) << "the first object again, from the cache";

    const size_t depthStencil = device->states().cachedDepthStencilStates();
    const size_t blend = device->states().cachedBlendStates();
    // Nine biases, after the two culling variants at bias 0, make at least eleven different
    // rasteriser descriptions. The cache still ends at 8, so it lets old objects go instead of
    // growing.
    for (int bias = 1; bias <= 9; ++bias) {
        ASSERT_EQ(device->setState(ZDraw::StatePolygonOffsetBias, 0, static_cast<float>(bias)), ZUtils::kSuccess);
        device->flushStateObjects();
    }
    EXPECT_EQ(device->states().cachedRasterizerStates(), 8u);
    // The other two caches keep their sizes, so a rasteriser change creates nothing in them.
    EXPECT_EQ(device->states().cachedDepthStencilStates(), depthStencil);
    EXPECT_EQ(device->states().cachedBlendStates(), blend);
}

TEST_F(StatesTest, RefusedValuesAreNamedAndChangeNothing)
{
    ZTest::LogRecorder log;
    float bias = 0.0f;
    const struct {
        const char* name;
        // A closure, so the call is made in the loop after the log is cleared and not while the
        // table is built.
        std::function<ZUtils::Result()> set;
        ZUtils::Result result;
        // Null where the row checks the result alone and leaves the log uncompared.
        const char* message;
    } cases[] = {
        {"depth function 8", [&] { return device->setState(ZDraw::StateDepthFunction, 0, int32_t(8)); },
         ZUtils::kInvalidData, "Out of range"},
        {"blend factor 10", [&] { return device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(10)); },
         ZUtils::kInvalidData, "Out of range"},
        {"user float 256", [&] { return device->setState(ZDraw::StateUserFloat, 256, 1.0f); }, ZDraw::kStateInvalid,
         "Invalid index"},
        {"texture matrix 16", [&] { return device->setState(ZDraw::StateTextureMatrix, 16, Matrix4f::identity); },
         ZDraw::kStateInvalid, "Invalid index"},
        {"integer for a bool state", [&] { return device->setState(ZDraw::StateDepthTest, 0, int32_t(1)); },
         ZUtils::resultCode(0x80040307), "State type mismatch"},
        {"world-view matrix", [&] { return device->setState(ZDraw::StateWorldViewMatrix, 0, Matrix4f::identity); },
         ZUtils::kFailure, "Attempting to set read-only state 131076"},
        {"depth clamp", [&] { return device->setState(ZDraw::StateDepthClamp, 0, true); }, ZUtils::kFailure, nullptr},
        {"line width", [&] { return device->setState(ZDraw::StateLineWidth, 0, 2.0f); }, ZUtils::kFailure, nullptr},
    };
    for (const auto& c : cases) {
        // Lets the count of exactly one refer to this row's call, since several rows share a
        // message.
        log.messages.clear();
        EXPECT_EQ(c.set(), c.result) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(log.count(c.message), 1u) << c.name;
        }
    }
    // Starts at 0, so reading 3 shows that the value was really fetched and that the refused 8 did
    // not replace it.
    int32_t function = 0;
    ASSERT_EQ(device->getState(ZDraw::StateDepthFunction, 0, function), ZUtils::kSuccess);
    EXPECT_EQ(function, 3) << "less-equal kept";
    ASSERT_EQ(device->setState(ZDraw::StatePolygonOffsetBias, 0, 2.7f), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(ZDraw::StatePolygonOffsetBias, 0, bias), ZUtils::kSuccess);
    // The fraction is gone from the kept value too, not just from the rasteriser description: 2.7
    // reads back as 2.
    EXPECT_EQ(bias, 2.0f);
}

TEST_F(StatesTest, ValueStatesKeepTheirRanges)
{
    // Most pairs hold the last accepted and the first refused value, such as 255 and 256 or 7 and
    // 8. The -1 shows that the lower end is checked as well.
    const struct {
        uint32_t id;
        int32_t value;
        ZUtils::Result result;
    } cases[] = {
        {ZDraw::StatePaletteMatrixCount, 255, ZUtils::kSuccess},
        {ZDraw::StatePaletteMatrixCount, 256, ZUtils::kInvalidData},
        {ZDraw::StateFrontFaceMode, 1, ZUtils::kSuccess},
        {ZDraw::StateFrontFaceMode, 2, ZUtils::kInvalidData},
        {ZDraw::StateAlphaFunction, 7, ZUtils::kSuccess},
        {ZDraw::StateAlphaFunction, 8, ZUtils::kInvalidData},
        {ZDraw::StateColorCombine, 0, ZUtils::kSuccess},
        {ZDraw::StateColorCombine, 2, ZUtils::kInvalidData},
        {ZDraw::StateAlphaCombine, 1, ZUtils::kSuccess},
        {ZDraw::StateAlphaCombine, -1, ZUtils::kInvalidData},
        {ZDraw::StateStencilPassOp, 7, ZUtils::kSuccess},
        {ZDraw::StateStencilPassOp, 8, ZUtils::kInvalidData},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(device->setState(c.id, 0, c.value), c.result) << c.id << " " << c.value;
    }
    // The scene colour is read-only and made of the ambient and emissive colours.
    ASSERT_EQ(device->setState(ZDraw::StateAmbientColor, 0, Vec4f(0.5f, 0.5f, 0.5f, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateAmbientLight, 0, Vec4f(1, 0.5f, 0, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateEmissiveColor, 0, Vec4f(0.25f, 0, 0, 0)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateLightScale, 0, 2.0f), ZUtils::kSuccess);
    Vec4f scene;
    ASSERT_EQ(device->getState(ZDraw::StateSceneColor, 0, scene), ZUtils::kSuccess);
    // Made as (ambient colour * ambient light + emissive) * light scale. Red is (0.5 * 1 + 0.25) *
    // 2 = 1.5, green (0.5 * 0.5 + 0) * 2 = 0.5 and alpha (1 * 1 + 0) * 2 = 2, so the scale covers
    // the emissive part and alpha too.
    EXPECT_EQ(scene, Vec4f(1.5f, 0.5f, 0.0f, 2.0f));
    // Even the value just read is refused, so code that saves and restores states has to leave
    // this one out.
    EXPECT_EQ(device->setState(ZDraw::StateSceneColor, 0, scene), ZUtils::kFailure);
}

TEST_F(StatesTest, VerticalSyncPicksThePresentInterval)
{
    for (const bool wait : {false, true}) {
        ASSERT_EQ(device->setState(ZDraw::StateWaitVSync, 0, wait), ZUtils::kSuccess);
        ASSERT_EQ(device->present(), ZUtils::kSuccess);
        // The last recorded present is the one made in this pass. An interval of 1 waits for the
        // next vertical blank, and 0 does not wait.
        EXPECT_EQ(ZD3D11::recordOf(device->swapChain()).presents.back().syncInterval, wait ? 1u : 0u);
    }
}

TEST_F(StatesTest, AnOverrideBlockKeepsItsStatesAgainstTheDevicesSets)
{
    ZUtils::Ptr<ZDraw::StateBlock> block;
    ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
    // Setting a state on the block does not touch the device; it takes effect through addOverride.
    ASSERT_EQ(block->setState(ZDraw::StateDepthTest, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(block->setState(ZDraw::StateDiffuseAlpha, 0, 0.25f), ZUtils::kSuccess);
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);
    EXPECT_EQ(flushed().depthStencil.DepthEnable, 0) << "the block's states are applied when it is added";

    // The set reports success although the override wins, so a caller cannot tell from the result
    // that the value did not take effect.
    EXPECT_EQ(device->setState(ZDraw::StateDepthTest, 0, true), ZUtils::kSuccess);
    EXPECT_EQ(flushed().depthStencil.DepthEnable, 0);
    ASSERT_EQ(device->setState(ZDraw::StateDiffuseColor, 0, Vec4f(1, 0, 0, 1)), ZUtils::kSuccess);
    Vec4f diffuse;
    ASSERT_EQ(device->getState(ZDraw::StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    // The block holds the alpha alone, so the colour set on the device is taken in part: red,
    // green and blue come from the set, and alpha stays 0.25 instead of 1.
    EXPECT_EQ(diffuse, Vec4f(1, 0, 0, 0.25f));

    // A block can be listed once. Adding it again gives kInvalidData, and removing it when it is
    // not listed gives kFailure.
    EXPECT_EQ(device->addOverride(block.get()), ZUtils::kInvalidData) << "already listed";
    ASSERT_EQ(device->removeOverride(block.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->removeOverride(block.get()), ZUtils::kFailure);
    // Set again after the removal, so the test does not depend on the earlier, overridden set
    // coming back by itself.
    EXPECT_EQ(device->setState(ZDraw::StateDepthTest, 0, true), ZUtils::kSuccess);
    EXPECT_EQ(flushed().depthStencil.DepthEnable, 1);
}

TEST_F(StatesTest, TheAdjustedProjectionIsTheProjectionOnTheBackBuffer)
{
    Matrix4f projection = Matrix4f::identity;
    // Makes the matrix differ from the identity, so an adjusted projection that was never updated
    // would not compare equal.
    projection[0].x = 2.0f;
    ASSERT_EQ(device->setState(ZDraw::StateProjectionMatrix, 0, projection), ZUtils::kSuccess);
    Matrix4f adjusted;
    ASSERT_EQ(device->getState(ZDraw::StateAdjProjectionMatrix, 0, adjusted), ZUtils::kSuccess);
    EXPECT_EQ(adjusted, projection);
    // No lights: the light states read as for a light that does not exist.
    Vec4f position(1, 1, 1, 1);
    Matrix4f view;
    int32_t count = -1;
    // Index 3 with no lights is a successful read of zeros and not an error, so a caller has to go
    // by the light count to know whether a light exists.
    EXPECT_EQ(device->getState(ZDraw::StateLightPosition, 3, position), ZUtils::kSuccess);
    EXPECT_EQ(device->getState(ZDraw::StateLightViewMatrix, 0, view), ZUtils::kSuccess);
    EXPECT_EQ(device->getState(ZDraw::StateLightCount, 0, count), ZUtils::kSuccess);
    EXPECT_EQ(position, Vec4f(0, 0, 0, 0));
    EXPECT_EQ(view, Matrix4f::identity);
    EXPECT_EQ(count, 0);
}

} // namespace

} // namespace DX10Test
