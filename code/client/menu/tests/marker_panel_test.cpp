// The marker panel on the null device with a marker stand-in and the frame's test
// pieces: its margins and the single-child layout around the label, the fade and draw
// layer taken from the marker each frame, the placement by the marker's screen point,
// hiding off screen and under a label drawn before it, and the depth states it draws
// under.
#include <gtest/gtest.h>

#include <optional>

#include <vector>

#include "MarkerPanelImpl.h"
#include "MenuTestSupport.h"
#include "hui/Layouts.h"
#include "uiframetest/CalloutFrameImages.h"
#include "uihelp/UIAttributeAccess.h"
#include "zdrawstates/States.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// The device's depth states and projection at one moment.
struct DepthStates {
    bool test = false;
    bool write = false;
    ZMath::Matrix4f projection;

    static DepthStates of(ZDraw::Renderer* device)
    {
        DepthStates states;
        device->getState(ZDraw::StateDepthTest, 0, states.test);
        device->getState(ZDraw::StateDepthWrite, 0, states.write);
        device->getState(ZDraw::StateProjectionMatrix, 0, states.projection);
        return states;
    }
};

// A label that records the passes it is given and the depth states it draws under.
class RecordingControl final : public HV::UIControlBaseExt<HV::UIControl> {
public:
    ZUtils::Result draw(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                        ZUtils::Unknown* extra, uint32_t flags) override
    {
        ++draws;
        return UIControlBaseExt::draw(context, device, profile, extra, flags);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override
    {
        renderedPhases.push_back(phase);
        drawnUnder = DepthStates::of(device);
        return result;
    }
    uint32_t drawLayer() const { return mDrawLayer; }

    int draws = 0;
    std::vector<uint32_t> renderedPhases;
    DepthStates drawnUnder;
    ZUtils::Result result = ZUtils::kSuccess;
};

class MarkerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device);
        ASSERT_EQ(panel->addControl(label.get()), ZUtils::kSuccess);
        HV::setUIFloat(panel->mainInterface(), HV::UIAttrAlpha, 1.0f);
        ASSERT_EQ(panel->setMarker(marker.get()), ZUtils::kSuccess);
    }
    // The UI manager is the process's and keeps the panels it was given to draw until its
    // next frame, with the screen boxes their labels took: queuing the panel once more
    // starts that frame, so no box of this test is taken in the next one.
    void TearDown() override { draw(); }

    void draw() { EXPECT_EQ(panel->draw(nullptr, device.get(), nullptr, nullptr, 0), ZUtils::kSuccess); }
    ZUtils::Result render() { return panel->render(nullptr, device.get(), nullptr, panel->drawLayer(), nullptr); }
    float alpha(HV::UIControl* control) { return HV::getUIFloat(control, HV::UIAttrAlpha, -1.0f); }
    Vec2 position() { return HV::getUIVec2f(panel->mainInterface(), HV::UIAttrPosition); }

    ZSceneTest::NullDevice device{"marker panel", 800, 600};
    // With the frame's pieces the panel leaves room for its arrow.
    UIFrameTest::PieceDatabase pieces;
    Ptr<HV::MarkerPanelImpl> panel = ZUtils::make<HV::MarkerPanelImpl>();
    Ptr<MenuTest::MarkerDouble> marker = ZUtils::make<MenuTest::MarkerDouble>();
    Ptr<RecordingControl> label = ZUtils::make<RecordingControl>();
};

TEST_F(MarkerPanelTest, IsMadeByClassIdAndNotAggregated)
{
    auto made = ZTest::create<HV::MarkerPanel>(HV::kMarkerPanelClass);
    ASSERT_TRUE(made);
    Ptr<ZShell::AttributeProvider> attributes;
    EXPECT_EQ(attributes.query(made.get()), ZUtils::kSuccess);
    Ptr<HV::UIControlContainer> container;
    EXPECT_EQ(container.query(made.get()), ZUtils::kSuccess);
    ZUtils::CFactoryManager factories;
    ASSERT_TRUE(factories);
    Ptr<ZUtils::Unknown> inner;
    EXPECT_EQ(factories->createInstance(HV::kMarkerPanelClass, made.get(), ZUtils::Unknown::kIID, inner.putVoid()),
              ZUtils::kNoAggregation);
}

