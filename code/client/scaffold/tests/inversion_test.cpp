// Invertible chains turned around by the scene inverter: a universe whose bodies lie
// 10^9 units apart keeps the body next to the camera at the world origin, with every
// relative position kept to single precision against a double-precision reckoning.
#include <float.h>
#include <gtest/gtest.h>
#include <math.h>

#include <array>

#include "ScaffoldTestSupport.h"
#include "scaffold/Invertible.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Root.h"
#include "zscenehelp/UContext.h"
#include "zscenerenderables/Camera.h"
#include "zscenetest/TestNodes.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ScaffoldTest {
namespace {

using Vec3 = ZMath::Vec3<float>;

// Holds the expected positions. Near 10^9 neighbouring floats lie 64 apart, while doubles there
// are about 10^-7 apart, so sums made in double can judge the single-precision results.
struct DVec3 {
    double x, y, z;
};

// Each coordinate within a few single-precision steps of the expected value's size.
void expectNear(const Vec3& actual, const DVec3& expected, const char* what)
{
    // The largest coordinate sets one tolerance for all three: about 477 for a size of 10^9. The
    // floor of 1.0 keeps it from shrinking to zero when a position at the origin is expected.
    const double size = std::max({fabs(expected.x), fabs(expected.y), fabs(expected.z), 1.0});
    const double tolerance = 4.0 * FLT_EPSILON * size;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Updates this one node outside a zone's order, so callers update a source before whatever reads
// it.
void update(ZScene::Node* node)
{
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    ZScene::UpdateState state;
    node->update(context.get(), state, 0);
}

void tick()
{
    // No listener is handed over: this object reaches the broadcaster the inverter is already
    // registered with. The ASSERT below leaves only this helper, not the test that called it.
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(ticks);
    ticks->tick(0.02f);
}

// The inverter is one per process: each test leaves it without list and camera.
struct InverterLease {
    HV::CSimpleSceneInverter inverter;
    // The lease is the first local of its scope and so is destroyed last, after the test's own
    // references to bodies and cameras. It also runs when an ASSERT ends the test early, including
    // the one on the inverter itself, hence the null check.
    ~InverterLease()
    {
        if (!inverter)
            return;
        ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
        while (true) {
            ZUtils::Ptr<ZScene::Node> first;
            if (ZUtils::failed(inverter->getInput(HV::kAttrInvertible, 0, first.put(), nullptr, nullptr)) || !first)
                break;
            inverter->removeInvertible(first.get());
        }
        inverter->setCamera(nullptr);
    }
};

// A camera placed by an ordinary transform at `position` (updated by the caller).
struct PlacedCamera {
    ZScene::CTransform place;
    ZUtils::Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    explicit PlacedCamera(const Vec3& position)
    {
        place->setPosition(position);
        // No zone updates this transform, so its world matrix has to be brought up to date here,
        // before a tick measures the distance from the camera that reads it.
        update(place.get());
        camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    }
};

// Builds the same universe twice, as a chain of bodies in single precision and as plain sums in
// double. After the camera moves beside a body and a tick has turned the chain, each world
// position must equal the difference of two double sums.
TEST(Universe, TheCameraNextToABodyReRootsTheChainThereKeepingEveryRelativePosition)
{
    InverterLease lease;
    ASSERT_TRUE(lease.inverter);
    auto zone = makeZone();
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);

    // A sun with two planets 10^9 units apart, each with a moon close by.
    struct Body {
        const char* name;
        int parent; // index into the table, -1: the zone's root
        DVec3 offset;
    };
    // Parents stand before their children, because the loop below looks up bodies[parent] and
    // reckoned[parent] while it is still filling both.
    const std::array<Body, 5> table{{
        {"sun", -1, {0.0, 0.0, 0.0}},
        {"planet A", 0, {1.0e9, 0.0, 0.0}},
        {"moon A", 1, {3.5e5, 1250.25, 0.0}},
        {"planet B", 0, {1.0e9, 1.0e9, 2.0e8}},
        {"moon B", 3, {1234.5, -20.75, 3.125}},
    }};
    std::vector<ZUtils::Ptr<ZScene::Transform>> bodies;
    std::vector<DVec3> reckoned; // world positions with the sun at the origin, in double
    for (const Body& body : table) {
        ZScene::Node* parent = body.parent < 0 ? root.get() : bodies[size_t(body.parent)].get();
        // Each offset in the table is exactly representable as a float, so these casts lose
        // nothing; rounding enters only where positions are added up.
        bodies.push_back(
            makeBody(zone.get(), parent, Vec3(float(body.offset.x), float(body.offset.y), float(body.offset.z))));
        DVec3 above = body.parent < 0 ? DVec3{0, 0, 0} : reckoned[size_t(body.parent)];
        // For moon B this gives (1000001234.5, 999999979.25, 200000003.125), planet B's position
        // plus the moon's offset.
        reckoned.push_back(DVec3{above.x + body.offset.x, above.y + body.offset.y, above.z + body.offset.z});
    }
    // The zone's root is not listed, so it cannot be chosen as the nearest. It is still turned
    // along with the chain, which the check on the root below relies on.
    for (uint32_t i = 0; i < bodies.size(); ++i)
        ASSERT_EQ(lease.inverter->setInvertible(bodies[i].get(), i), ZUtils::kSuccess);

    // The camera rides on a helper 10 units beside planet B.
    ZScene::CTransform beside;
    beside->setPosition(Vec3(10.0f, 0.0f, 0.0f));
    // The helper and the camera are nodes of the zone so that updateAll places them together with
    // the bodies. Both are taken out again at the end of the test.
    ASSERT_EQ(zone->addTransientNode(beside.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
    ASSERT_TRUE(camera);
    ASSERT_EQ(zone->addTransientNode(camera.get()), ZUtils::kSuccess);
    ASSERT_EQ(camera->setInput(ZScene::kAttrWorldMatrix, 0, beside.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    lease.inverter->setCamera(camera.get());

    // First next to planet A, then next to planet B.
    for (int target : {1, 3}) {
        SCOPED_TRACE(table[size_t(target)].name);
        // Hanging the helper on the target puts the camera 10 units from it. The next nearest body
        // is more than 1200 units off in either round, so rounding at 10^9 cannot change which one
        // is nearest.
        ASSERT_EQ(
            beside->setInput(ZScene::kAttrWorldMatrix, 0, bodies[size_t(target)].get(), ZScene::kAttrWorldMatrix, 0),
            ZUtils::kSuccess);
        // The first update carries the camera to its new place, the tick measures from there and
        // turns the chain, and the second update works out the world matrices along the turned
        // chain. Without the last one the positions read below would still be those from before
        // the turn.
        updateAll(zone.get());
        tick();
        updateAll(zone.get());

        EXPECT_TRUE(lease.inverter->isCurrent(bodies[size_t(target)].get()));
        const Vec3 top = worldPosition(bodies[size_t(target)].get());
        // Compared exactly: the top of the chain hangs on nothing and lies at the origin itself,
        // so no sum is involved that could round.
        EXPECT_EQ(top.x, 0.0f);
        EXPECT_EQ(top.y, 0.0f);
        EXPECT_EQ(top.z, 0.0f);
        const DVec3 origin = reckoned[size_t(target)];
        for (size_t i = 0; i < bodies.size(); ++i) {
            // The subtraction is done in double, before anything is compared with a float. With
            // planet B on top the sun is expected at (-10^9, -10^9, -2 * 10^8) and moon B at its
            // bare offset.
            const DVec3 expected{reckoned[i].x - origin.x, reckoned[i].y - origin.y, reckoned[i].z - origin.z};
            expectNear(worldPosition(bodies[i].get()), expected, table[i].name);
        }
        expectNear(worldPosition(root.get()), DVec3{-origin.x, -origin.y, -origin.z}, "root");
    }
    // Near the top the placement is exact: the moon sits where its offset says, which
    // at 10^9 units from the origin single precision could not hold.
    const Vec3 moon = worldPosition(bodies[4].get());
    EXPECT_EQ(moon.x, 1234.5f);
    EXPECT_EQ(moon.y, -20.75f);
    EXPECT_EQ(moon.z, 3.125f);
    // The sum rounds to a multiple of 64, so 1234.5 would come back as 1216.
    EXPECT_NE(1.0e9f + 1234.5f - 1.0e9f, 1234.5f) << "the precision the inversion keeps";

    // The node order follows the turned chain: planet B first, the root after the sun.
    const std::vector<int> order = dependencyOrder(
        zone.get(), {root.get(), bodies[0].get(), bodies[1].get(), bodies[2].get(), bodies[3].get(), bodies[4].get()});
    auto position = [&](int node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    EXPECT_LT(position(4), position(1)) << "planet B before the sun";
    EXPECT_LT(position(1), position(0)) << "the sun before the root";
    EXPECT_LT(position(1), position(2)) << "the sun before planet A";
    EXPECT_LT(position(4), position(5)) << "planet B before its moon";
    // The reader goes before its source. Removing a node takes its dependants along, so taking out
    // the helper first would already remove the camera.
    zone->removeNode(camera.get());
    zone->removeNode(beside.get());
}

// The bodies belong to no zone and hang on nothing, so each is updated singly and stays where it
// was put. In the first case the distances are 190, 90 and 10, so index 2 wins; in the second both
// are 10 and index 0 has to stay chosen.
TEST(Inverter, PicksTheNearestListedInvertibleAndKeepsTheEarlierOneOnATie)
{
    struct Case {
        const char* name;
        std::vector<float> bodies; // x of each body; NaN leaves the slot empty
        float camera;
        int expected;
    };
    const Case cases[] = {
        {"nearest wins", {0.0f, 100.0f, 200.0f}, 190.0f, 2},
        {"a tie keeps the lower index", {-10.0f, 10.0f}, 0.0f, 0},
        {"empty slots are skipped", {NAN, NAN, 50.0f}, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InverterLease lease;
        ASSERT_TRUE(lease.inverter);
        std::vector<ZUtils::Ptr<ZScene::Transform>> bodies;
        for (uint32_t i = 0; i < c.bodies.size(); ++i) {
            // A body is made for an empty slot too, which keeps body index and slot equal. In the
            // last case two such bodies lie right at the camera, nearer than the listed one at 50,
            // and must still not count.
            bodies.push_back(makeBody(nullptr, nullptr, Vec3(isnan(c.bodies[i]) ? 0.0f : c.bodies[i], 0.0f, 0.0f)));
            update(bodies.back().get());
            if (!isnan(c.bodies[i])) {
                ASSERT_EQ(lease.inverter->setInvertible(bodies.back().get(), i), ZUtils::kSuccess);
            }
        }
        PlacedCamera camera(Vec3(c.camera, 0.0f, 0.0f));
        lease.inverter->setCamera(camera.camera.get());
        tick();
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(lease.inverter->isCurrent(bodies[i].get()), int(i) == c.expected) << "body " << i;
    }
}

// Setting index 5 in an empty list makes slots 0 to 4 exist as empty ones, and getInputs names
// them as well: the world matrix first, then six invertible slots.
TEST(Inverter, ListsItsInputsByIndexAndKeepsTheCurrentOneWhenItLeavesTheList)
{
    InverterLease lease;
    ASSERT_TRUE(lease.inverter);
    auto body = makeBody(nullptr, nullptr, Vec3(5.0f, 0.0f, 0.0f));
    update(body.get());
    ASSERT_EQ(lease.inverter->setInvertible(body.get(), 5), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    ASSERT_EQ(lease.inverter->getInputs(inputs.put()), ZUtils::kSuccess);
    std::vector<std::pair<uint32_t, uint32_t>> listed;
    ZUtils::SymbolPlusSlot input{};
    uint32_t fetched = 0;
    // Asks for one input at a time; the walk ends once a call no longer delivers one.
    while (inputs->next(1, &input, &fetched) == ZUtils::kSuccess && fetched == 1)
        listed.emplace_back(input.symbol, input.slot);
    std::vector<std::pair<uint32_t, uint32_t>> expected{{ZScene::kAttrWorldMatrix, 0}};
    for (uint32_t i = 0; i <= 5; ++i)
        expected.emplace_back(HV::kAttrInvertible, i);
    EXPECT_EQ(listed, expected);

    // Without a camera the tick changes nothing and says why.
    {
        ZTest::LogRecorder log;
        tick();
        EXPECT_EQ(log.count("no valid camera"), 1u);
        EXPECT_FALSE(lease.inverter->isCurrent(body.get()));
    }
    PlacedCamera camera(Vec3(0.0f, 0.0f, 0.0f));
    lease.inverter->setCamera(camera.camera.get());
    tick();
    // It is the sole body set here and lies 5 units from the camera. No update is needed in
    // between, as the choice is made within the tick.
    EXPECT_TRUE(lease.inverter->isCurrent(body.get()));
    EXPECT_EQ(lease.inverter->removeInvertible(body.get()), ZUtils::kSuccess);
    // The current invertible is held apart from the list, so a removal does not touch it.
    EXPECT_TRUE(lease.inverter->isCurrent(body.get())) << "leaving the list keeps it current";
    {
        // The second removal finds nothing to remove. The suppression covers just this expected
        // error code and ends with the block.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        EXPECT_EQ(lease.inverter->removeInvertible(body.get()), ZUtils::kFailure);
    }
}

// Writes the inverter to XML and reads it back. The class has one instance per process, so reading
// yields the very object that was written, now with the list from the stored data.
TEST(Inverter, ReadBackItIsTheOneInverterWithItsListAndNoLongerTicked)
{
    InverterLease lease;
    ASSERT_TRUE(lease.inverter);
    std::vector<ZUtils::Ptr<ZScene::Transform>> bodies;
    for (uint32_t i = 0; i < 3; ++i) {
        bodies.push_back(makeBody(nullptr, nullptr, Vec3(10.0f * float(i), 0.0f, 0.0f)));
        ASSERT_EQ(lease.inverter->setInvertible(bodies.back().get(), i), ZUtils::kSuccess);
    }
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(lease.inverter.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.get(), persistent.get()) << "the one instance";
    ZUtils::Ptr<ZScene::Node> third;
    // The node is fetched from the list instead of using bodies[2], since the list may hold
    // another object after reading.
    ASSERT_EQ(lease.inverter->getInput(HV::kAttrInvertible, 2, third.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(third);

    update(third.get());
    EXPECT_EQ(worldPosition(third.get()).x, 20.0f) << "read back with its placement";

    read->onLoaded();
    // The camera sits exactly on the third body, at 10 * 2 = 20, so any tick that reached the
    // inverter would make that body current.
    PlacedCamera camera(Vec3(20.0f, 0.0f, 0.0f));
    lease.inverter->setCamera(camera.camera.get());
    tick();
    EXPECT_FALSE(lease.inverter->isCurrent(third.get())) << "not ticked: the nearest is not chosen";
    // Registered again for the tests that follow in this process.
    ZMessage::CTickBroadcaster ticks;
    // onLoaded took the one shared inverter off the broadcaster, and other tests depend on its
    // ticks. The number passed is SimpleSceneInverterImpl::kTickTag and has to stay equal to it.
    ZUtils::Ptr<ZMessage::TickListener> listener;
    listener.query(lease.inverter.get());
    ticks->addListener(listener.get(), 0x10001C3, 0.0f, 1000, 0);
}

// A chain R <- A <- B of invertible transforms outside any zone, updated in the order
// given.
struct Chain {
    // Each offset is relative to the member above, so the order of the members matters: a needs r
    // and b needs a. In the world r lies at (1, 2, 3), a at (101, 2, 3) and b at (101, 52, -4).
    ZUtils::Ptr<ZScene::Transform> r = makeBody(nullptr, nullptr, Vec3(1.0f, 2.0f, 3.0f));
    ZUtils::Ptr<ZScene::Transform> a = makeBody(nullptr, r.get(), Vec3(100.0f, 0.0f, 0.0f));
    ZUtils::Ptr<ZScene::Transform> b = makeBody(nullptr, a.get(), Vec3(0.0f, 50.0f, -7.0f));
    // Sources have to be named first: r, a, b as built, and b, a, r once b is the top.
    void updateInOrder(std::initializer_list<ZScene::Node*> nodes)
    {
        for (ZScene::Node* node : nodes)
            update(node);
    }
};

TEST(InvertibleTransform, InvertingAndTurningBackKeepsThePlacementOfTheChain)
{
    Chain chain;
    chain.updateInOrder({chain.r.get(), chain.a.get(), chain.b.get()});
    const Vec3 rBefore = worldPosition(chain.r.get());
    const Vec3 bBefore = worldPosition(chain.b.get());
    EXPECT_EQ(bBefore.x, 101.0f);
    EXPECT_EQ(bBefore.y, 52.0f);
    EXPECT_EQ(bBefore.z, -4.0f);

    ZUtils::Ptr<HV::Invertible> b;
    ASSERT_EQ(b.query(chain.b.get()), ZUtils::kSuccess);
    ASSERT_EQ(b->invert(), ZUtils::kSuccess);
    EXPECT_FALSE(attachmentOf(chain.b.get()));
    // The link between a and b now points the other way: a hangs on b, where b hung on a before.
    EXPECT_EQ(attachmentOf(chain.a.get()).get(), b.get());
    chain.updateInOrder({chain.b.get(), chain.a.get(), chain.r.get()});
    const Vec3 bTop = worldPosition(chain.b.get());
    EXPECT_EQ(bTop.x, 0.0f);
    EXPECT_EQ(bTop.y, 0.0f);
    EXPECT_EQ(bTop.z, 0.0f);
    const Vec3 rNow = worldPosition(chain.r.get());
    // r ends at (1 - 101, 2 - 52, 3 + 4) = (-100, -50, 7), the two offsets of the chain negated.
    EXPECT_FLOAT_EQ(rNow.x, rBefore.x - bBefore.x);
    EXPECT_FLOAT_EQ(rNow.y, rBefore.y - bBefore.y);
    EXPECT_FLOAT_EQ(rNow.z, rBefore.z - bBefore.z);
    EXPECT_EQ(b->invert(), ZUtils::kSuccess) << "the top inverts to no effect";
    EXPECT_FALSE(attachmentOf(chain.b.get()));

    ZUtils::Ptr<HV::Invertible> r;
    ASSERT_EQ(r.query(chain.r.get()), ZUtils::kSuccess);
    ASSERT_EQ(r->invert(), ZUtils::kSuccess);
    chain.updateInOrder({chain.r.get(), chain.a.get(), chain.b.get()});
    const Vec3 bAfter = worldPosition(chain.b.get());
    // Being exactly at (101, 52, -4) again means that r, as the top, got back its own placement
    // (1, 2, 3) and was not left at the origin as b was.
    EXPECT_EQ(bAfter.x, bBefore.x);
    EXPECT_EQ(bAfter.y, bBefore.y);
    EXPECT_EQ(bAfter.z, bBefore.z);
    EXPECT_EQ(attachmentOf(chain.b.get()).get(), static_cast<HV::Invertible*>(attachmentOf(chain.b.get()).get()));
    ZUtils::Ptr<HV::Invertible> a;
    a.query(chain.a.get());
    EXPECT_EQ(attachmentOf(chain.b.get()).get(), a.get()) << "every node hangs on its parent again";
}

TEST(InvertibleTransform, RefusesParentsThatWouldCloseALoopAndSourcesThatAreNoInvertibles)
{
    Chain chain;
    ZUtils::Ptr<HV::Invertible> b;
    b.query(chain.b.get());
    {
        ZTest::LogRecorder log;
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        // b hangs on a and a on r, so placing r under b would close a ring that an inversion could
        // follow without end.
        EXPECT_EQ(chain.r->setInput(ZScene::kAttrWorldMatrix, 0, chain.b.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kInvalidData);
        EXPECT_EQ(log.count("cannot be placed under one that hangs on it"), 1u);
    }
    EXPECT_FALSE(attachmentOf(chain.r.get())) << "the loop was not closed";
    ZUtils::Ptr<ZScene::Node> source;
    chain.r->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr);
    EXPECT_FALSE(source);
    // Inverting the chain now ends: nothing goes round.
    EXPECT_EQ(b->invert(), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Invertible> r;
    r.query(chain.r.get());
    EXPECT_EQ(r->invert(), ZUtils::kSuccess);

    auto leaf = ZUtils::make<ZSceneTest::Leaf>("plain", nullptr);
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(chain.a->setInput(ZScene::kAttrWorldMatrix, 0, leaf.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kInvalidData);
    // The source is a proper invertible this time; it is the input id that is refused, hence the
    // different error code.
    EXPECT_EQ(chain.a->setInput(ZScene::kAttrMatrix, 0, chain.r.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    auto group = ZUtils::make<ZSceneTest::Group>();
    EXPECT_EQ(chain.a->setContainer(group.get()), ZUtils::kInvalidData) << "only invertible containers";
}

TEST(InvertibleTransform, ANewPlacementReachesTheLocalMatrixAtTheNextUpdate)
{
    auto body = makeBody(nullptr, nullptr, Vec3(1.0f, 0.0f, 0.0f));
    update(body.get());
    body->setPosition(Vec3(9.0f, 0.0f, 0.0f));
    ZMath::Matrix4f local;
    body->getLocalMatrix(local);
    // setPosition alone leaves the local matrix as the last update made it, so it still reads 1
    // here and 9 only after the next update.
    EXPECT_EQ(local.position().x, 1.0f);
    update(body.get());
    body->getLocalMatrix(local);
    EXPECT_EQ(local.position().x, 9.0f);

    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(body.get());
    ZIO::PersistentInfo info{};
    persistent->getPersistentInfo(&info);
    EXPECT_EQ(info.version, 1u);
    // The null codec shows that the version has to be checked before anything is read or written.
    EXPECT_EQ(persistent->persist(nullptr, 2), ZUtils::kFailure) << "a later version is refused";
}

TEST(InvertibleRoot, ActivationResetsThePlacementAndTheWorldMatrixIsItsOwn)
{
    ZUtils::Ptr<ZScene::Root> root(HV::CInvertibleRoot::kCLSID);
    ASSERT_TRUE(root);
    ZMath::Matrix4f moved = ZMath::Matrix4f::identity;
    moved.setPosition(Vec3(5.0f, 5.0f, 5.0f));
    root->setWorldMatrix(moved);
    // Activation has to discard the (5, 5, 5) set just before; the update then shows the root at
    // the origin.
    root->activate();
    update(root.get());
    const Vec3 position = worldPosition(root.get());
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    // The root reads no other node, so there is no list of inputs to hand out.
    EXPECT_EQ(root->getInputs(inputs.put()), ZUtils::kNotImplemented);
}

} // namespace
} // namespace ScaffoldTest
