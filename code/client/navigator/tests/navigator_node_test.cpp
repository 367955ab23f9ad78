// The navigator node: its class and interfaces, its operations, its stored form, the
// clip distances it sets every frame, and the flights it starts.
#include <gtest/gtest.h>

#include <cmath>

#include "NavigatorTestSupport.h"
#include "clickable/ClickableClasses.h"
#include "planet/PlanetManager.h"
#include "planetshape/PlanetShape.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Zone.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace {

using namespace NavigatorTest;
using ZUtils::kFailure;
using ZUtils::kSuccess;

// Two things outlive a single test, the planet manager's registered navigator and the shared
// transition log, so the fixture resets both after each test. Without that, a later test could
// find an earlier one's navigator or log entries.
struct NavigatorNodeTest : ::testing::Test {
    void TearDown() override
    {
        // The planet manager holds the navigator that registered itself last.
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        // The pointer is tested first because the manager may not be obtainable, and a teardown
        // must not crash over it.
        if (planets)
            planets->setNavigator(nullptr);
        transitionLog().clear();
    }
};

// Covers the factory's descriptive strings, the interfaces the object answers, and the
// registration that making a navigator brings about.
TEST_F(NavigatorNodeTest, ClassAnswersItsInterfacesAndRegistersWithThePlanets)
{
    // Not through ZTest::expectInstalled: its inner object, released apart from its
    // outer one, would leave the planet manager holding a freed navigator.
    ZUtils::CFactoryManager factories;
    // The factory is only asked for its strings. The navigator itself comes from makeNavigator
    // below.
    Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(factories->getFactoryExt(HV::CNavigator::kCLSID, factory.put()), kSuccess);
    EXPECT_STREQ(factory->className(), "HV::CNavigator");
    EXPECT_STREQ(factory->classDescription(), "Navigator");
    EXPECT_STREQ(factory->libraryName(), "navigator");
    Ptr<HV::Navigator> navigator = makeNavigator();
    ASSERT_TRUE(navigator);
    // Each answer is held by a pointer local to the loop body, so its reference is given back
    // before the next interface is asked for.
    for (const ZUtils::UUID& id : {HV::Navigator::kIID, ZScene::Node::kIID, ZScene::Cloneable::kIID,
                                   ZIO::Persistent::kIID, ZShell::AttributeProvider::kIID, ZShell::AttributeOwner::kIID,
                                   HV::InfospaceSecurityListener::kIID, HV::StateMachine::kIID, HV::State::kIID}) {
        Ptr<ZUtils::Unknown> answered;
        EXPECT_EQ(navigator->queryInterface(id, answered.putVoid()), kSuccess);
    }
    Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
    ASSERT_TRUE(planets);
    // Nothing in this test hands the navigator to the manager, so finding the same pointer here
    // shows that it registered itself while being made.
    Ptr<HV::Navigator> registered;
    ASSERT_EQ(planets->getNavigator(registered.put()), kSuccess);
    EXPECT_EQ(registered.get(), navigator.get());
}

// First the values a new navigator starts with, then each setter against its getter, including the
// input that is refused.
TEST_F(NavigatorNodeTest, OperationsKeepWhatTheyAreGiven)
{
    Ptr<HV::Navigator> navigator = makeNavigator();
    EXPECT_FALSE(navigator->isEnabled());
    EXPECT_TRUE(navigator->getIdleAttract());
    EXPECT_TRUE(navigator->isStarting());
    EXPECT_FALSE(navigator->hasStarted());
    EXPECT_FALSE(navigator->isSceneSetUp());
    EXPECT_EQ(navigator->getFrameRate(), 30.0f);

    // A negative era is kept as given, with no clamping to zero.
    navigator->setEra(-65);
    EXPECT_EQ(navigator->getEra(), -65);
    HV::WindowHandle* window = nullptr;
    EXPECT_EQ(navigator->getWindow(&window), kFailure) << "no window yet";
    // The number is a made-up handle. Only the address of this local is compared below, so the
    // value never has to name a real window.
    HV::WindowHandle handle = reinterpret_cast<HV::WindowHandle>(0x1234);
    navigator->setWindow(&handle);
    ASSERT_EQ(navigator->getWindow(&window), kSuccess);
    // The navigator gives back the very pointer it was handed, not a pointer to a copy, so the
    // handle variable has to live as long as it may be asked for.
    EXPECT_EQ(window, &handle);

    // A negative rate is refused and leaves the old 30 in place, while zero is the lowest rate
    // accepted and does replace it.
    EXPECT_EQ(navigator->setFrameRate(-1.0f), ZUtils::kInvalidData);
    EXPECT_EQ(navigator->getFrameRate(), 30.0f);
    EXPECT_EQ(navigator->setFrameRate(0.0f), kSuccess);
    EXPECT_EQ(navigator->getFrameRate(), 0.0f);

    Ptr<ZUtils::Unknown> copy;
    Ptr<ZScene::Cloneable> cloneable;
    ASSERT_EQ(cloneable.query(navigator.get()), kSuccess);
    // The navigator answers the Cloneable interface, yet cloning reports that it is not
    // implemented. Callers must check the result and not rely on the query alone.
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);

    auto manager = ZUtils::make<ClickableManagerDouble>(nullptr);
    navigator->setClickableManager(manager.get());
    Ptr<HV::ClickableManager> held;
    navigator->getClickableManager(held.put());
    EXPECT_EQ(held.get(), static_cast<HV::ClickableManager*>(manager.get()));
    Ptr<HV::Clickable> target;
    // Having no target is not an error: the call succeeds and leaves the pointer empty. Callers
    // therefore have to test the pointer as well as the result, and the same holds for the current
    // clickable.
    ASSERT_EQ(navigator->getTarget(target.put()), kSuccess);
    EXPECT_FALSE(target);
    ASSERT_EQ(navigator->getCurrentClickable(target.put()), kSuccess);
    EXPECT_FALSE(target);
}

