// The lights' visualisers, made by the light handlers and shown over a light in a zone
// on the recording host with its selection service: the marker (twelve edges
// and eight triangles of size 0.2) is always in the light's container, the range only
// while the light is selected (followed through the selection's change message): axes
// and circles of the range's radius for a point light, a cone out to the range for a
// spot light.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "zmessage/Message.h"
#include "zrender/Light.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/EditorHost.h"
#include "zsscene/LightEditor.h"

namespace {

using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

float length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// What the parts in the zone draw: the line sets by option, and the meshes.
struct Shown {
    std::vector<StudioHost::LineSet*> range;
    std::vector<StudioHost::LineSet*> marker;
    int meshes = 0;
};

class LightVisualizers : public testing::Test {
protected:
    LightVisualizers()
    {
        StudioHost::reset();
        mBulb->setPosition(Vec3(1.0f, 2.0f, 3.0f));
        mZone->addNode(mBulb.get());
    }
    ~LightVisualizers() override { StudioHost::reset(); }

    // The light of the class in the zone, placed by the bulb, as the entry "lamp".
    template <class Light>
    Ptr<Light> addLight(const ZUtils::UUID& classId)
    {
        Ptr<Light> light(classId);
        Ptr<ZScene::Node> node;
        EXPECT_EQ(node.query(light.get()), ZUtils::kSuccess);
        node->setInput(ZScene::kAttrWorldMatrix, 0, mBulb.get(), ZScene::kAttrWorldMatrix, 0);
        mZone->addNode(node.get());
        mLamp->name = "lamp";
        mLamp->object = Ptr<ZUtils::Unknown>(light.get());
        return light;
    }
    Ptr<ZStudio::Visualizer> show(const ZUtils::UUID& handler)
    {
        Ptr<ZStudio::VisualizerPlugin> plugin(handler);
        Ptr<ZStudio::Visualizer> visualizer;
        EXPECT_TRUE(plugin);
        if (!plugin || ZUtils::failed(plugin->createVisualizer(visualizer.put())) || !visualizer)
            return nullptr;
        visualizer->setEntry(mLamp.get());
        visualizer->setObject(mView.get());
        return visualizer;
    }
    Shown shown()
    {
        Shown found;
        for (const Ptr<ZUtils::Unknown>& drawn : StudioHost::gizmoContents(mZone.get())) {
            Ptr<ZScene::Mesh> mesh;
            found.meshes += ZUtils::succeeded(mesh.query(drawn.get())) ? 1 : 0;
            if (auto* holder = dynamic_cast<StudioHost::LineSetHolder*>(drawn.get()))
                for (const Ptr<ZStudio::LineSet>& set : holder->lineSets) {
                    auto* lines = dynamic_cast<StudioHost::LineSet*>(set.get());
                    (lines->option == 1 ? found.range : found.marker).push_back(lines);
                }
        }
        return found;
    }

