// The marker: the linear fade, the world radius that follows the back buffer's shape,
// the parent node that places it, and the stored fields (label, highlight and fade are
// not stored).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClickableTestSupport.h"
#include "navigator/Clickables.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/StepContext.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using namespace ClickableTest;

class MarkerTest : public ::testing::Test {
protected:
    // One running screen serves the whole suite. It exists before the first marker is made, and
    // its 1280 × 720 back buffer gives the factor 720 / 1280 = 0.5625 that the expected sizes
    // contain.
    static void SetUpTestSuite() { sScreen = std::make_unique<ZSceneTest::RunningScreen>(1280, 720); }
    static void TearDownTestSuite() { sScreen.reset(); }

    // The fade after each of `count` updates of 0.25 s.
    std::vector<float> fades(int count)
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            ZScene::UpdateState state;
            node->update(context.get(), state, 0);
            out.push_back(markup->getFade());
        }
        return out;
    }

    template <class I>
    Ptr<I> queried()
    {
        // The same marker seen through another of its interfaces, not a second object: a fade set
        // through markup shows in what marker reports.
        Ptr<I> out;
        out.query(marker.get());
        return out;
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> sScreen;
    // Must stay declared before markup and node, whose initialisers query it.
    Ptr<HV::Marker> marker{HV::CMarker::kCLSID};
    Ptr<HV::Markup> markup = queried<HV::Markup>();
    Ptr<ZScene::Node> node = queried<ZScene::Node>();
    Ptr<ZSceneTest::StepContext> context = ZUtils::make<ZSceneTest::StepContext>(0.25f);
};

TEST_F(MarkerTest, TheFadeMovesLinearlyAndLandsOnItsTarget)
{
    ASSERT_TRUE(markup && node);
    // A new marker has fade 0 and counts as invisible; a fade above 0, here 0.5, is enough to make
    // it visible.
    EXPECT_FALSE(marker->isVisible());
    markup->setFade(0.5f);
    EXPECT_EQ(markup->getFade(), 0.5f);
    EXPECT_TRUE(marker->isVisible());

    struct Case {
        float from, target, seconds;
        std::vector<float> after;
    };
    // Each update is 0.25 s. From 1 to 0 in 0.5 s takes 0.5 an update and then rests at 0; a fade
    // of 0 s leaves the value at 0.3 and does not jump to 1.
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
                          Case{1.0f, 0.0f, 0.5f, {0.5f, 0.0f, 0.0f}}, Case{0.3f, 1.0f, 0.0f, {0.3f, 0.3f}}}) {
        markup->setFade(c.from);
        markup->fadeTo(c.target, c.seconds);
        const std::vector<float> got = fades(int(c.after.size()));
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.after[i], 1e-6f) << c.from << " to " << c.target << ", update " << i;
    }
    markup->fadeTo(1.0f, 1.0f);
    // If the fade to 1 were still running, the next update would move the value away from 0.2.
    markup->setFade(0.2f);
    EXPECT_EQ(fades(1)[0], 0.2f) << "setFade stops a running fade";
}

TEST_F(MarkerTest, TheWorldRadiusFollowsTheRadiusAndTheBackBuffersShape)
{
    // At the first camera distance, 10: 0.05 × 10 × 720 / 1280.
    EXPECT_NEAR(marker->getSize(), 0.28125f, 1e-6f);
    // No update runs in between, so the size has to follow the new radius at once: 0.1 × 10 ×
    // 0.5625 = 0.5625.
    marker->setRadius(0.1f);
    EXPECT_NEAR(marker->getSize(), 0.5625f, 1e-6f);
}

TEST_F(MarkerTest, TheWorldRadiusGrowsWithTheDistanceToTheCameraTransform)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("camera.zml2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZScene::Transform> camera;
    // The name is what ties this transform to the marker, which is not handed a camera anywhere in
    // the test.
    ASSERT_EQ(database->createObject(0, "CameraTransform", ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                     camera.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZScene::Transform> place = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
    // With the marker at the origin, the camera's y coordinate below is also its distance.
    node->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);

    // On 1280 × 720: 0.05 × distance × 720 / 1280.
    for (const auto& [distance, size] : {std::pair{100.0f, 2.8125f}, std::pair{200.0f, 5.625f}}) {
        camera->setPosition(Vec3<float>(0.0f, distance, 0.0f));
        ZScene::UpdateState state;
        // The camera goes first, so that its new position has taken effect when the marker's
        // update measures the distance.
        camera->update(nullptr, state, 0);
        node->update(context.get(), state, 0);
        EXPECT_NEAR(marker->getSize(), size, 1e-4f) << distance;
    }
}

TEST_F(MarkerTest, ItSitsAtTheNodeOnItsParentInput)
{
    Ptr<ZScene::Transform> place = placedAt(Vec3<float>(4.0f, 5.0f, 6.0f));
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    Ptr<ZScene::Node> held;
    ASSERT_EQ(marker->getNode(held.put()), ZUtils::kSuccess);
    // Both sides are compared as Node pointers: the marker gives back the very node on its input,
    // not a copy.
    EXPECT_EQ(held.get(), static_cast<ZScene::Node*>(place.get()));
}

TEST_F(MarkerTest, TheStoredFieldsComeBackButNotTheLabelHighlightOrFade)
{
    marker->setRadius(0.2f);
    marker->setDiffuse(Vec3<float>(1.0f, 0.5f, 0.25f));
    marker->setAmbient(Vec3<float>(0.1f, 0.2f, 0.3f));
    marker->setViewingDistance(250.0f);
    marker->setLabelBelow(false);
    // The label, the highlight and the fade are set to something other than their initial values,
    // so that they would show up in the copy if they were stored.
    marker->setLabel("Europa");
    marker->setHighlighted(true);
    markup->setFade(1.0f);

    Ptr<ZIO::Persistent> stored;
    stored.query(marker.get());
    std::string xml;
    // Writes the marker as XML and reads a new object from it. The text is kept for the search for
    // field names at the end.
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &xml);
    ASSERT_TRUE(copy) << xml;
    Ptr<HV::Marker> read;
    read.query(copy.get());
    // Compared exactly, so the text form must hold enough digits to give back the same float.
    EXPECT_EQ(read->getRadius(), 0.2f);
    Vec3<float> colour;
    read->getDiffuse(colour);
    EXPECT_EQ(colour, Vec3<float>(1.0f, 0.5f, 0.25f));
    read->getAmbient(colour);
    EXPECT_EQ(colour, Vec3<float>(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(read->getViewingDistance(), 250.0f);
    EXPECT_FALSE(read->isLabelBelow());
    EXPECT_STREQ(read->getLabel(), "");
    EXPECT_FALSE(read->isHighlighted());
    EXPECT_EQ(read->getFade(), 0.0f);
    // The viewing distance is stored under the name fadeInDistance. The light source is written
    // too, although this test never sets one.
    for (const char* field : {"parent", "radius", "diffuse", "ambient", "fadeInDistance", "labelBelow", "lightSource"})
        EXPECT_NE(xml.find(field), std::string::npos) << field;
}

} // namespace