// The flag and the attribute are checked in both directions: a change through the attribute shows
// in isEnabled, and a change through setEnabled shows in the attribute already held.
TEST_F(NavigatorNodeTest, EnabledFlagIsItsAttribute)
{
    Ptr<HV::Navigator> navigator = makeNavigator();
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(navigator.get()), kSuccess);
    Ptr<ZShell::Attribute> enabled;
    ASSERT_EQ(attributes->getAttribute(HV::kAttrEnabled, 0, enabled.put()), kSuccess);
    EXPECT_FALSE(enabled->getBool());
    EXPECT_EQ(enabled->setBool(true), kSuccess);
    EXPECT_TRUE(navigator->isEnabled());
    navigator->setEnabled(false);
    EXPECT_FALSE(enabled->getBool());
    // The enabled attribute exists at index 0 only, so asking for index 1 must fail.
    Ptr<ZShell::Attribute> other;
    EXPECT_NE(attributes->getAttribute(HV::kAttrEnabled, 1, other.put()), kSuccess);
}

// The scene the clip distances are tested in: a camera at the origin.
struct LoadedNavigator : NavigatorNodeTest, ::testing::WithParamInterface<ZUtils::UUID> {
    // The tests do not run on the navigator built here but on one read back from its stored form,
    // in the codec given by the test parameter. Every clip, marker and ray test thus also depends
    // on the scene references surviving the round trip.
    void SetUp() override
    {
        Ptr<HV::Navigator> original = makeNavigator();
        ASSERT_TRUE(original);
        auto manager = ZUtils::make<ClickableManagerDouble>(nullptr);
        // An arbitrary mark that is stored with the manager, so a test can tell that the loaded
        // manager carries the data of this one.
        manager->label = 7;
        auto transform = ZUtils::make<CameraTransformDouble>(nullptr);
        // With the camera at the origin, a marker's or target's distance is simply the length of
        // its position, which keeps the expected numbers below easy to work out.
        transform->position = Vec3<float>(0.0f, 0.0f, 0.0f);
        ZScene::CZone zone;
        // This local hides the fixture member of the same name, which is why the member is written
        // as this->camera further down.
        Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
        ASSERT_TRUE(zone && camera);
        original->setClickableManager(manager.get());
        original->setZone(zone.get());
        original->setCamera(camera.get());
        original->setCameraTransform(transform.get());

        Ptr<ZIO::Persistent> stored;
        ASSERT_EQ(stored.query(original.get()), kSuccess);
        Ptr<ZIO::Persistent> read = ZIOTest::roundTrip(stored.get(), GetParam());
        ASSERT_EQ(navigator.query(read.get()), kSuccess);
        // Reading alone does not set up the scene. This call has to come before the tests use the
        // navigator, as they expect isSceneSetUp to be true.
        ASSERT_EQ(read->onLoaded(), kSuccess) << "as the store does once the object is read";
        ASSERT_EQ(navigator->getCamera(this->camera.put()), kSuccess);
        ASSERT_TRUE(this->camera);
        Ptr<HV::ClickableManager> loadedManager;
        navigator->getClickableManager(loadedManager.put());
        ASSERT_TRUE(loadedManager);
        // The cast is valid because the stored manager was a ClickableManagerDouble. The raw
        // pointer owns nothing and relies on the navigator to keep the object alive after
        // loadedManager goes out of scope.
        clickables = static_cast<ClickableManagerDouble*>(loadedManager.get());
        Ptr<HV::ControllableTransform> loadedTransform;
        navigator->getCameraTransform(loadedTransform.put());
        cameraTransform = static_cast<CameraTransformDouble*>(loadedTransform.get());
        // The markup manager is given to the loaded navigator directly, through its implementation
        // class. The original had none to store.
        markups = ZUtils::make<MarkupManagerDouble>();
        implOf(navigator.get())->setMarkupManager(markups.get());
    }

