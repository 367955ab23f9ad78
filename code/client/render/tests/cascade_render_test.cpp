// The cascade renders on the null device: the slices handed to the light matrix
// provider and the boundaries published for them, the maximum distance, a view whose
// far clip lies before its near one, the map count through the setter, the attribute
// and the stored form, the frame that finds no cast pass, and the opaque and the
// transparent render publishing disjoint states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StoredForm.h"
#include "render/HVCascadeRender.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderFilter.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"
#include "zrendertest/CascadeFixture.h"
#include "zrendertest/RecordingLightMatrixProvider.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace {

using ZTest::symbol;
using ZUtils::Ptr;

// The opaque render's boundaries are read under this identifier, index 0 holding the near distance
// and the index equal to the map count the far one; the transparent render's come from
// symbol("transparentClipPlane") instead.
constexpr uint32_t kOpaqueSplits = 0x010001B8;
constexpr uint32_t kOpaqueBias = 0x010001B7;

using ProviderDouble = ZRenderTest::RecordingLightMatrixProvider;

// The memory databases post their loading work to the queue.
[[maybe_unused]] const bool gQueue = (ZTest::shutDownWorkQueueAtEnd(), true);

// Registered at static initialisation, so that the fixture can create the double in the memory
// database by its class id.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ProviderDouble>> sProviderDouble(
    ProviderDouble::kClass, "RenderTest::ProviderDouble", "ProviderDouble");

// The class id of a render variant with the names under which the fixture stores its cast pass and
// light matrix provider. They have to equal the render's own defaults, or it finds neither.
struct Names {
    const ZUtils::UUID* clsid;
    const char* cast;
    const char* provider;
};
const Names kOpaque{&HV::kHVCascadeRenderClass, "shadowmap-cast-render", "cascadeLightMatrix"};
const Names kTransparent{&HV::kHVTransparentCascadeRenderClass, "transparent-shadowmap-cast-render",
                         "transparentCascadeLightMatrix"};

// A memory database holding the cast pass (a profile renderable drawing into a
// 16 x 16 depth texture) behind virtual renderables under both default names, and
// a recording provider under both provider names, on a null device.
struct CascadeRenderTest : ZRenderTest::CascadeFixture {
    static constexpr float kViewport[4] = {-0.5f, -0.25f, 0.5f, 0.25f};
    CascadeRenderTest() : CascadeFixture(kViewport) {}
    void SetUp() override
    {
        CascadeFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the loop would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The order fixes the indices in providers: 0 is the opaque render's double, 1 the
        // transparent one's. Both virtual renderables lead to the same cast pass.
        for (const Names* names : {&kOpaque, &kTransparent}) {
            make<ZRender::VirtualRenderable>(ZRender::CVirtualRenderable::kCLSID, names->cast)
                ->setRenderable(cast.get(), 1);
            // The downcast holds because the object was created from the double's class. The
            // vector keeps plain pointers, so the doubles have to be kept alive by another
            // reference once the temporary Ptr is gone.
            providers.push_back(static_cast<ProviderDouble*>(
                make<ZRender::LightMatrixProvider>(ProviderDouble::kClass, names->provider).get()));
        }
    }
    float floatState(uint32_t id, uint32_t index)
    {
        float value = -1.0f;
        EXPECT_EQ(device->getState(id, index, value), ZUtils::kSuccess) << id << "[" << index << "]";
        return value;
    }
    // Samplers bound to the entry's first indices.
    uint32_t boundSamplers(uint32_t entry)
    {
        uint32_t count = 0;
        // One index more than the 16 maps the setter accepts, so a sampler bound just past the
        // last map would be counted too. Gaps do not end the count.
        for (uint32_t i = 0; i < 17; ++i) {
            Ptr<ZDraw::Sampler> sampler;
            if (ZUtils::succeeded(device->getSampler(entry, i, sampler.put())) && sampler)
                ++count;
        }
        return count;
    }

