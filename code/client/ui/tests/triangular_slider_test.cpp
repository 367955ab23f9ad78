// The triangular slider: the triangle fitted to the control, weights from clicks
// (centroid, sides, corners) and the handle from weights, the value event, captions.
#include <gtest/gtest.h>

#include "TriangularSliderImpl.h"
#include "UIDrawBlockImpl.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIManager.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Wide enough for the expected coordinates below, which are rounded to three decimals.
constexpr float kNear = 1e-3f;

void expectNear(const Vec2& got, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(got.x, expected.x, kNear) << what;
    EXPECT_NEAR(got.y, expected.y, kNear) << what;
}

// The two weights belong to the lower left and lower right corners; the top corner has the rest, 1
// - x - y. Starting from -1 makes a weight that was not written stand out.
Vec2 weightsOf(HV::TriangularSliderImpl* slider)
{
    Vec2 weights(-1, -1);
    slider->getWeights(&weights.x, &weights.y);
    return weights;
}

TEST(UITriangularSlider, FitsAnEquilateralTriangleInsideTheCaptionBand)
{
    struct Case {
        Vec2 size;
        Vec2 extent, left, right, top;
    };
    // A band of 40 is kept on every side. 257 wide leaves a side of 177 and a height of 177 *
    // 0.866 = 153.286, so the extent is 233.286 high. At 400 by 200 the height is the limit: 120 /
    // 0.866 gives a side of 138.564 and an extent 218.564 wide.
    const Case cases[] = {
        {{257, 257}, {257, 233.286f}, {40, 193.286f}, {217, 193.286f}, {128.5f, 40}},
        {{400, 200}, {218.564f, 200}, {40, 160}, {178.564f, 160}, {109.282f, 40}},
    };
    for (const Case& c : cases) {
        auto slider = ZUtils::make<HV::TriangularSliderImpl>();
        HV::setUIVec2f(slider->mainInterface(), HV::UIAttrSize, c.size);
        expectNear(slider->extent(), c.extent, "extent");
        expectNear(slider->cornerLeft(), c.left, "lower left");
        expectNear(slider->cornerRight(), c.right, "lower right");
        expectNear(slider->cornerTop(), c.top, "top");
        EXPECT_EQ(HV::getUIVec2f(slider->mainInterface(), HV::UIAttrSize).x, c.size.x) << "the control keeps its size";
    }
}

TEST(UITriangularSlider, AClickSetsTheWeightsOfThePoint)
{
    auto slider = ZUtils::make<HV::TriangularSliderImpl>();
    // No size is set, so the corners are those of the default size, and the points below are
    // derived from them rather than written as fixed numbers.
    const Vec2 a = slider->cornerLeft(), b = slider->cornerRight(), c = slider->cornerTop();
    // A share of 0 gives the first point and 1 the second.
    auto along = [](const Vec2& from, const Vec2& to, float share) {
        return Vec2(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share);
    };
    struct Case {
        const char* name;
        Vec2 point;
        Vec2 weights;
    };
    // On a side, the weight of the corner opposite is 0. 40 % of the way from the top to the lower
    // right is 0.6 top and 0.4 right, hence (0, 0.4); a quarter of the way up the left side leaves
    // 0.75 for the lower left.
    const Case cases[] = {
        {"the centroid", {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}, {1.0f / 3, 1.0f / 3}},
        {"the middle of the base", along(a, b, 0.5f), {0.5f, 0.5f}},
        {"on the right side, 40 % from the top", along(c, b, 0.4f), {0.0f, 0.4f}},
        {"on the left side, a quarter from the lower left", along(a, c, 0.25f), {0.75f, 0.0f}},
        {"the lower left corner", a, {1, 0}},
        {"the lower right corner", b, {0, 1}},
        {"the top corner", c, {0, 0}},
    };
    for (const Case& k : cases) {
        slider->mainInterface()->pointerClicked(k.point, 0);
        expectNear(weightsOf(slider.get()), k.weights, k.name);
    }
}

TEST(UITriangularSlider, TheHandleStandsAtTheWeightedCorners)
{
    auto slider = ZUtils::make<HV::TriangularSliderImpl>();
    const Vec2 b = slider->cornerRight(), c = slider->cornerTop();
    expectNear(slider->weightsToPoint(0.0f, 0.4f), Vec2(c.x + 0.4f * (b.x - c.x), c.y + 0.4f * (b.y - c.y)),
               "40 % of the way from the top to the lower right");
    HV::UIDrawBlock* made = nullptr;
    slider->createDrawBlock(&made);
    Ptr<HV::UIDrawBlock> block;
    block.attach(made);
    auto* drawn = static_cast<HV::UIDrawBlockImpl*>(block.get());
    EXPECT_EQ(drawn->lines().size(), 3u);
    // No weights have been set, so the handle is drawn at the initial ones, 0.2 and 0.3, which
    // leave 0.5 for the top.
    const Vec2 handle = slider->weightsToPoint(0.2f, 0.3f);
    // The four vertices are the handle alone, the triangle being drawn as lines. The first is its
    // upper left corner, 4 pixels from the centre each way.
    ASSERT_EQ(drawn->coloredModel().vertices.size(), 4u);
    expectNear(drawn->coloredModel().vertices[0].position, Vec2(handle.x - 4, handle.y - 4), "the handle square");
    EXPECT_TRUE(drawn->texturedModels().empty()) << "no captions set, none drawn";
}

// Sets other weights from inside the first event it hears.
class Resetter final : public ZUtils::Implement<ZShellExt::EventHandler> {
public:
    ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event* event) override
    {
        // Recording comes first, so the size is 1 only in the first event; otherwise the call
        // below could repeat without end if it fired again.
        events.push_back(event->getArgumentCount());
        if (events.size() == 1)
            slider->setWeights(0.1f, 0.1f);
        return ZUtils::kSuccess;
    }
    // One entry for each event heard, holding that event's number of arguments.
    std::vector<uint32_t> events;
    HV::UITriangularSlider* slider = nullptr;
};

TEST(UITriangularSlider, AHandlerThatSetsWeightsAgainFiresNoSecondEvent)
{
    auto slider = ZUtils::make<HV::TriangularSliderImpl>();
    auto resetter = ZUtils::make<Resetter>();
    // Must be set before the first event, because the handler uses the pointer unchecked.
    resetter->slider = slider->mainInterface();
    slider->addEventHandler(HV::UIEventValueChanged, resetter.get());
    // The handler sets 0.1 and 0.1 while this call is still running. Reading those back afterwards
    // shows that the outer call does not write its own 0.5 and 0.25 again once the event has
    // fired.
    slider->setWeights(0.5f, 0.25f);
    EXPECT_EQ(resetter->events, (std::vector<uint32_t>{2})) << "one event of two weights";
    expectNear(weightsOf(slider.get()), Vec2(0.1f, 0.1f), "the handler's weights stay");
    slider->removeEventHandler(resetter.get());
}

} // namespace