    // Runs one update of the node and checks what holds for each frame, enabled or not: the
    // navigator asks to be updated again and reports no bounding box.
    void frame()
    {
        auto context = ZUtils::make<ZSceneTest::StepContext>(0.02f);
        ZScene::UpdateState state;
        navigator->update(context.get(), state, 0);
        EXPECT_TRUE(state.wantsUpdate);
        EXPECT_FALSE(state.hasBox);
    }
    // A marker at the position, shown from `viewingDistance` on.
    Ptr<MarkerDouble> markerAt(const Vec3<float>& position, float viewingDistance = 0.0f)
    {
        auto marker = ZUtils::make<MarkerDouble>();
        // The marker's position comes from its node. Tests can give a clickable the same node to
        // tie the marker to a place.
        marker->node = placedAt(position);
        // With the default of 0 no distance is too near, so the marker is not held back by its
        // viewing distance.
        marker->viewingDistance = viewingDistance;
        return marker;
    }
    Ptr<BubbleDouble> bubble(float radius, std::initializer_list<float> markerDistances)
    {
        auto made = ZUtils::make<BubbleDouble>(Vec3<float>(0.0f, 0.0f, 5.0f), radius);
        for (float d : markerDistances)
            made->members.push_back(Ptr<HV::Markup>(markerAt({d, 0.0f, 0.0f}).get()));
        return made;
    }

    Ptr<HV::Navigator> navigator;
    Ptr<ZScene::Camera> camera;
    // Both raw pointers are borrowed from the loaded navigator and are valid only while it holds
    // these objects.
    ClickableManagerDouble* clickables = nullptr;
    CameraTransformDouble* cameraTransform = nullptr;
    Ptr<MarkupManagerDouble> markups;
};

// The label 7 set before storing proves the manager's content was read. The zone and the transform
// only have to be there.
TEST_P(LoadedNavigator, KeepsItsSceneObjectsAndIsSetUpOnLoading)
{
    EXPECT_EQ(clickables->label, 7u);
    ASSERT_NE(cameraTransform, nullptr);
    Ptr<ZScene::Zone> zone;
    ASSERT_EQ(navigator->getZone(zone.put()), kSuccess);
    EXPECT_TRUE(zone);
    EXPECT_TRUE(navigator->isSceneSetUp());
}

TEST_P(LoadedNavigator, NeverEnabledDoesNothingButItsSetUp)
{
    // Clip distances that the navigator would not compute itself, so that any write by a disabled
    // navigator would show.
    camera->setFrontClip(1.0f);
    camera->setBackClip(2.0f);
    frame();
    EXPECT_EQ(camera->getFrontClip(), 1.0f);
    EXPECT_EQ(camera->getBackClip(), 2.0f);
    EXPECT_EQ(markups->updates, 0u);
    EXPECT_EQ(cameraTransform->updatesRequested, 0u);
}