    std::vector<ProviderDouble*> providers;
};

struct SplitCase {
    const char* name;
    float nearClip, farClip, maxDistance;
    uint32_t maps;
    std::vector<float> splits;       // published boundaries, the far distance last
    std::vector<float> providerFars; // far distances handed over per slice
    float windowScale;               // of the viewport, at the first slice
};

class CascadeSplitTest : public CascadeRenderTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(CascadeSplitTest, HandsTheSlicesOverAndPublishesTheirBoundaries)
{
    const SplitCase& c = GetParam();
    auto render = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    ASSERT_TRUE(render);
    setView(c.nearClip, c.farClip);
    ASSERT_EQ(render->setMapCount(c.maps), ZUtils::kSuccess);
    ASSERT_EQ(render->setMaxDistance(c.maxDistance), ZUtils::kSuccess);
    frame(render.get());

    const auto& slices = providers[0]->slices;
    ASSERT_EQ(slices.size(), c.maps);
    for (uint32_t i = 0; i < c.maps; ++i) {
        EXPECT_NEAR(slices[i].nearClip, c.splits[i], 1e-3f) << i;
        EXPECT_NEAR(slices[i].farClip, c.providerFars[i], 1e-3f) << i;
        EXPECT_NEAR(floatState(kOpaqueSplits, i), c.splits[i], 1e-3f) << i;
        // Matrices are read from index 1 on: slice 0 has index 1. The expected x translation is
        // the slice's number counted from 1, so at index 3 the matrix has to carry 3, and one
        // fitted to another slice is noticed.
        ZMath::Matrix4f matrix;
        ASSERT_EQ(device->getState(symbol("lightViewAdjProjMat"), i + 1, matrix), ZUtils::kSuccess);
        EXPECT_EQ(matrix[3].x, static_cast<float>(i + 1)) << "the matrix fitted to slice " << i;
    }
    // There is one boundary more than there are maps; with four maps the far distance stands at
    // index 4.
    EXPECT_NEAR(floatState(kOpaqueSplits, c.maps), c.splits.back(), 1e-3f);
    EXPECT_NEAR(slices[0].window[0], -0.5f * c.windowScale, 1e-6f);
    EXPECT_NEAR(slices[0].window[3], 0.25f * c.windowScale, 1e-6f);
    // A window grows with its slice's near distance. For FourMaps the second slice starts at 11 /
    // 1 = 11 times the first one's distance, so its right edge is 0.5 * 11 = 5.5. With one map
    // there is no second slice; the factor is 1 and slice 0 is checked again.
    const float second = c.maps > 1 ? c.splits[1] / c.splits[0] : 1.0f;
    EXPECT_NEAR(slices[c.maps > 1 ? 1 : 0].window[2], 0.5f * c.windowScale * second, 1e-5f);
    EXPECT_FLOAT_EQ(floatState(kOpaqueBias, 0), -0.005f);
    EXPECT_EQ(boundSamplers(0x010001B9), c.maps) << "one sampler per map";
}

