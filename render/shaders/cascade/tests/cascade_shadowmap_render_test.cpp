// The engine's cascaded shadow-map render on the null device: the slices handed to the
// light matrix provider with their fixed overlap and the boundaries published, a view
// whose far clip lies before its near one used as given, the map count through the
// attribute (declared anew every frame) and the stored form (version 1 only, the count
// kept).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zcascaderender/CascadeShadowmapRender.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"
#include "zrendertest/CascadeFixture.h"
#include "zrendertest/RecordingLightMatrixProvider.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// The comma operator lets a namespace-scope initialiser make the call during static
// initialisation; the bool only carries it.
[[maybe_unused]] const bool gQueue = (ZTest::shutDownWorkQueueAtEnd(), true);

using ProviderDouble = ZRenderTest::RecordingLightMatrixProvider;

// Makes the recording provider creatable by its class id, which SetUp relies on when it calls
// make.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ProviderDouble>> sProviderDouble(
    ProviderDouble::kClass, "CascadeTest::ProviderDouble", "ProviderDouble");

// A memory database holding the cast pass (drawing into a 16 x 16 depth texture) as
// "shadowmap-cast-render" and the recording provider as "cascadeLightMatrix".
struct CascadeShadowmapRenderTest : ZRenderTest::CascadeFixture {
    static constexpr float kViewport[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    // The viewport is static, so it can be passed to the base constructor, which runs before this
    // class's own members exist.
    CascadeShadowmapRenderTest() : CascadeFixture(kViewport) {}
    void SetUp() override
    {
        CascadeFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so without this check the
        // lines below would go on with a fixture that is only half built.
        if (HasFatalFailure())
            return;
        make<ZRender::VirtualRenderable>(ZRender::CVirtualRenderable::kCLSID, "shadowmap-cast-render")
            ->setRenderable(cast.get(), 1);
        // The Ptr from make ends with this statement, so the raw pointer relies on the database
        // keeping the object. The cast fits because kClass is registered for exactly this type.
        provider = static_cast<ProviderDouble*>(
            make<ZRender::LightMatrixProvider>(ProviderDouble::kClass, "cascadeLightMatrix").get());
    }
    // A missing attribute is recorded as a non-fatal failure, so the test goes on and the caller
    // can receive null.
    Ptr<ZShell::Attribute> attribute(ZUtils::Unknown* render, const char* name)
    {
        Ptr<ZShell::AttributeProvider> attributes;
        attributes.query(render);
        Ptr<ZShell::Attribute> found;
        EXPECT_EQ(attributes->getAttribute(ZUtils::internSymbol(name), 0, found.put()), ZUtils::kSuccess) << name;
        return found;
    }
    bool declared(const char* name, uint32_t index)
    {
        uint32_t type = 0;
        const char* description = nullptr;
        // For an undeclared index the failure is the answer sought, so kFailure is kept quiet
        // until the function returns.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        return ZUtils::succeeded(device->getUserStateInfo(ZUtils::internSymbol(name), index, type, description));
    }

    ProviderDouble* provider = nullptr;
};

// The five splits bound four slices, each twice as deep as the one before: the 150 units from 1 to
// 151 make 15 parts of 10, shared out as 10, 20, 40 and 80. Each entry of providerFars is the
// slice's end boundary plus the overlap of 0.001, so the first slice ends at 11.001.
struct SplitCase {
    const char* name;
    float nearClip, farClip;
    std::vector<float> splits;
    std::vector<float> providerFars;
};

class EngineSplitTest : public CascadeShadowmapRenderTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(EngineSplitTest, HandsTheSlicesOverWithAFixedOverlap)
{
    const SplitCase& c = GetParam();
    auto render = ZTest::create<ZRender::Renderable>(ZRender::kCascadeShadowmapRenderClass);
    ASSERT_TRUE(render);
    setView(c.nearClip, c.farClip);
    // The count's state is declared by the shaders that read it, not by the render.
    device->declareUserState(ZUtils::internSymbol("cascadeSlices"), 0, ZDraw::kStateInt, "");
    frame(render.get());
    // The test never sets a count, so four is the render's default. The check is fatal because the
    // loop below indexes four entries.
    ASSERT_EQ(provider->slices.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(provider->slices[i].nearClip, c.splits[i], 1e-3f) << i;
        EXPECT_NEAR(provider->slices[i].farClip, c.providerFars[i], 1e-3f) << i;
        ZMath::Matrix4f matrix;
        ASSERT_EQ(device->getState(ZUtils::internSymbol("lightViewAdjProjMat"), i + 1, matrix), ZUtils::kSuccess);
        // The provider's matrix moves points by the number of slices recorded so far, so index 2
        // must carry 2. A matrix published for the wrong slice would show here.
        EXPECT_EQ(matrix[3].x, static_cast<float>(i + 1));
    }
    // Four slices have five boundaries, so the index runs up to and including 4, from the near
    // clip to the far clip.
    for (uint32_t i = 0; i <= 4; ++i) {
        float split = 0.0f;
        ASSERT_EQ(device->getState(ZUtils::internSymbol("clipPlane"), i, split), ZUtils::kSuccess);
        EXPECT_NEAR(split, c.splits[i], 1e-3f) << i;
    }
    int32_t count = 0;
    EXPECT_EQ(device->getState(ZUtils::internSymbol("cascadeSlices"), 0, count), ZUtils::kSuccess);
    EXPECT_EQ(count, 4);
}

// The second view falls by 10, 20, 40 and 80 from 151. The overlap is still added and not
// mirrored, so the boundary 141 is handed over as 141.001.
INSTANTIATE_TEST_SUITE_P(
    Views, EngineSplitTest,
    ::testing::Values(SplitCase{"FourMaps", 1, 151, {1, 11, 31, 71, 151}, {11.001f, 31.001f, 71.001f, 151.001f}},
                      // Used as given: a negative range and a negative step, no swap.
                      SplitCase{
                          "FarBeforeNear", 151, 1, {151, 141, 121, 81, 1}, {141.001f, 121.001f, 81.001f, 1.001f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CascadeShadowmapRenderTest, CountAttributeRebuildsTheMapsAndDeclaresAnew)
{
    auto render = ZTest::create<ZRender::Renderable>(ZRender::kCascadeShadowmapRenderClass);
    frame(render.get());
    // The default four maps use indices 1 to 4, so finding 6 declared later shows that the second
    // frame declared it.
    EXPECT_FALSE(declared("lightViewAdjProjMat", 5));
    auto count = attribute(render.get(), "cascadeSlices");
    ASSERT_TRUE(count);
    count->setUInt(6);
    // Emptied so that the size below counts the second frame alone; otherwise it would be 4 + 6 =
    // 10.
    provider->slices.clear();
    frame(render.get());
    EXPECT_EQ(provider->slices.size(), 6u);
    EXPECT_TRUE(declared("lightViewAdjProjMat", 6));
    EXPECT_TRUE(declared("clipPlane", 6));
    // 0 and 17 lie just outside the accepted range, and 6 is read back at once, with no frame in
    // between.
    count->setUInt(0);
    EXPECT_EQ(count->getUInt(), 6u) << "no maps is undone";
    count->setUInt(17);
    EXPECT_EQ(count->getUInt(), 6u) << "17 maps is undone";
}

TEST_F(CascadeShadowmapRenderTest, StoredCountIsKeptAndOnlyVersionOneIsRead)
{
    auto render = ZTest::create<ZRender::Renderable>(ZRender::kCascadeShadowmapRenderClass);
    // 3 differs from the default of 4, so reading it back from the copy proves that it was stored.
    attribute(render.get(), "cascadeSlices")->setUInt(3);
    attribute(render.get(), "maxDistance")->setFloat(40.0f);
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(render.get()), ZUtils::kSuccess);
    auto copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(attribute(copy.get(), "cascadeSlices")->getUInt(), 3u);
    EXPECT_EQ(attribute(copy.get(), "maxDistance")->getFloat(), 40.0f);

    // Made before the refused persist call, so that the message it logs is counted.
    ZTest::LogRecorder log;
    auto codec = ZTest::create<ZIO::Codec>(ZIO::CXMLCodec::kCLSID);
    // The version is refused before the codec is used, so a new codec with nothing opened is
    // enough.
    EXPECT_EQ(stored->persist(codec.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