TEST_F(MarkerPanelTest, TheMarginsMakeRoomForTheArrowOnTheMarkersSide)
{
    struct Row {
        const char* what;
        bool marker;
        bool labelBelow;
        float margins[4];
        Vec2 labelAt;
    };
    const Row rows[] = {
        {"no marker", false, true, {3, 3, 3, 3}, {3, 3}},
        {"label below", true, true, {3, 3, 11, 3}, {3, 11}},
        {"label above", true, false, {3, 3, 3, 11}, {3, 3}},
    };
    Ptr<HV::UILayout> single(HV::kSingleChildLayoutClass);
    ASSERT_TRUE(single);
    ASSERT_EQ(panel->setLayout(single.get()), ZUtils::kSuccess);
    HV::setUIVec2f(label->mainInterface(), HV::UIAttrSize, Vec2(100, 16));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        marker->labelBelow = row.labelBelow;
        panel->setMarker(row.marker ? marker.get() : nullptr);
        float margins[4];
        ASSERT_EQ(panel->getMargins(margins), ZUtils::kSuccess);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(margins[i], row.margins[i]) << i;
        panel->doLayout();
        const Vec2 at = HV::getUIVec2f(label->mainInterface(), HV::UIAttrPosition);
        EXPECT_EQ(at.x, row.labelAt.x);
        EXPECT_EQ(at.y, row.labelAt.y);
        const Vec2 size = HV::getUIVec2f(panel->mainInterface(), HV::UIAttrSize);
        EXPECT_EQ(size.x, 106.0f);
        EXPECT_EQ(size.y, row.marker ? 30.0f : 22.0f);
    }
}

TEST_F(MarkerPanelTest, TakesTheMarkersFadeAndStopsAtZero)
{
    marker->fade = 0.5f;
    draw();
    EXPECT_EQ(alpha(panel->mainInterface()), 0.5f);
    EXPECT_EQ(alpha(label->mainInterface()), 0.5f);
    EXPECT_EQ(label->draws, 1);

    marker->fade = 0.0f;
    draw();
    EXPECT_EQ(alpha(panel->mainInterface()), 0.0f);
    EXPECT_EQ(alpha(label->mainInterface()), 0.0f);
    EXPECT_EQ(label->draws, 1) << "neither the panel nor its label is queued";
}

TEST_F(MarkerPanelTest, DrawsInThePhaseAfterTheMarkersLabel)
{
    draw();
    EXPECT_EQ(panel->drawLayer(), HV::kUIDefaultDrawLayer) << "the marker has no label phase";
    EXPECT_EQ(label->drawLayer(), HV::kUIDefaultDrawLayer);
    marker->phase = 100;
    draw();
    EXPECT_EQ(panel->drawLayer(), 101u);
    EXPECT_EQ(label->drawLayer(), 101u);
}

TEST_F(MarkerPanelTest, IsPlacedByTheMarkersScreenPointAndHiddenOffScreen)
{
    struct Row {
        const char* what;
        bool projected;
        ZMath::Vec3<float> point;
        bool labelBelow;
        bool shown;
        Vec2 corner;
    };
    const Row rows[] = {
        {"label below", true, {400, 300, 0.5f}, true, true, {340, 315}},
        {"label above", true, {400, 300, 0.5f}, false, true, {340, 255}},
        {"rounded down", true, {400.7f, 300.2f, 0.5f}, true, true, {340, 315}},
        {"partly left of the screen", true, {-59, 300, 0.5f}, true, true, {-119, 315}},
        {"right edge on x = 0", true, {-60, 300, 0.5f}, true, false, {}},
        {"left of the screen", true, {-100, 300, 0.5f}, true, false, {}},
        {"top edge on the bottom", true, {400, 585, 0.5f}, true, false, {}},
        {"below the screen", true, {400, 900, 0.5f}, false, false, {}},
        {"not projected yet", false, {400, 300, 0.5f}, true, false, {}},
    };
    HV::setUIVec2f(panel->mainInterface(), HV::UIAttrSize, Vec2(120, 30));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        marker->projected = row.projected;
        marker->point = row.point;
        marker->labelBelow = row.labelBelow;
        HV::setUIVec2f(panel->mainInterface(), HV::UIAttrPosition, Vec2(7, 9));
        draw();
        ASSERT_EQ(alpha(panel->mainInterface()), 1.0f) << "the next frame shows it again";
        label->renderedPhases.clear();
        EXPECT_FALSE(ZUtils::failed(render()));
        const Vec2 at = position();
        if (row.shown) {
            EXPECT_EQ(alpha(panel->mainInterface()), 1.0f);
            EXPECT_EQ(at.x, row.corner.x);
            EXPECT_EQ(at.y, row.corner.y);
            EXPECT_EQ(label->renderedPhases, std::vector<uint32_t>{panel->drawLayer()});
        } else {
            EXPECT_EQ(alpha(panel->mainInterface()), 0.0f);
            EXPECT_EQ(alpha(label->mainInterface()), 0.0f);
            EXPECT_EQ(at.x, 7.0f) << "the position stays";
            EXPECT_EQ(at.y, 9.0f);
            EXPECT_TRUE(label->renderedPhases.empty());
        }
    }
}

