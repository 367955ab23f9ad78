// Device states: the translation of every kept state into the Direct3D descriptions,
// ranges, indices and read-only states, the state-object caches, derived matrices,
// the winding on render textures and override blocks.
#include <functional>

#include "DX11TestSupport.h"

namespace DX11Test {
namespace {

using ZDraw::DX11DeviceStates;
using ZDraw::DX11RendererImpl;
using namespace ZDraw; // the state names

// A state block of the shared storage, set through its storage by the test.
class TestBlock : public ZUtils::Implement<StateBlock, StateBlockBase> {
public:
    // The block belongs to no device. The output is set to null before the failure is returned, so
    // the caller is not left with an old pointer.
    ZUtils::Result getRenderer(Renderer** renderer) override
    {
        *renderer = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result clear() override
    {
        states().clear();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return states().set(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return states().set(id, index, false); }
    // This gives false whatever is stored. A bool held by the block is read through getState or
    // the storage itself.
    bool isStateEnabled(uint32_t, uint32_t) override { return false; }
// Each use of the macro writes one setState and getState pair that forwards to the shared storage.
// The setter takes T as given, while the getter strips const and reference first: const Vec4f&
// becomes a Vec4f& that can be written to.
#define Z_TEST_BLOCK_TYPED(T)                                                                                          \
    ZUtils::Result setState(uint32_t id, uint32_t index, T value) override                                             \
    {                                                                                                                  \
        return states().set(id, index, value);                                                                         \
    }                                                                                                                  \
    ZUtils::Result getState(uint32_t id, uint32_t index, std::remove_cvref_t<T>& value) override                       \
    {                                                                                                                  \
        return states().get(id, index, value);                                                                         \
    }
    Z_TEST_BLOCK_TYPED(bool)
    Z_TEST_BLOCK_TYPED(int32_t)
    Z_TEST_BLOCK_TYPED(float)
    Z_TEST_BLOCK_TYPED(const Vec4f&)
    Z_TEST_BLOCK_TYPED(const Vec4i&)
    Z_TEST_BLOCK_TYPED(const Matrix4f&)
#undef Z_TEST_BLOCK_TYPED
    ZUtils::Result apply() override
    {
        // Applying and capturing play no part in these tests, which hand the block to the device
        // as an override or fill its storage directly.
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result capture() override
    {
        return ZUtils::kNotImplemented;
    }
};

class DX11StatesTest : public DX11DeviceTest {
protected:
    // This returns a reference to the device's own states, so a check made after a setState sees
    // the new description without an applyStates in between.
    const DX11DeviceStates& states() { return device->states(); }
};

// The rows run in order on one device with no reset between them, and each is checked right after
// it is set. What the last rows leave behind is then read through the getters and on the context,
// so adding or moving a row can change the values expected at the end.
TEST_F(DX11StatesTest, EveryKeptStateTranslatesIntoItsDescriptionAndReadsBack)
{
    using Set = std::function<ZUtils::Result(DX11RendererImpl&)>;
    using Check = std::function<bool(const DX11DeviceStates&)>;
    struct Case {
        std::string what;
        Set set;
        Check check;
    };
    // Rows with an index use one other than 0, such as target 3 or 7, so a translation that wrote
    // to the first target regardless would be noticed. The offset bias is a float on the state
    // side and an integer in the description: 3.7 becomes 3.
    std::vector<Case> cases = {
        {"WireframeMode on", [](auto& d) { return d.setState(StateWireframeMode, 0, true); },
         [](auto& s) { return s.rasterizer().FillMode == D3D11_FILL_WIREFRAME; }},
        {"CullBackFacing off", [](auto& d) { return d.setState(StateCullBackFacing, 0, false); },
         [](auto& s) { return s.rasterizer().CullMode == D3D11_CULL_NONE; }},
        {"DepthTest off", [](auto& d) { return d.setState(StateDepthTest, 0, false); },
         [](auto& s) { return s.depthStencil().DepthEnable == 0; }},
        {"DepthWrite off", [](auto& d) { return d.setState(StateDepthWrite, 0, false); },
         [](auto& s) { return s.depthStencil().DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ZERO; }},
        {"StencilTest on", [](auto& d) { return d.setState(StateStencilTest, 0, true); },
         [](auto& s) { return s.depthStencil().StencilEnable == 1; }},
        {"ColorWrite[3] off", [](auto& d) { return d.setState(StateColorWrite, 3, false); },
         [](auto& s) { return s.blend().RenderTarget[3].RenderTargetWriteMask == 0; }},
        {"Blending[7] on", [](auto& d) { return d.setState(StateBlending, 7, true); },
         [](auto& s) { return s.blend().RenderTarget[7].BlendEnable == 1; }},
        {"StencilReference", [](auto& d) { return d.setState(StateStencilReference, 0, int32_t(5)); },
         [](auto& s) { return s.stencilReference() == 5u; }},
        {"PolygonOffsetScale", [](auto& d) { return d.setState(StatePolygonOffsetScale, 0, 2.5f); },
         [](auto& s) { return s.rasterizer().SlopeScaledDepthBias == 2.5f; }},
        {"PolygonOffsetBias truncated", [](auto& d) { return d.setState(StatePolygonOffsetBias, 0, 3.7f); },
         [](auto& s) { return s.rasterizer().DepthBias == 3; }},
        {"FrontFaceMode", [](auto& d) { return d.setState(StateFrontFaceMode, 0, int32_t(1)); },
         [](auto& s) { return s.rasterizer().FrontCounterClockwise == 1; }},
    };
    // Comparisons and stencil operations 0-7 are 1-8; blend factors follow their table.
    const std::pair<uint32_t, std::function<uint32_t(const DX11DeviceStates&)>> functions[] = {
        {StateDepthFunction, [](auto& s) { return uint32_t(s.depthStencil().DepthFunc); }},
        {StateStencilFunction, [](auto& s) { return uint32_t(s.depthStencil().FrontFace.StencilFunc); }},
        {StateBackFaceStencilFunction, [](auto& s) { return uint32_t(s.depthStencil().BackFace.StencilFunc); }},
        {StateStencilFailOp, [](auto& s) { return uint32_t(s.depthStencil().FrontFace.StencilFailOp); }},
        {StateStencilZFailOp, [](auto& s) { return uint32_t(s.depthStencil().FrontFace.StencilDepthFailOp); }},
        {StateStencilPassOp, [](auto& s) { return uint32_t(s.depthStencil().FrontFace.StencilPassOp); }},
        {StateBackFaceStencilFailOp, [](auto& s) { return uint32_t(s.depthStencil().BackFace.StencilFailOp); }},
        {StateBackFaceStencilZFailOp, [](auto& s) { return uint32_t(s.depthStencil().BackFace.StencilDepthFailOp); }},
        {StateBackFaceStencilPassOp, [](auto& s) { return uint32_t(s.depthStencil().BackFace.StencilPassOp); }},
    };
    // This adds 72 rows, eight values for each of nine states. The captures copy the id and the
    // field reader because the rows run after this loop has ended.
    for (const auto& [id, field] : functions) {
        for (int32_t value = 0; value < 8; ++value) {
            // For example, StateDepthFunction 3 must give 4, which is D3D11_COMPARISON_LESS_EQUAL.
            // Each state ends the run at 7, the value read back further down.
            cases.push_back({standardState(id).name + std::string(" ") + std::to_string(value),
                             [id = id, value](auto& d) { return d.setState(id, 0, value); },
                             [field = field, value](auto& s) { return field(s) == uint32_t(value + 1); }});
        }
    }
    // The index is the state's value and the entry is the D3D11_BLEND number. The order differs
    // from Direct3D's after the fourth entry: 4 gives 9 (DEST_COLOR), 6 gives 5 (SRC_ALPHA) and 9
    // gives 8 (INV_DEST_ALPHA). The rows capture the array by reference, so it has to live until
    // they have run.
    const uint32_t blend[10] = {1, 2, 3, 4, 9, 10, 5, 6, 7, 8};
    for (int32_t value = 0; value < 10; ++value) {
        // Source and destination use different targets, 1 and 6, so neither check can pass on what
        // the other wrote.
        cases.push_back(
            {"SourceBlendFactor[1] " + std::to_string(value),
             [value](auto& d) { return d.setState(StateSourceBlendFactor, 1, value); },
             [&blend, value](auto& s) { return uint32_t(s.blend().RenderTarget[1].SrcBlend) == blend[value]; }});
        cases.push_back(
            {"DestinationBlendFactor[6] " + std::to_string(value),
             [value](auto& d) { return d.setState(StateDestinationBlendFactor, 6, value); },
             [&blend, value](auto& s) { return uint32_t(s.blend().RenderTarget[6].DestBlend) == blend[value]; }});
    }
    // The trace names the row, since a failure in here would otherwise show only the same two
    // lines for every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.set(*device), ZUtils::kSuccess);
        EXPECT_TRUE(c.check(states()));
    }
    // The getters map back.
    int32_t value = 0;
    // The getter has to undo the translation: the description holds 8 here, and 7 must come back.
    ASSERT_EQ(device->getState(StateBackFaceStencilPassOp, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 7);
    ASSERT_EQ(device->getState(StateDestinationBlendFactor, 6, value), ZUtils::kSuccess);
    // The last value of the loop was 9, stored in the description as 8. The getter therefore has
    // to search or invert the blend table and cannot just subtract one.
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(device->isStateEnabled(StateWireframeMode, 0));
    EXPECT_FALSE(device->isStateEnabled(StateColorWrite, 3));

    // What was translated reaches the context as state objects of those descriptions.
    device->applyStates();
    // Until here only the descriptions were checked. GetDesc reads them back from the objects
    // bound on the context, which shows that applyStates made the objects from the final values.
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_NE(record.rasterizer, nullptr);
    D3D11_RASTERIZER_DESC raster{};
    record.rasterizer->GetDesc(&raster);
    EXPECT_EQ(raster.FillMode, D3D11_FILL_WIREFRAME);
    EXPECT_EQ(raster.DepthBias, 3);
    D3D11_BLEND_DESC blendDesc{};
    record.blend->GetDesc(&blendDesc);
    // Factor 9 on target 6, the last row of the table, arrives as INV_DEST_ALPHA.
    EXPECT_EQ(blendDesc.RenderTarget[6].DestBlend, D3D11_BLEND_INV_DEST_ALPHA);
    EXPECT_EQ(record.stencilReference, 5u);
    // All bits set means that no sample is masked out.
    EXPECT_EQ(record.sampleMask, 0xFFFFFFFFu);
}

// Nothing is set in this test, so it reads what a new device starts with. Tests and callers that
// set only some states rely on these values for the rest.
TEST_F(DX11StatesTest, TheResetGivesTheDefaultDescriptionsAndValues)
{
    const D3D11_RASTERIZER_DESC& raster = states().rasterizer();
    EXPECT_EQ(raster.FillMode, D3D11_FILL_SOLID);
    EXPECT_EQ(raster.CullMode, D3D11_CULL_BACK);
    EXPECT_EQ(raster.FrontCounterClockwise, 0);
    EXPECT_EQ(raster.DepthClipEnable, 0);
    const D3D11_DEPTH_STENCIL_DESC& depth = states().depthStencil();
    EXPECT_EQ(depth.DepthEnable, 1);
    EXPECT_EQ(depth.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
    EXPECT_EQ(depth.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    EXPECT_EQ(depth.StencilReadMask, 0xFF);
    EXPECT_EQ(depth.StencilWriteMask, 0xFF);
    // Both faces must start out the same: the stencil test passes and whatever is in the buffer
    // stays.
    for (const D3D11_DEPTH_STENCILOP_DESC& face : {depth.FrontFace, depth.BackFace}) {
        EXPECT_EQ(face.StencilFailOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilDepthFailOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilPassOp, D3D11_STENCIL_OP_KEEP);
        EXPECT_EQ(face.StencilFunc, D3D11_COMPARISON_ALWAYS);
    }
    const D3D11_BLEND_DESC& blend = states().blend();
    // Direct3D uses only the first target's entry when this is off, and blend settings made for
    // targets 1 to 7 would have no effect.
    EXPECT_EQ(blend.IndependentBlendEnable, 1);
    for (const D3D11_RENDER_TARGET_BLEND_DESC& target : blend.RenderTarget) {
        EXPECT_EQ(target.BlendEnable, 0);
        EXPECT_EQ(target.SrcBlend, D3D11_BLEND_ONE);
        EXPECT_EQ(target.DestBlend, D3D11_BLEND_ZERO);
        EXPECT_EQ(target.BlendOp, D3D11_BLEND_OP_ADD);
        // 0xF turns on all four colour channels.
        EXPECT_EQ(target.RenderTargetWriteMask, 0xF);
    }

    // One float column serves all three types: a bool is compared as 0 or 1 and an int after
    // conversion, which is exact for numbers this small.
    struct Default {
        uint32_t id;
        float value; // bools and ints as 0 or 1 and their number
    } defaults[] = {
        {StateClearDepth, 1},    {StateAlphaFunction, 7},      {StateLineWidth, 1},  {StateDiffuseAlpha, 1},
        {StateColorCombine, 1},  {StateAlphaCombine, 0},       {StateLightScale, 1}, {StateInstanceCount, 1},
        {StateWaitVSync, 1},     {StateClipping, 1},           {StateDither, 0},     {StateFog, 0},
        {StateFrontFaceMode, 0}, {StatePaletteMatrixCount, 0}, {StateShininess, 0},  {StateFrameDuration, 0},
    };
    for (const Default& d : defaults) {
        SCOPED_TRACE(standardState(d.id).name);
        // The start value of -1 is not among the expected defaults, so a getter that leaves its
        // output untouched shows up as a mismatch.
        float read = -1;
        // Each type has its own way of being read, so the type of the state picks the call.
        // Whatever is neither bool nor int in this table is read as a float.
        switch (standardStateType(d.id)) {
        case kStateBool:
            read = device->isStateEnabled(d.id, 0) ? 1.0f : 0.0f;
            break;
        case kStateInt: {
            int32_t value = -1;
            EXPECT_EQ(device->getState(d.id, 0, value), ZUtils::kSuccess);
            read = static_cast<float>(value);
            break;
        }
        default:
            EXPECT_EQ(device->getState(d.id, 0, read), ZUtils::kSuccess);
            break;
        }
        EXPECT_EQ(read, d.value);
    }
    Vec4f color;
    device->getState(StateClearColor, 0, color);
    EXPECT_EQ(color.w, 1.0f);
    device->getState(StateAmbientColor, 0, color);
    EXPECT_EQ(color.x, 1.0f);
    device->getState(StateEmissiveColor, 0, color);
    EXPECT_EQ(color.x, 0.0f);
}

// The checks at the end build on values left by the loops: LightScale is 0.25 from the float loop,
// and the colours come from the loop after it. The order of the loops therefore matters.
TEST_F(DX11StatesTest, EveryStoredStateKeepsItsValue)
{
    for (uint32_t id : {StateAlphaTest, StateStencilTwoSide, StateModulateEmissive, StateModulateAmbient,
                        StateModulateDiffuse, StateModulateSpecular, StateLocalViewer, StateRenormalize,
                        StateTextureTransform, StateLighting, StateFog, StateDither, StateTextureBitDepthClamp}) {
        EXPECT_EQ(device->setState(id, 0, true), ZUtils::kSuccess);
        EXPECT_TRUE(device->isStateEnabled(id, 0)) << standardState(id).name;
    }
    // The highest index used here, 255, shows that user bools are kept per index and reach at
    // least that far.
    EXPECT_EQ(device->setState(StateUserBool, 255, true), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(StateUserBool, 255));
    for (uint32_t id : {StateClearStencil, StateInstanceCount, StateAlphaFunction, StatePaletteMatrixCount}) {
        int32_t value = 0;
        EXPECT_EQ(device->setState(id, 0, int32_t(3)), ZUtils::kSuccess);
        EXPECT_EQ(device->getState(id, 0, value), ZUtils::kSuccess);
        EXPECT_EQ(value, 3) << standardState(id).name;
    }
    for (uint32_t id : {StateClearDepth, StateAlphaReference, StateFogStart, StateFogEnd, StateShininess,
                        StateLightScale, StateDiffuseAlpha}) {
        float value = 0;
        EXPECT_EQ(device->setState(id, 0, 0.25f), ZUtils::kSuccess);
        EXPECT_EQ(device->getState(id, 0, value), ZUtils::kSuccess);
        EXPECT_EQ(value, 0.25f) << standardState(id).name;
    }
    // The four components differ, so a swapped component shows. All are sums of powers of two,
    // which a float holds exactly, so they can be compared with EXPECT_EQ.
    for (uint32_t id : {StateClearColor, StateAmbientLight, StateEmissiveColor, StateAmbientColor, StateDiffuseColor,
                        StateSpecularColor, StateFogColor}) {
        Vec4f value;
        EXPECT_EQ(device->setState(id, 0, Vec4f(0.5f, 0.25f, 0.125f, 0.75f)), ZUtils::kSuccess);
        EXPECT_EQ(device->getState(id, 0, value), ZUtils::kSuccess);
        EXPECT_EQ(value.y, 0.25f) << standardState(id).name;
        EXPECT_EQ(value.w, 0.75f) << standardState(id).name;
    }
    // SceneColor = (AmbientColor x AmbientLight + EmissiveColor) x LightScale.
    Vec4f scene;
    ASSERT_EQ(device->getState(StateSceneColor, 0, scene), ZUtils::kSuccess);
    // With the values above: 0.5 x 0.5 + 0.5 is 0.75, times 0.25 gives 0.1875. SceneColor is
    // computed from the other states and is not set itself.
    EXPECT_FLOAT_EQ(scene.x, (0.5f * 0.5f + 0.5f) * 0.25f);
    // DiffuseAlpha is the fourth component of DiffuseColor.
    float alpha = 0;
    device->getState(StateDiffuseAlpha, 0, alpha);
    // The float loop had set DiffuseAlpha to 0.25. Setting DiffuseColor later replaced it with its
    // own fourth component, 0.75.
    EXPECT_EQ(alpha, 0.75f);
    // WaitVSync sets the sync interval.
    device->setState(StateWaitVSync, 0, false);
    EXPECT_EQ(states().syncInterval(), 0u);
}

// Each kind of refusal has its own result: kStateTypeMismatch for the wrong type, kInvalidData for
// a value out of range, kStateInvalid for an index or state that is not kept, and kFailure for a
// state that can be read but not set to the value. The literal's type picks the setState overload,
// hence the int32_t and 1.0f.
TEST_F(DX11StatesTest, TypesRangesIndicesAndReadOnlyStatesAreRefused)
{
    const Matrix4f identity = Matrix4f::identity;
    struct Case {
        const char* what;
        std::function<ZUtils::Result()> set;
        ZUtils::Result expected;
    } cases[] = {
        {"wrong type", [&] { return device->setState(StateDepthTest, 0, int32_t(1)); }, kStateTypeMismatch},
        {"comparison 8", [&] { return device->setState(StateDepthFunction, 0, int32_t(8)); }, ZUtils::kInvalidData},
        {"blend factor 10", [&] { return device->setState(StateSourceBlendFactor, 0, int32_t(10)); },
         ZUtils::kInvalidData},
        {"palette count 256", [&] { return device->setState(StatePaletteMatrixCount, 0, int32_t(256)); },
         ZUtils::kInvalidData},
        {"target 8", [&] { return device->setState(StateBlending, 8, true); }, kStateInvalid},
        {"view 8", [&] { return device->setState(StateViewMatrix, 8, identity); }, kStateInvalid},
        {"texture matrix 16", [&] { return device->setState(StateTextureMatrix, 16, identity); }, kStateInvalid},
        {"palette matrix 255", [&] { return device->setState(StatePaletteMatrix, 255, identity); }, ZUtils::kSuccess},
        {"palette matrix 256", [&] { return device->setState(StatePaletteMatrix, 256, identity); }, kStateInvalid},
        {"user float 256", [&] { return device->setState(StateUserFloat, 256, 1.0f); }, kStateInvalid},
        {"derived matrix", [&] { return device->setState(StateWorldViewMatrix, 0, identity); }, ZUtils::kFailure},
        {"scene colour", [&] { return device->setState(StateSceneColor, 0, Vec4f(1, 1, 1, 1)); }, ZUtils::kFailure},
        {"bool not kept", [&] { return device->setState(StateLightEnabled, 0, true); }, kStateInvalid},
        {"line width", [&] { return device->setState(StateLineWidth, 0, 1.0f); }, ZUtils::kFailure},
        {"depth clamp unchanged", [&] { return device->setState(StateDepthClamp, 0, false); }, ZUtils::kSuccess},
        {"depth clamp changed", [&] { return device->setState(StateDepthClamp, 0, true); }, ZUtils::kFailure},
    };
    // The rows hold functions that have not run yet, so a recorder started here still catches
    // everything they log.
    ZTest::LogRecorder log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.set(), c.expected);
    }
    EXPECT_EQ(log.count("Attempting to set read-only state 131076"), 1u) << log.matching("");
    // The three are the kInvalidData rows: comparison 8, blend factor 10 and palette count 256.
    EXPECT_EQ(log.count("Out of range"), 3u);
}

// The test tells a cached object from a new one by making the next creation fail: a hit never
// notices, while a miss ends with no object. The order of the steps matters, because the miss is
// what uses up the failure.
TEST_F(DX11StatesTest, TheCacheKeepsEightObjectsPerKindAndMakesAnEvictedOneAnew)
{
    // Nine rasteriser descriptions in turn (depth biases 1 to 9).
    for (int bias = 1; bias <= 9; ++bias) {
        // Each bias gives a different description and so needs an object of its own. The apply has
        // to follow every set, since only applyStates asks the cache for an object.
        ASSERT_EQ(device->setState(StatePolygonOffsetBias, 0, float(bias)), ZUtils::kSuccess);
        device->applyStates();
    }
    EXPECT_EQ(states().cachedRasterizerStates(), 8u);
    // Bias 9 is cached: set again, no object is made (the injected failure stays).
    ZD3D11::controls().failResourceAt = 1;
    // Bias 8 is one of the biases 2 to 9 that the cache still holds. With the failure armed, a
    // bound rasteriser state proves that the object was found and not created.
    ASSERT_EQ(device->setState(StatePolygonOffsetBias, 0, 8.0f), ZUtils::kSuccess);
    device->applyStates();
    EXPECT_NE(contextRecord(*device).rasterizer, nullptr);
    // Bias 1 was evicted: it is made anew, and here that fails.
    ZTest::LogRecorder log;
    // Bias 1 is both the first one made and the one unused for longest, so it is the one that had
    // to make room for the ninth.
    ASSERT_EQ(device->setState(StatePolygonOffsetBias, 0, 1.0f), ZUtils::kSuccess);
    device->applyStates();
    EXPECT_EQ(log.count("in create rasterizer state: out of memory"), 1u) << log.matching("");
    // After a failed creation the context is left with no rasteriser state; the previous object
    // does not stay bound.
    EXPECT_EQ(contextRecord(*device).rasterizer, nullptr);

    // An unchanged state sets nothing on the context.
    const size_t calls = contextRecord(*device).count("RSSetState");
    // This holds even though the last creation failed: applying again without a new setState does
    // not send the call a second time.
    device->applyStates();
    EXPECT_EQ(contextRecord(*device).count("RSSetState"), calls);
}

TEST_F(DX11StatesTest, DerivedMatricesFollowWorldViewAndProjection)
{
    // The three matrices differ from the identity in different places, a translation in the fourth
    // row, a scale in x and a w term in the projection, so a factor left out or put in the wrong
    // order changes the product.
    Matrix4f world = Matrix4f::identity;
    world[3] = Vec4f(1, 2, 3, 1);
    Matrix4f view = Matrix4f::identity;
    view[0].x = 2.0f;
    Matrix4f projection = Matrix4f::identity;
    projection[2].w = 1.0f;
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateViewMatrix, 0, view), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateProjectionMatrix, 0, projection), ZUtils::kSuccess);
    // Each of the three sets counts as one change.
    EXPECT_EQ(device->getMatrixChangeCount(), 3u);