// The rows bear out these rules: the front clip is 1.2 times the farthest marker, and the back
// clip 0.9 times the nearest but at least 10. A target lowers the back clip to half its distance
// when that is less. Markers at 20 and 50 give 60 and 18, and adding a target at 8 gives 60 and 4.
TEST_P(LoadedNavigator, ClipDistancesFollowTheBubblesAndTheTarget)
{
    // Bubbles are centred 5 units before the camera; markers lie along x.
    struct Case {
        const char* name;
        // A bubble counts only if it holds the camera. With the centre 5 away, radius 100 does and
        // radius 4 does not, so the latter gives the open space values 1200 and 10.
        std::vector<std::pair<float, std::vector<float>>> bubbles; // radius, marker distances
        float targetDistance;                                      // < 0: no target
        // The body can bring the back clip closer than the target does: a target at 6 alone gives
        // 3, but with its body 0.1 away the result is 0.1.
        float bodyDistance;                                        // < 0: the target stands on no body
        // The front value is the far one here and normally the larger. In the last row the markers
        // at 1 and 2 would give only 2.4, and the target at 30 raises it to 20, while half of 30
        // exceeds 10 and leaves the back clip alone.
        float front, back;
    };
    // The two rows with competing bubbles use markers that would give other numbers if the wrong
    // one were chosen: those at 100 and 200 would lead to 240 and 90 instead of 60 and 18.
    const Case cases[] = {
        {"open space", {}, -1, -1, 1000 * 1.2f, 10},
        {"open space, near target", {}, 6, -1, 1200, 3},
        {"open space, target on a body that almost touches", {}, 6, 0.1f, 1200, 0.1f},
        {"bubble around the camera", {{100, {20, 50}}}, -1, -1, 60, 18},
        {"near markers keep the back clip at 10", {{100, {2, 5}}}, -1, -1, 6, 10},
        {"smallest bubble wins", {{1000, {100, 200}}, {100, {20, 50}}}, -1, -1, 60, 18},
        {"first of equal bubbles wins", {{100, {20, 50}}, {100, {100, 200}}}, -1, -1, 60, 18},
        {"bubble not reaching the camera", {{4, {20, 50}}}, -1, -1, 1200, 10},
        {"bubble and a near target", {{100, {20, 50}}}, 8, -1, 60, 4},
        {"target pulls the front clip out", {{100, {1, 2}}}, 30, -1, 20, 10},
    };
    // One navigator and one camera serve all rows, so each row has to set both its bubbles and its
    // target, even when there are none.
    navigator->setEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ptr<HV::Bubble>> bubbles;
        for (const auto& [radius, distances] : c.bubbles) {
            auto made = ZUtils::make<BubbleDouble>(Vec3<float>(0.0f, 0.0f, 5.0f), radius);
            for (float d : distances)
                made->members.push_back(Ptr<HV::Markup>(markerAt({d, 0.0f, 0.0f}).get()));
            bubbles.push_back(Ptr<HV::Bubble>(made.get()));
        }
        implOf(navigator.get())->setBubbles(bubbles);
        Ptr<ClickableDouble> target;
        if (c.targetDistance >= 0) {
            // The target lies along y, away from the markers on x and the bubble centres on z. Its
            // radius of 0 makes the distance to it exactly the number in the row.
            target = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, c.targetDistance, 0.0f), 0.0f);
            if (c.bodyDistance >= 0)
                target->spaceBody = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, c.bodyDistance), 0.0f);
        }
        // Passing null in rows without a target removes the one left by the row before.
        implOf(navigator.get())->setTarget(target.get());
        frame();
        EXPECT_FLOAT_EQ(camera->getFrontClip(), c.front);
        EXPECT_FLOAT_EQ(camera->getBackClip(), c.back);
    }
}

// The camera is at the origin and inside the bubble, as its centre is 5 away and its radius 100.
// The marker at 10 is nearer than its viewing distance of 20 and is left out, the one at 30 is
// past it and is marked.
TEST_P(LoadedNavigator, MarkersOfTheChosenBubbleAreShownFromTheirViewingDistance)
{
    navigator->setEnabled(true);
    auto chosen = ZUtils::make<BubbleDouble>(Vec3<float>(0.0f, 0.0f, 5.0f), 100.0f);
    auto near = markerAt({10, 0, 0}, 20.0f); // shown from 20 on: not yet
    auto far = markerAt({30, 0, 0}, 20.0f);  // shown
    // A markup that is not a marker has no viewing distance to meet and is marked along with the
    // far marker.
    auto other = ZUtils::make<MarkupDouble>();
    chosen->members = {Ptr<HV::Markup>(near.get()), Ptr<HV::Markup>(far.get()), Ptr<HV::Markup>(other.get())};
    implOf(navigator.get())->setBubbles({Ptr<HV::Bubble>(chosen.get())});
    frame();
    // The comparison includes the order, so markups have to be marked in the order of the bubble's
    // members.
    EXPECT_EQ(markups->marked, (std::vector<HV::Markup*>{far.get(), other.get()}));
    EXPECT_EQ(markups->updates, 1u);
    EXPECT_EQ(cameraTransform->updatesRequested, 1u);

    implOf(navigator.get())->setBubbles({});
    // The double keeps adding to this list, so the first frame's entries must go before the second
    // frame is judged.
    markups->marked.clear();
    frame();
    EXPECT_TRUE(markups->marked.empty());
    EXPECT_EQ(markups->updates, 2u) << "updated every frame, nothing marked without a bubble";
}

