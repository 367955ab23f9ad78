// What the editor plug-ins may count on from either host's views and factories: the
// intersection query lists a ray's hits from the innermost node out to the target, at
// the point hit, and refuses a target that answers no rays; the screen manager gives a
// screen whose viewport list bounds its indices and whose listeners come and go once;
// a class description's object and action factories make nothing while no database
// is open.
#include <gtest/gtest.h>

#include "zscene/Intersection.h"
#include "zscene/Region.h"
#include "zscene/Zone.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScreens.h"
#include "zutils/Implement.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

TEST(HostContract, TheIntersectionQueryListsTheHitsFromTheInnermostNodeOutToTheTarget)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Region> box(ZScene::CRegion::kCLSID);
    ZUtils::Ptr<ZStudio::IntersectionQuery> query(ZStudio::kIntersectionQueryClass);
    ASSERT_TRUE(zone && box && query);
    // One unit to each side of the origin: a ray along the x axis from x = -5 enters at x = -1,
    // and one at y = 3 misses the top at y = 1.
    box->setBox(ZMath::Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_EQ(zone->addNode(box.get()), ZUtils::kSuccess);
    // A zone answers rays with the nodes it has placed: it is shown and updates the box.
    zone->activate();
    zone->updateNode(box.get());

    ZUtils::Ptr<ZStudio::HitList> hits;
    ASSERT_EQ(query->intersect(zone.get(), ZMath::Rayf(Vec3(-5.0f, 0.0f, 0.0f), Vec3(5.0f, 0.0f, 0.0f)),
                               ZScene::kNearestHit, hits.put()),
              ZUtils::kSuccess);
    // Fatal when it fails, because the reads below rely on both entries: the box at 0 and the zone
    // at 1.
    ASSERT_EQ(hits->getCount(), 2u);
    ZUtils::Ptr<ZUtils::Unknown> inner, outer, beyond;
    Vec3 point, outerPoint;
    ASSERT_EQ(hits->getHit(0, inner.put(), &point), ZUtils::kSuccess);
    ASSERT_EQ(hits->getHit(1, outer.put(), &outerPoint), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Region> innerBox;
    ZUtils::Ptr<ZScene::Zone> outerZone;
    // The hits come back as plain Unknown pointers, so each is queried for its own interface
    // before the addresses are compared.
    EXPECT_TRUE(ZUtils::succeeded(innerBox.query(inner.get())) && innerBox.get() == box.get());
    EXPECT_TRUE(ZUtils::succeeded(outerZone.query(outer.get())) && outerZone.get() == zone.get());
    EXPECT_NEAR(point.x, -1.0f, 0.01f);
    // The zone is listed with the point where the box was struck, not with one of its own.
    EXPECT_NEAR(outerPoint.x, -1.0f, 0.01f);
    // With two hits, index 2 is the first past the end: the result is negative and no node is
    // handed out.
    EXPECT_LT(hits->getHit(2, beyond.put(), &point), 0);
    EXPECT_FALSE(beyond);

    hits = nullptr;
    // A miss is no error: the query succeeds and gives an empty list.
    ASSERT_EQ(query->intersect(zone.get(), ZMath::Rayf(Vec3(-5.0f, 3.0f, 0.0f), Vec3(5.0f, 3.0f, 0.0f)),
                               ZScene::kNearestHit, hits.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(hits->getCount(), 0u) << "the ray passes above the box";

    // Emptied first so that the null check below speaks of this call and not of the list from the
    // query before.
    hits = nullptr;
    // The query object itself serves as the target: it is not null, so the refusal comes from its
    // kind.
    EXPECT_EQ(query->intersect(query.get(), ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)), 0, hits.put()),
              ZUtils::kInvalidData);
    EXPECT_FALSE(hits);
    // Undoes the setup in reverse order, the box leaving only after the zone is deactivated.
    zone->deactivate();
    zone->removeNode(box.get());
}

// Does nothing when told of an update; the test needs only its identity, to add and remove it.
class Listener final : public ZUtils::Implement<ZStudio::ScreenListener> {
public:
    ZUtils::Result screenUpdated(bool) override { return ZUtils::kSuccess; }
};

TEST(HostContract, TheScreenBoundsItsViewportListAndTakesEachListenerOnce)
{
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    ZUtils::Ptr<ZStudio::Screen> screen;
    ZUtils::Ptr<ZStudio::ViewportList> viewports;
    // The order matters: each step uses the pointer the step before has filled, and && stops at
    // the first that is missing.
    ASSERT_TRUE(screens && ZUtils::succeeded(screens->getCurrentScreen(screen.put())) && screen &&
                ZUtils::succeeded(screen->getViewports(viewports.put())) && viewports);
    // The number is read, not assumed, as hosts may differ. It is also the first index out of
    // range, even when the list is empty and it is 0.
    const uint32_t count = viewports->getCount();
    ZUtils::Ptr<ZStudio::Viewport> none;
    EXPECT_LT(viewports->getViewport(count, none.put()), 0);
    EXPECT_FALSE(none);
    EXPECT_GE(viewports->getActiveIndex(), -1);
    // The cast keeps the comparison signed; as an unsigned number, -1 would be huge and fail. With
    // no viewports only -1 passes both checks.
    EXPECT_LT(viewports->getActiveIndex(), static_cast<int32_t>(count));

    ZUtils::Ptr<Listener> listener = ZUtils::make<Listener>();
    // True adds and false removes. The four calls build on each other: the second add fails
    // because the first holds, and the second removal because the listener has already gone.
    EXPECT_EQ(screen->setListener(listener.get(), true), ZUtils::kSuccess);
    EXPECT_EQ(screen->setListener(listener.get(), true), ZUtils::kFailure);
    EXPECT_EQ(screen->setListener(listener.get(), false), ZUtils::kSuccess);
    EXPECT_EQ(screen->setListener(listener.get(), false), ZUtils::kFailure);
    EXPECT_EQ(screen->setListener(nullptr, true), ZUtils::kFailure);

    ZUtils::Ptr<ZStudio::DockItem> item;
    EXPECT_EQ(screens->findDockItem("no such pane", item.put()), ZUtils::kFailure);
    EXPECT_FALSE(item);
}

// The base class with nothing but the class id set, which is done in the constructor so that the
// description knows its class before createObject is called.
class ZoneDesc final : public ZStudio::ClassDescBase {
public:
    ZoneDesc() { setClassId(ZScene::CZone::kCLSID); }
};

TEST(HostContract, AClassDescriptionsFactoriesMakeNothingWhileNoDatabaseIsOpen)
{
    ZUtils::Ptr<ZoneDesc> description = ZUtils::make<ZoneDesc>();
    ZUtils::Ptr<ZScene::Zone> source(ZScene::CZone::kCLSID);
    ASSERT_TRUE(description && source);
    struct Case {
        const char* name;
        ZUtils::Unknown* source;
        ZUtils::UUID kind;
    };
    // The source decides the kind of factory: an object to copy gives the object factory, null
    // gives the action factory.
    const Case cases[] = {{"a copy of an object", source.get(), ZStudio::DescObjectFactory::kIID},
                          {"a new object of the class", nullptr, ZStudio::DescActionFactory::kIID}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ZUtils::Ptr<ZUtils::Unknown> made;
        // This succeeds even without a database, since what it makes is a factory and not yet an
        // object; the failure comes only at createEntry below.
        ASSERT_EQ(description->createObject(test.source, made.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZUtils::Unknown> kind;
        EXPECT_TRUE(ZUtils::succeeded(made->queryInterface(test.kind, kind.putVoid())));
        ZUtils::Ptr<ZStudio::EntryFactory> factory;
        ASSERT_TRUE(ZUtils::succeeded(factory.query(made.get())));
        ZUtils::Ptr<ZStudio::Entry> entry;
        EXPECT_EQ(factory->createEntry(entry.put()), ZUtils::kFailure);
        EXPECT_FALSE(entry);
    }
}

} // namespace