// Labels do not cover one another: in each frame a label whose text would overlap that
// of a label drawn before it (a nearer marker's) is left out, as one off screen is;
// the room the label button keeps beside its text (20 pixels) may be shared.
TEST_F(MarkerPanelTest, ALabelOverlappingOneDrawnBeforeItIsLeftOutOfTheFrame)
{
    struct Row {
        const char* what;
        ZMath::Vec3<float> second;
        bool shown;
    };
    const Row rows[] = {
        {"over the first", {410, 305, 0.5f}, false},
        {"beside it, sharing the room beside the texts", {480, 300, 0.5f}, true},
        {"just below it", {400, 330, 0.5f}, true},
    };
    auto otherMarker = ZUtils::make<MenuTest::MarkerDouble>();
    auto other = ZUtils::make<HV::MarkerPanelImpl>();
    HV::setUIFloat(other->mainInterface(), HV::UIAttrAlpha, 1.0f);
    ASSERT_EQ(other->setMarker(otherMarker.get()), ZUtils::kSuccess);
    marker->point = ZMath::Vec3<float>(400, 300, 0.5f);
    for (HV::MarkerPanelImpl* each : {panel.get(), other.get()})
        HV::setUIVec2f(each->mainInterface(), HV::UIAttrSize, Vec2(120, 30));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        otherMarker->point = row.second;
        for (int frame = 0; frame < 2; ++frame) {
            draw();
            EXPECT_EQ(other->draw(nullptr, device.get(), nullptr, nullptr, 0), ZUtils::kSuccess);
            EXPECT_FALSE(ZUtils::failed(render()));
            EXPECT_FALSE(ZUtils::failed(other->render(nullptr, device.get(), nullptr, other->drawLayer(), nullptr)));
            EXPECT_EQ(alpha(panel->mainInterface()), 1.0f) << "frame " << frame;
            EXPECT_EQ(alpha(other->mainInterface()), row.shown ? 1.0f : 0.0f) << "frame " << frame;
        }
    }
}

// An overlay text kept clear of labels (a hint while it shows) leaves out the label
// that would cover it, until the box is let go.
TEST_F(MarkerPanelTest, ALabelOverAKeptOverlayTextIsLeftOut)
{
    marker->point = ZMath::Vec3<float>(400, 300, 0.5f);
    HV::setUIVec2f(panel->mainInterface(), HV::UIAttrSize, Vec2(120, 30));
    const int hint = 0;
    struct Row {
        const char* what;
        std::optional<ZMath::Box2f> kept;
        bool shown;
    };
    const Row rows[] = {{"over the kept box", ZMath::Box2f(350, 300, 650, 330), false},
                        {"clear of the kept box", ZMath::Box2f(350, 100, 650, 130), true},
                        {"the box let go", std::nullopt, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HV::keepMarkerLabelsOff(&hint, row.kept);
        draw();
        EXPECT_FALSE(ZUtils::failed(render()));
        EXPECT_EQ(alpha(panel->mainInterface()), row.shown ? 1.0f : 0.0f);
        HV::setUIFloat(panel->mainInterface(), HV::UIAttrAlpha, 1.0f);
    }
}

// The label is drawn whole over the scene: its depth neither tested nor written (the
// ground nearer than its marker toward the limb once cut it away), the projection as it
// was; once the panel is drawn (or its label failed) the device's states are those from
// before, so the scenery and controls drawn after it test and write depth again.
TEST_F(MarkerPanelTest, DrawsOverTheSceneWithoutDepthAndPutsTheStatesBack)
{
    HV::setUIVec2f(panel->mainInterface(), HV::UIAttrSize, Vec2(120, 30));
    marker->point = ZMath::Vec3<float>(400, 300, 0.25f);
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    projection[0][0] = 2.0f;
    projection[3][0] = -1.0f;
    for (const ZUtils::Result labelResult : {ZUtils::kSuccess, ZUtils::kFailure}) {
        SCOPED_TRACE(labelResult);
        label->result = labelResult;
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        device->setState(ZDraw::StateDepthTest, 0, true);
        device->setState(ZDraw::StateDepthWrite, 0, true);

        // Another layer's pass leaves the device alone.
        label->renderedPhases.clear();
        EXPECT_EQ(panel->render(nullptr, device.get(), nullptr, panel->drawLayer() + 1, nullptr), ZUtils::kSuccess);
        EXPECT_TRUE(DepthStates::of(device.get()).test);
        EXPECT_TRUE(label->renderedPhases.empty());

        EXPECT_EQ(render(), labelResult);
        ASSERT_EQ(label->renderedPhases.size(), 1u);
        const DepthStates drawn = label->drawnUnder;
        EXPECT_FALSE(drawn.test);
        EXPECT_FALSE(drawn.write);
        EXPECT_EQ(drawn.projection, projection);

        const DepthStates after = DepthStates::of(device.get());
        EXPECT_TRUE(after.test);
        EXPECT_TRUE(after.write);
        EXPECT_EQ(after.projection, projection);
    }
}

} // namespace