// Each slice is twice as deep as the one before it. From 1 to 151 four maps share 150 in the ratio
// 1:2:4:8, so the unit is 150 / 15 = 10 and the boundaries are 11, 31, 71, 151; cut at 76 the unit
// is 75 / 15 = 5. The provider gets a far distance that reaches past the boundary by a thousandth
// of the whole range, 0.15 or 0.075. A maximum of 0, below 0 or beyond the far clip changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Views, CascadeSplitTest,
    ::testing::Values(
        SplitCase{"FourMaps", 1, 151, 0, 4, {1, 11, 31, 71, 151}, {11.15f, 31.15f, 71.15f, 151.15f}, 1},
        SplitCase{"OneMap", 1, 151, 0, 1, {1, 151}, {151.15f}, 1},
        SplitCase{"NegativeMaxDistance", 1, 151, -5, 4, {1, 11, 31, 71, 151}, {11.15f, 31.15f, 71.15f, 151.15f}, 1},
        SplitCase{"MaxDistanceBeyondFar", 1, 151, 400, 4, {1, 11, 31, 71, 151}, {11.15f, 31.15f, 71.15f, 151.15f}, 1},
        SplitCase{"MaxDistanceCuts", 1, 151, 76, 4, {1, 6, 16, 36, 76}, {6.075f, 16.075f, 36.075f, 76.075f}, 1},
        // The window is rescaled to the far distance and the two swapped.
        SplitCase{
            "FarBeforeNear", 151, 1, 0, 4, {1, 11, 31, 71, 151}, {11.15f, 31.15f, 71.15f, 151.15f}, 1.0f / 151.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CascadeRenderTest, MapCountSetterRefusesCountsOutsideOneToSixteen)
{
    auto render = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    struct Step {
        uint32_t count;
        ZUtils::Result result;
        uint32_t kept;
    };
    // One render goes through the steps in turn, so each kept count depends on the steps before:
    // the two refused counts come first and leave the default of 4, then the limits 16 and 1 are
    // taken.
    for (const Step& step : {Step{0, ZUtils::kInvalidData, 4}, Step{17, ZUtils::kInvalidData, 4},
                             Step{16, ZUtils::kSuccess, 16}, Step{1, ZUtils::kSuccess, 1}}) {
        EXPECT_EQ(render->setMapCount(step.count), step.result) << step.count;
        EXPECT_EQ(render->getMapCount(), step.kept) << step.count;
    }
}

// Through the attribute the maps are dropped and the next frame builds the new number;
// a count the frame cannot split is undone.
TEST_F(CascadeRenderTest, CountAttributeDropsTheMaps)
{
    struct Case {
        const Names* names;
        const char* attribute;
        uint32_t sampler;
    };
    for (const Case& c : {Case{&kOpaque, "cascadeSlices", 0x010001B9},
                          Case{&kTransparent, "transparentCascadeSlices", symbol("transparentShadowMap")}}) {
        auto render = ZTest::create<HV::HVCascadeRender>(*c.names->clsid);
        frame(render.get());
        EXPECT_EQ(boundSamplers(c.sampler), 4u) << c.attribute;
        Ptr<ZShell::AttributeProvider> attributes;
        attributes.query(render.get());
        Ptr<ZShell::Attribute> count;
        ASSERT_EQ(attributes->getAttribute(symbol(c.attribute), 0, count.put()), ZUtils::kSuccess) << c.attribute;
        Ptr<ZShell::Attribute> other;
        EXPECT_NE(attributes->getAttribute(symbol(c.names == &kOpaque ? "transparentCascadeSlices" : "cascadeSlices"),
                                           0, other.put()),
                  ZUtils::kSuccess);
        count->setUInt(2);
        EXPECT_EQ(render->getMapCount(), 2u);
        device->setSampler(c.sampler, 2, nullptr);
        device->setSampler(c.sampler, 3, nullptr);
        // The double keeps adding slices over the frames, so the new frame is judged by the
        // difference: 4 before and 6 after give 2.
        const size_t before = providers[c.names == &kOpaque ? 0 : 1]->slices.size();
        frame(render.get());
        EXPECT_EQ(providers[c.names == &kOpaque ? 0 : 1]->slices.size() - before, 2u) << c.attribute;
        count->setUInt(0);
        EXPECT_EQ(render->getMapCount(), 2u) << "0 maps is undone";
        count->setUInt(40);
        EXPECT_EQ(render->getMapCount(), 2u) << "40 maps is undone";
    }
}

TEST_F(CascadeRenderTest, OpaqueAndTransparentPublishDisjointStates)
{
    auto transparent = ZTest::create<HV::HVCascadeRender>(HV::kHVTransparentCascadeRenderClass);
    Ptr<HV::HVTransparentCascadeRender> asTransparent;
    EXPECT_EQ(asTransparent.query(transparent.get()), ZUtils::kSuccess);
    frame(transparent.get());
    EXPECT_EQ(providers[0]->slices.size(), 0u);
    EXPECT_EQ(providers[1]->slices.size(), 4u);
    EXPECT_FLOAT_EQ(floatState(symbol("transparentHVZBias"), 0), -0.0001f);
    EXPECT_NEAR(floatState(symbol("transparentClipPlane"), 4), 151.0f, 1e-3f);
    EXPECT_EQ(boundSamplers(symbol("transparentShadowMap")), 4u);
    EXPECT_EQ(boundSamplers(0x010001B9), 0u);
    float untouched = 0.0f;
    // This has to be asked before the opaque render draws its frame, because that frame declares
    // the bias.
    EXPECT_NE(device->getState(kOpaqueBias, 0, untouched), ZUtils::kSuccess) << "the opaque bias is not declared";

    auto opaque = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    // Index 1 is a boundary the transparent frame wrote. Overwriting it with a value that no split
    // here yields makes a write by the opaque frame visible.
    device->setState(symbol("transparentClipPlane"), 1, 1234.0f);
    frame(opaque.get());
    EXPECT_EQ(floatState(symbol("transparentClipPlane"), 1), 1234.0f);
    EXPECT_FLOAT_EQ(floatState(kOpaqueBias, 0), -0.005f);
}

// A profile the cast pass's filter refuses: nothing is drawn, the states keep their values.
TEST_F(CascadeRenderTest, NoCastPassForTheProfileDrawsNothing)
{
    auto render = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    // A normal frame comes first: it declares the opaque states, so the 99 planted below has a
    // state to live in. The recorded slices and the sampler are then cleared, so that what is
    // found at the end comes from the second frame.
    frame(render.get());
    providers[0]->slices.clear();
    device->setSampler(0x010001B9, 0, nullptr);
    auto filter = make<ZRender::ShaderFilter>(ZRender::CShaderFilter::kCLSID);
    // Nothing in the test gives this variable a value, so the filter turns the profile down and
    // the render finds no cast pass.
    filter->addVariable(symbol("neverSet"));
    cast->setFilter(filter.get());
    device->setState(kOpaqueSplits, 0, 99.0f);
    frame(render.get());
    EXPECT_EQ(providers[0]->slices.size(), 0u);
    EXPECT_EQ(floatState(kOpaqueSplits, 0), 99.0f);
    Ptr<ZDraw::Sampler> sampler;
    device->getSampler(0x010001B9, 0, sampler.put());
    EXPECT_FALSE(sampler);
}

// Written with the defaults it found; read back with 4 maps whatever was stored.
TEST_F(CascadeRenderTest, StoredFormKeepsTheDefaultsAndLoadsFourMaps)
{
    for (const Names* names : {&kOpaque, &kTransparent}) {
        auto render = ZTest::create<HV::HVCascadeRender>(*names->clsid);
        // Two differs from the default of 4, so a count restored from the stored form would show
        // as 2 below; the distance does come back as 42.
        render->setMapCount(2);
        render->setMaxDistance(42.0f);
        std::string bytes;
        auto copy = ZIOTest::roundTrip(RenderTest::persistent(render.get()).get(), ZIO::CXMLCodec::kCLSID, &bytes);
        ASSERT_TRUE(copy) << names->cast;
        EXPECT_NE(bytes.find("mapCount"), std::string::npos);
        EXPECT_EQ(bytes.find("CascadeSlices"), std::string::npos);
        ASSERT_EQ(copy->onLoaded(), ZUtils::kSuccess);
        Ptr<HV::HVCascadeRender> loaded;
        loaded.query(copy.get());
        EXPECT_EQ(loaded->getMapCount(), 4u);
        EXPECT_EQ(loaded->getMaxDistance(), 42.0f);
    }
}

} // namespace