// A place on a body is shown only while it lies above its horizon as the camera sees
// it: the body (radius 10, 50 before the camera at the origin) hides its far side, and
// a place off the line of sight by more than the horizon's angle (78.5 degrees from
// the point under the camera: the cosine is 10 / 50). A hidden place's marker is put
// out at once (its label goes with its fade), not left to fade out through the body.
TEST_P(LoadedNavigator, MarkersBehindTheBodyTheirPlaceStandsOnAreNotShown)
{
    constexpr float kPi = 3.14159265f;
    const Vec3<float> centre(0.0f, 0.0f, 50.0f);
    auto body = ZUtils::make<ClickableDouble>(centre, 10.0f);
    struct Case {
        const char* name;
        float degrees; // from the point under the camera, toward +x
        // The last row uses the same spot as the one before it. Only the missing link to a body
        // differs, which shows that a marker is hidden by the body its place belongs to and not by
        // whatever lies in front of it.
        bool onTheBody;
        bool shown;
    };
    // The rows at 70 and 85 degrees lie on either side of the 78.5 degree horizon. The one at 90
    // would pass a plain test for the near half only by rounding, so it too must be hidden.
    const Case cases[] = {
        {"under the camera", 0.0f, true, true},         {"above the horizon", 70.0f, true, true},
        {"just below the horizon", 85.0f, true, false}, {"at right angles", 90.0f, true, false},
        {"on the far side", 180.0f, true, false},       {"on the far side of no body of its own", 180.0f, false, true},
    };
    navigator->setEnabled(true);
    // The camera is 50 from this centre and the radius is 100, so the bubble is the chosen one and
    // its members are considered.
    auto chosen = ZUtils::make<BubbleDouble>(centre, 100.0f);
    std::vector<HV::Markup*> expected;
    clickables->clickables.clear();
    for (const Case& c : cases) {
        const float angle = c.degrees * kPi / 180.0f;
        // The minus sign on the cosine turns angle 0 toward the camera, which is at smaller z.
        // Angle 0 gives (0, 0, 40), 90 gives (10, 0, 50) and 180 gives (0, 0, 60).
        const Vec3<float> place = centre + Vec3<float>(std::sin(angle), 0.0f, -std::cos(angle)) * 10.0f;
        auto marker = markerAt(place);
        auto city = ZUtils::make<ClickableDouble>(place, 0.1f);
        // Sharing the node is what links marker and place. The marker itself knows nothing of the
        // body.
        city->node = marker->node;
        if (c.onTheBody)
            city->spaceBody = Ptr<HV::Clickable>(body.get());
        clickables->clickables.push_back(Ptr<HV::Clickable>(city.get()));
        chosen->members.push_back(Ptr<HV::Markup>(marker.get()));
        if (c.shown)
            expected.push_back(marker.get());
    }
    // The clickables are mapped by their nodes when the navigator is set up.
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(navigator.get()), kSuccess);
    // SetUp has already loaded this navigator once, before these clickables existed. Loading
    // again, ahead of the frame, makes it map the new ones.
    ASSERT_EQ(stored->onLoaded(), kSuccess);
    implOf(navigator.get())->setBubbles({Ptr<HV::Bubble>(chosen.get())});
    frame();
    EXPECT_EQ(markups->marked, expected);
    // Members were added in the order of the rows, so one index serves both. A single frame has
    // run, so a hidden marker at exactly 0 was put out at once.
    for (size_t i = 0; i < std::size(cases); ++i) {
        Ptr<HV::Markup> member = chosen->members[i];
        EXPECT_EQ(member->getFade(), cases[i].shown ? 1.0f : 0.0f) << cases[i].name;
    }
}