    Matrix4f expected, viewProjection, got;
    // The expected value is world times (view times projection). The entries are small whole
    // numbers, so the floats are exact and the matrices can be compared with ==.
    viewProjection.product(view, projection);
    expected.product(world, viewProjection);
    ASSERT_EQ(device->getState(StateWorldViewProjectionMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_TRUE(got == expected);
    Matrix4f inverse;
    ASSERT_EQ(device->getState(StateInverseWorldMatrix, 0, inverse), ZUtils::kSuccess);
    // The inverse of a translation by (1, 2, 3) moves by (-1, -2, -3).
    EXPECT_EQ(inverse[3].x, -1.0f);
    EXPECT_EQ(inverse[3].z, -3.0f);

    // On a render target of its own the projection is flipped in y, and the winding too.
    ZUtils::Ptr<RenderTarget> target;
    ZUtils::Ptr<Buffer> buffer;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createBuffer(formatOf(kDefaultColorFormatClass).get(), 32, 32, buffer.put()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
    // The value is copied before the target is set, because the description it comes from is about
    // to change.
    const BOOL winding = states().rasterizer().FrontCounterClockwise;
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // Mirroring the image in y turns clockwise triangles into counter-clockwise ones. If the
    // winding did not change along with the projection, culling would remove the wrong faces.
    EXPECT_NE(states().rasterizer().FrontCounterClockwise, winding);
    ASSERT_EQ(device->getState(StateAdjProjectionMatrix, 0, got), ZUtils::kSuccess);
    // The flip appears only in the adjusted matrix, 1 becoming -1. StateProjectionMatrix still
    // returns what the caller set.
    EXPECT_EQ(got[1].y, -1.0f);
    ASSERT_EQ(device->getState(StateProjectionMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_EQ(got[1].y, 1.0f);
}

// While a block is listed, the states it holds win over what is set on the device. Setting such a
// state still reports success, so callers need not know about the override, but the value read
// back is the block's.
TEST_F(DX11StatesTest, OverrideBlocksShieldTheirStates)
{
    ZUtils::Ptr<TestBlock> block = ZUtils::make<TestBlock>();
    // The values go straight into the block's storage, before the block is listed on the device.
    block->states().set(StateDepthTest, 0, false);
    block->states().set(StateDiffuseAlpha, 0, 0.5f);
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);

    EXPECT_EQ(device->setState(StateDepthTest, 0, true), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(StateDepthTest, 0));
    // Only the fourth component is shielded, through DiffuseAlpha in the block. Of (1, 0, 0, 1)
    // the red 1 is taken, while w reads 0.5.
    EXPECT_EQ(device->setState(StateDiffuseColor, 0, Vec4f(1, 0, 0, 1)), ZUtils::kSuccess);
    Vec4f diffuse;
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    EXPECT_EQ(diffuse.x, 1.0f);
    EXPECT_EQ(diffuse.w, 0.5f);

    EXPECT_EQ(device->addOverride(block.get()), ZUtils::kInvalidData); // already listed
    ZUtils::Ptr<ZUtils::UnknownCollector> listed;
    EXPECT_EQ(device->getOverrides(listed.put()), ZUtils::kSuccess);
    EXPECT_EQ(device->removeOverride(block.get()), ZUtils::kSuccess);
    // With the last block removed there is no list to hand out, and the call reports failure.
    EXPECT_EQ(device->getOverrides(listed.put()), ZUtils::kFailure);
    // The same call that had no effect under the override now changes the state.
    EXPECT_EQ(device->setState(StateDepthTest, 0, true), ZUtils::kSuccess);
    EXPECT_TRUE(device->isStateEnabled(StateDepthTest, 0));
}

TEST_F(DX11StatesTest, EntriesRefuseForeignObjectsAndNameAMissingEntry)
{
    ZUtils::Ptr<TestBlock> foreign = ZUtils::make<TestBlock>();
    ZTest::LogRecorder log;
    // A null texture is turned away with the same message as a foreign one.
    EXPECT_EQ(device->setTexture(kDiffuseMapEntry, 0, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(device->setSampler(kDiffuseMapEntry, 0, nullptr), ZUtils::kInvalidData);
    ZUtils::Ptr<Sampler> sampler;
    EXPECT_EQ(device->getSampler(kDiffuseMapEntry, 0, sampler.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Renderer::setTexture called with foreign texture"), 1u);
    // The message is checked in two pieces, its start and its end, so the test does not depend on
    // how the entry is written between them.
    EXPECT_EQ(log.count("Sampler entry "), 1u);
    EXPECT_EQ(log.count(" not found"), 1u);
}

} // namespace
} // namespace DX11Test