    Ptr<ZStudio::SelectionService> mSelection =
        ZStudio::createHostService<ZStudio::SelectionService>(ZStudio::kSelectionServiceClass);
    ZScene::CZone mZone;
    ZScene::CTransform mBulb;
    Ptr<StudioHost::Entry> mLamp = ZUtils::make<StudioHost::Entry>();
    Ptr<StudioHost::GizmoView> mView = ZUtils::make<StudioHost::GizmoView>(2u, 2u);
};

TEST_F(LightVisualizers, TheMarkerIsAlwaysShownTheRangeWhileTheLightIsSelected)
{
    ASSERT_TRUE(mSelection);
    addLight<ZRender::Light>(ZScene::CLight::kCLSID)->setRange(2.0f);
    Ptr<ZStudio::Visualizer> visualizer = show(ZStudio::kLightHandlerClass);
    ASSERT_TRUE(visualizer);
    Shown now = shown();
    EXPECT_TRUE(now.range.empty());
    ASSERT_EQ(now.marker.size(), 1u);
    EXPECT_EQ(now.meshes, 1);
    EXPECT_EQ(now.marker[0]->segments.size(), 12u);
    for (const auto& [from, to] : now.marker[0]->segments) {
        EXPECT_FLOAT_EQ(length(from), 0.2f);
        EXPECT_FLOAT_EQ(length(to), 0.2f);
    }

    // Selected: three axes and three circles of 30 segments, of radius 2.
    mSelection->select(mLamp.get());
    now = shown();
    ASSERT_EQ(now.range.size(), 1u);
    EXPECT_EQ(now.range[0]->segments.size(), 93u);
    EXPECT_FLOAT_EQ(now.range[0]->setting, 0.005f);
    for (const auto& [from, to] : now.range[0]->segments)
        EXPECT_NEAR(length(to), 2.0f, 1e-5f);
    EXPECT_EQ(now.marker.size(), 1u);

    // Another entry selected: the range leaves, the marker stays.
    Ptr<StudioHost::Entry> other = ZUtils::make<StudioHost::Entry>();
    mSelection->select(other.get());
    now = shown();
    EXPECT_TRUE(now.range.empty());
    EXPECT_EQ(now.marker.size(), 1u);
    EXPECT_EQ(now.meshes, 1);
    visualizer = nullptr;
    EXPECT_EQ(shown().marker.size(), 0u) << "the parts go with the visualiser";
    mSelection->select(nullptr);
}

TEST_F(LightVisualizers, ARangeOfNoneIsPointsAtTheOriginAndTheMarkerKeepsItsSize)
{
    addLight<ZRender::Light>(ZScene::CLight::kCLSID)->setRange(0.0f);
    mSelection->select(mLamp.get());
    Ptr<ZStudio::Visualizer> visualizer = show(ZStudio::kLightHandlerClass);
    const Shown now = shown();
    ASSERT_EQ(now.range.size(), 1u);
    for (const auto& [from, to] : now.range[0]->segments) {
        EXPECT_EQ(length(from), 0.0f);
        EXPECT_EQ(length(to), 0.0f);
    }
    ASSERT_EQ(now.marker.size(), 1u);
    EXPECT_FLOAT_EQ(length(now.marker[0]->segments[0].first), 0.2f);
    visualizer = nullptr;
    mSelection->select(nullptr);
}

TEST_F(LightVisualizers, TheSpotLightsConeReachesItsRangeWithItsTwoCircles)
{
    const float range = 4.0f, inner = 0.5f, outer = 1.0f;
    Ptr<ZRender::SpotLight> spot = addLight<ZRender::SpotLight>(ZScene::CSpotLight::kCLSID);
    spot->setRange(range);
    spot->setMaxAngle(outer);
    spot->setMinAngle(inner);
    ASSERT_FLOAT_EQ(spot->getMinAngle(), inner);
    mSelection->select(mLamp.get());
    Ptr<ZStudio::Visualizer> visualizer = show(ZStudio::kSpotLightHandlerClass);
    const Shown now = shown();
    ASSERT_EQ(now.range.size(), 1u);
    const auto& cone = now.range[0]->segments;
    // The axis, four edges of the outer cone, 32 segments of each of four circles.
    ASSERT_EQ(cone.size(), 1u + 4u + 128u);
    EXPECT_FLOAT_EQ(cone[0].second.z, range);
    const float outerRadius = range * std::tan(outer / 2.0f), innerRadius = range * std::tan(inner / 2.0f);
    for (size_t edge = 1; edge <= 4; ++edge) {
        EXPECT_FLOAT_EQ(cone[edge].second.z, range);
        EXPECT_NEAR(std::hypot(cone[edge].second.x, cone[edge].second.y), outerRadius, 1e-5f);
    }
    // The circles in turn: inner and outer at the range, both halved half-way.
    const float radii[4] = {innerRadius, outerRadius, innerRadius / 2, outerRadius / 2};
    const float depths[4] = {range, range, range / 2, range / 2};
    for (size_t i = 5; i < cone.size(); ++i) {
        const size_t circle = (i - 5) % 4;
        EXPECT_NEAR(std::hypot(cone[i].second.x, cone[i].second.y), radii[circle], 1e-5f) << i;
        EXPECT_FLOAT_EQ(cone[i].second.z, depths[circle]) << i;
    }
    // The last point of each circle closes it at a full turn.
    EXPECT_NEAR(cone.back().second.x, outerRadius / 2, 1e-5f);
    EXPECT_NEAR(cone.back().second.y, 0.0f, 1e-5f);
    EXPECT_EQ(now.marker.size(), 1u);
    visualizer = nullptr;
    mSelection->select(nullptr);
}

} // namespace