// A target that asks for ray tracking gets one ray per frame, from the camera transform's position
// to the target's own position.
TEST_P(LoadedNavigator, RayTrackingTargetGetsTheRayFromTheCamera)
{
    navigator->setEnabled(true);
    auto target = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 40.0f), 1.0f);
    target->rayTracking = true;
    // Moved off the origin so that the ray's start can be told from a zero default, and is seen to
    // follow the camera transform.
    cameraTransform->position = Vec3<float>(0.0f, 0.0f, 10.0f);
    implOf(navigator.get())->setTarget(target.get());
    frame();
    ASSERT_EQ(target->tracked.size(), 1u);
    EXPECT_EQ(target->tracked[0].start().xyz(), Vec3<float>(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(target->tracked[0].end().xyz(), Vec3<float>(0.0f, 0.0f, 40.0f));
}

// Every LoadedNavigator test runs twice, once with the XML codec and once with the binary one,
// with a fresh SetUp each time.
INSTANTIATE_TEST_SUITE_P(Codecs, LoadedNavigator, testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

// A scene database written in one session and opened in the next: the navigator named
// "Navigator" comes back with its scene objects, is set up by its loading, and sets
// the camera's clip distances once enabled.
TEST_F(NavigatorNodeTest, LoadedFromASceneDatabaseSetsTheClipDistances)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("scene.z2");
    {
        // The inner block is the first session. Its database and all objects made from it are
        // released at the closing brace, before the file is opened again.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<HV::Navigator> navigator;
        Ptr<ZScene::Zone> zone;
        Ptr<ZScene::Camera> camera;
        Ptr<HV::ControllableTransform> transform;
        Ptr<HV::ClickableManager> manager;
        // Only the navigator gets a name. The other objects are stored without one and come back
        // through the navigator's references to them.
        ASSERT_EQ(
            database->createObject(0, "Navigator", HV::CNavigator::kCLSID, HV::Navigator::kIID, navigator.putVoid()),
            kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
                  kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, ZScene::CCamera::kCLSID, ZScene::Camera::kIID, camera.putVoid()),
                  kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, kStoredCameraTransformClass, HV::ControllableTransform::kIID,
                                         transform.putVoid()),
                  kSuccess);
        ASSERT_EQ(
            database->createObject(0, nullptr, kStoredClickablesClass, HV::ClickableManager::kIID, manager.putVoid()),
            kSuccess);
        // Three different values that are not defaults, so a lost or swapped coordinate would be
        // noticed after loading.
        static_cast<CameraTransformDouble*>(transform.get())->position = Vec3<float>(1.0f, 2.0f, 3.0f);
        // These stored distances serve twice: they show that loading alone does not touch the
        // clips, and that the first enabled update replaces them.
        camera->setFrontClip(1.0f);
        camera->setBackClip(2.0f);
        navigator->setZone(zone.get());
        navigator->setCamera(camera.get());
        navigator->setCameraTransform(transform.get());
        navigator->setClickableManager(manager.get());
        ASSERT_EQ(database->flush(), kSuccess);
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        // The manager's reference would otherwise keep this navigator alive beyond its session.
        planets->setNavigator(nullptr);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), kSuccess);
    Ptr<HV::Navigator> navigator;
    ASSERT_EQ(names->getObject("Navigator", HV::Navigator::kIID, navigator.putVoid()), kSuccess);
    ASSERT_TRUE(navigator);
    // Unlike in the fixture's SetUp, no test code calls onLoaded here. Fetching the object by name
    // has to bring the setup about.
    EXPECT_TRUE(navigator->isSceneSetUp());
    Ptr<ZScene::Camera> camera;
    Ptr<HV::ControllableTransform> transform;
    Ptr<ZScene::Zone> zone;
    navigator->getCamera(camera.put());
    navigator->getCameraTransform(transform.put());
    navigator->getZone(zone.put());
    ASSERT_TRUE(camera && transform && zone);
    EXPECT_EQ(static_cast<CameraTransformDouble*>(transform.get())->position, Vec3<float>(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->getFrontClip(), 1.0f);

    navigator->setEnabled(true);
    auto context = ZUtils::make<ZSceneTest::StepContext>(0.02f);
    ZScene::UpdateState state;
    navigator->update(context.get(), state, 0);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 1200.0f) << "open space, no target";
    EXPECT_FLOAT_EQ(camera->getBackClip(), 10.0f);
}

// Each database handed to the navigator gives it its first object; on loading, the
// references that fail to load (here: the database of one is gone) are left out and
// the others keep their order.
TEST_F(NavigatorNodeTest, DatabaseReferencesThatFailToLoadAreLeftOut)
{
    ZTest::TempFolder folder;
    const uint32_t numbers[] = {1, 2, 3};
    const std::string scene = "file://" + folder.file("scene.z2");
    // Filled while the databases are written and kept outside the block, because the ids are
    // compared after reopening.
    std::vector<ZUtils::UUID> databaseIds;
    {
        ZStore::CDatabase database(scene.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<HV::Navigator> navigator;
        ASSERT_EQ(
            database->createObject(0, "Navigator", HV::CNavigator::kCLSID, HV::Navigator::kIID, navigator.putVoid()),
            kSuccess);
        // The count of 3 checked further down also proves that this null added no entry.
        EXPECT_EQ(navigator->addDatabaseReference(nullptr), kSuccess) << "ignored";
        // Holds the element databases open until the scene has been flushed. They close with the
        // block, before one of the files is removed.
        std::vector<ZStore::CDatabase> elements;
        for (uint32_t number : numbers) {
            const std::string uri = "file://" + folder.file(("element" + std::to_string(number) + ".z2").c_str());
            elements.emplace_back(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(elements.back());
            Ptr<ZIO::Persistent> element;
            ASSERT_EQ(elements.back()->createObject(0, nullptr, kStoredElementClass, ZIO::Persistent::kIID,
                                                    element.putVoid()),
                      kSuccess);
            // The element must be in its file before the reference is of use to the second
            // session.
            ASSERT_EQ(elements.back()->flush(), kSuccess);
            databaseIds.emplace_back();
            elements.back()->getDatabaseId(&databaseIds.back());
            ASSERT_EQ(navigator->addDatabaseReference(elements.back().get()), kSuccess);
        }
        ASSERT_EQ(implOf(navigator.get())->databaseReferenceCount(), 3u);
        ASSERT_EQ(database->flush(), kSuccess);
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        planets->setNavigator(nullptr);
    }
    // Deletes the middle one of the three, so that both a kept reference before the gap and one
    // after it are put to the test.
    ASSERT_EQ(remove(folder.file("element2.z2").c_str()), 0);
    ZStore::CDatabase database(scene.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), kSuccess);
    Ptr<HV::Navigator> navigator;
    ASSERT_EQ(names->getObject("Navigator", HV::Navigator::kIID, navigator.putVoid()), kSuccess);
    HV::NavigatorImpl* loaded = implOf(navigator.get());
    ASSERT_EQ(loaded->databaseReferenceCount(), 2u);
    // The kept objects are those of the first and the third database.
    for (uint32_t i = 0; i < 2; ++i) {
        Ptr<ZStore::Storable> element;
        // A reference gives the object, not the database, so the object is asked for its home
        // database to learn where it came from.
        ASSERT_EQ(element.query(loaded->databaseReference(i)), kSuccess);
        Ptr<ZStore::Database> home;
        ASSERT_EQ(element->getDatabase(home.put()), kSuccess);
        ASSERT_TRUE(home);
        ZUtils::UUID id{};
        home->getDatabaseId(&id);
        // After the second is dropped, index 0 still means the first database, and index 1 now
        // means the third.
        EXPECT_EQ(id, databaseIds[i == 0 ? 0 : 2]) << i;
    }
}

// Menu commands and account notifications become events of the navigator's machine;
// leaving exploration for the attract show or the benchmark fades to black first.
TEST_F(NavigatorNodeTest, CommandsAndAccountNotificationsPostEvents)
{
    struct Case {
        const char* name;
        uint32_t startIn;
        bool notification; // else a command
        uint32_t code;
        // For commands that fade first, state and event differ: the machine is in the fading state
        // while the event already names where it is heading, such as attract. For notifications
        // that change the state, the two agree.
        uint32_t expectedState;
        uint32_t expectedEvent; // 0: nothing posted
    };
    // An unknown command still returns success but posts nothing. A notification that would lead
    // to the state the machine is already in posts nothing either, as the rows for loading and
    // idle show.
    const Case cases[] = {
        {"run benchmark", HV::kStateInteractive, false, HV::kCommandRunBenchmark, HV::kStateFading,
         HV::kEventBenchmark},
        {"attract mode", HV::kStateInteractive, false, HV::kCommandAttractMode, HV::kStateFading, HV::kStateAttract},
        {"next shot", HV::kStateInteractive, false, HV::kCommandNextShot, HV::kStateFading, HV::kStateAttract},
        {"previous shot", HV::kStateInteractive, false, HV::kCommandPreviousShot, HV::kStateFading, HV::kStateAttract},
        {"unknown command", HV::kStateInteractive, false, 0x10000FF, HV::kStateInteractive, 0},
        {"signed out: back to loading", HV::kStateInteractive, true, 2, HV::kStateLoading, HV::kStateLoading},
        {"signed out while loading", HV::kStateLoading, true, 2, HV::kStateLoading, 0},
        {"account state 0: idle", HV::kStateAttract, true, 0, HV::kStateIdle, HV::kStateIdle},
        {"account state 1: idle", HV::kStateLoading, true, 1, HV::kStateIdle, HV::kStateIdle},
        {"account state 1 while idle", HV::kStateIdle, true, 1, HV::kStateIdle, 0},
        {"account state 3", HV::kStateAttract, true, 3, HV::kStateAttract, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each row keeps the last event of one row from being taken for that of
        // the next.
        Ptr<HV::Navigator> navigator = makeNavigator();
        HV::NavigatorImpl* machine = implOf(navigator.get());
        machine->setState(c.startIn);
        // The update lets the machine settle in its starting state before the input arrives. The
        // cast picks the state machine's update, as the node has one of its own with other
        // parameters.
        static_cast<HV::StateMachine*>(machine)->update(nullptr, 0.0f);
        if (c.notification)
            machine->securityChanged(c.code, 0);
        else
            EXPECT_EQ(navigator->handleCommand(c.code), kSuccess);
        // No update runs between the input and this check, so the change of state has to happen
        // within the call itself.
        EXPECT_EQ(machine->getCurrentState(), c.expectedState);
        EXPECT_EQ(machine->getLastEvent(), c.expectedEvent);
    }
}

// Once the account is settled (signed in or offline) the Earth's and Mars's near
// bumpers, planet shapes, get their clearances; other account states leave them.
TEST_F(NavigatorNodeTest, ASettledAccountSetsTheNearBumperClearancesOfEarthAndMars)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("bodies.z2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    std::vector<Ptr<HV::PlanetShape>> bumpers;
    // Nothing ties these objects to the navigators made below. Their names in the open database
    // are what tells Earth from Mars, and the list order puts Earth at index 0.
    for (const char* name : {"EarthClickable", "MarsClickable"}) {
        Ptr<HV::Clickable> clickable;
        Ptr<HV::PlanetShape> bumper;
        ASSERT_EQ(database->createObject(0, name, HV::CClickable::kCLSID, HV::Clickable::kIID, clickable.putVoid()),
                  kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetShapeClass, HV::PlanetShape::kIID, bumper.putVoid()),
                  kSuccess);
        ASSERT_EQ(clickable->setNearBumper(bumper.get()), kSuccess);
        bumper->setOffset(1.0f);
        bumpers.push_back(bumper);
    }
    const struct {
        uint32_t type;
        float earth;
        float mars;
    } cases[] = {{HV::AccountConnecting, 1.0f, 1.0f},
                 {HV::AccountLoading, 1.0f, 1.0f},
                 {HV::AccountSignedIn, 27954.0f, 500.0f},
                 {HV::AccountOffline, 27954.0f, 500.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The bumpers are shared by all rows. Without the reset, the clearances of the signed-in
        // row would still be there in the offline row and hide a missing update.
        for (const auto& bumper : bumpers)
            bumper->setOffset(1.0f);
        Ptr<HV::Navigator> navigator = makeNavigator();
        implOf(navigator.get())->securityChanged(c.type, 0);
        EXPECT_EQ(bumpers[0]->getOffset(), c.earth);
        EXPECT_EQ(bumpers[1]->getOffset(), c.mars);
    }
}

// Only a flight between two places on the same body turns over it, with arc 0 and speed 0.3. Any
// other flight in the rows moves with arc 400 and speed 300.
TEST_F(NavigatorNodeTest, FlightPathsDependOnTheBodiesLeftAndReached)
{
    auto earth = ZUtils::make<ClickableDouble>(Vec3<float>(0, 0, 0), 1.0f);
    auto mars = ZUtils::make<ClickableDouble>(Vec3<float>(0, 0, 0), 1.0f);
    // Makes a new place on the given body at each call, so the row for the same body flies between
    // two different places that share only the body.
    const auto on = [](HV::Clickable* body) {
        auto place = ZUtils::make<ClickableDouble>(Vec3<float>(0, 0, 0), 1.0f);
        place->spaceBody = body;
        return place;
    };
    struct Case {
        const char* name;
        // An empty start means no target was set before. When the destination is the body itself,
        // it has no body of its own to match, so the flight counts as a long one even from a place
        // on it.
        Ptr<ClickableDouble> from, to;
        const char* arc;
        const char* speed;
        const char* path;
    };
    const Case cases[] = {
        {"no target yet", nullptr, on(earth.get()), "arc 400", "speed 300", "moving"},
        {"to a body", on(earth.get()), earth, "arc 400", "speed 300", "moving"},
        {"between bodies", on(earth.get()), on(mars.get()), "arc 400", "speed 300", "moving"},
        {"over the same body", on(earth.get()), on(earth.get()), "arc 0", "speed 0.3", "turning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::Navigator> navigator = makeNavigator();
        implOf(navigator.get())->setTarget(c.from.get());
        // Cleared after the starting target is set, so that only what goToTarget does is compared.
        transitionLog().clear();
        EXPECT_EQ(navigator->goToTarget(c.to.get()), kSuccess);
        // The whole log must match in content and order: the target first, then arc, speed, kind
        // of path and time scale. A step added or moved in goToTarget makes this fail.
        EXPECT_EQ(transitionLog(),
                  (std::vector<std::string>{targetEntry(c.to.get()), c.arc, c.speed, c.path, "time scale 1"}));
    }
}

} // namespace
