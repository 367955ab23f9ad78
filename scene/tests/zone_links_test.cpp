// A zone's links between its nodes and beyond it: the nodes that read a node, inputs
// moved to another source, attributes of its nodes bound as its own, nodes whose
// overlaps reach the outer container, and copies that keep their links inside the copy.
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"
#include "ZoneTestNodes.h"
#include "zattributes/TypedAttributes.h"
#include "zio/XMLCodec.h"
#include "ziotest/DamagedCount.h"
#include "zscene/CloneContext.h"
#include "zscene/Transform.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoreshell/AttributeBinding.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Identity.h"

namespace {

using ZUtils::identityOf;
using ZMath::Vec3;
using ZoneTest::Ball;
using SceneTest::collected;
using ZoneTest::cube;

// Attribute id the tests give a bound attribute on the zone; it differs from the id the attribute
// has on its node.
constexpr uint32_t kLamp = 0x7001;
// What looking up or unbinding a name and slot without a binding returns.
constexpr ZUtils::Result kNoSuchEntry = ZUtils::resultCode(0x80040201);

ZUtils::Ptr<ZScene::Transform> transformAt(float x)
{
    auto transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    transform->setPosition(Vec3<float>(x, 0.0f, 0.0f));
    return transform;
}

// A node without a world matrix gives -1e9, far from the positions used here, so a comparison
// fails with a telling number instead of a null access. Otherwise the value is the last computed
// one: asking for it does not update the node.
float worldX(ZScene::Node* node)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(node);
    ZUtils::Ptr<ZShell::Attribute> world;
    if (!provider || ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put())))
        return -1e9f;
    return world->getMatrix4f()->position().x;
}

// root <- t[0] <- t[1] <- t[2], root <- t[3]
struct Chain : ::testing::Test {
    // Node i sits at x = i + 1 relative to its source, so the world x values are 1, 3 and 6 for
    // t[0] to t[2], and 4 for t[3], which hangs from the root. The nodes are added last to first,
    // so the zone meets each reader in the chain before its source and cannot rely on the order of
    // adding.
    void SetUp() override
    {
        zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
        ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
        for (int i = 0; i < 4; ++i)
            t.push_back(transformAt(float(i + 1)));
        link(0, root.get());
        link(1, t[0].get());
        link(2, t[1].get());
        link(3, root.get());
        for (int i = 3; i >= 0; --i)
            ASSERT_EQ(zone->addNode(t[size_t(i)].get()), ZUtils::kSuccess);
    }
    // A failed assertion in here returns from link() alone; the caller goes on with the failure
    // recorded.
    void link(int i, ZScene::Node* source)
    {
        ASSERT_EQ(t[size_t(i)]->setInput(ZScene::kAttrWorldMatrix, 0, source, ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
    }

    ZUtils::Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<ZScene::Node> root;
    std::vector<ZUtils::Ptr<ZScene::Transform>> t;
    ZoneTest::Frames frames;
};

TEST_F(Chain, FindsEveryNodeThatReadsANode)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    ASSERT_EQ(zone->findDependentNodes(t[0].get(), found.put()), ZUtils::kSuccess);
    // The answer takes in indirect readers: t[1] reads t[0], and t[2] reads t[1]. The expected
    // order puts the nearer reader first.
    EXPECT_EQ(collected(found.get()), (std::vector<ZUtils::Unknown*>{identityOf(t[1].get()), identityOf(t[2].get())}));
    ASSERT_EQ(zone->findDependentNodes(root.get(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(collected(found.get()).size(), 4u);
    ASSERT_EQ(zone->findDependentNodes(t[2].get(), found.put()), ZUtils::kSuccess);
    EXPECT_TRUE(collected(found.get()).empty());
    auto stranger = transformAt(0);
    ZTest::LogRecorder quiet;
    // A node outside the zone gets its own result, unlike t[2], which is in the zone and merely
    // has no readers.
    EXPECT_EQ(zone->findDependentNodes(stranger.get(), found.put()), ZScene::kNotAChild);
}

// A node whose input moves is updated after its new source, in the same update that
// updates the source; a node that others read makes the zone rebuild its order.
TEST_F(Chain, FindsANodeAddedSinceTheLastDependencyBuild)
{
    // Taking a node out builds the links; a node added afterwards reads t[2].
    ASSERT_EQ(zone->removeNode(t[3].get()), ZUtils::kSuccess);
    auto late = transformAt(9);
    ASSERT_EQ(late->setInput(ZScene::kAttrWorldMatrix, 0, t[2].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    // The links built by the removal do not know this node, so the next query has to take it in;
    // an outdated table would answer with an empty list.
    ASSERT_EQ(zone->addNode(late.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    ASSERT_EQ(zone->findDependentNodes(t[2].get(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(collected(found.get()), (std::vector<ZUtils::Unknown*>{identityOf(late.get())}));
    zone->removeNode(late.get());
}

TEST_F(Chain, AMovedInputIsUpdatedAfterItsNewSource)
{
    zone->activate();
    frames.run(zone.get());
    EXPECT_EQ(worldX(t[3].get()), 4.0f);
    link(3, t[2].get());
    frames.run(zone.get());
    // 1 + 2 + 3 + 4 = 10: t[3] now hangs below t[2] instead of the root.
    EXPECT_EQ(worldX(t[3].get()), 1.0f + 2.0f + 3.0f + 4.0f);
    // This is where the order shows: were t[3] updated before t[2], it would keep the old sum 10
    // instead of reaching 10 + 2 + 3 + 4 = 19.
    t[0]->setPosition(Vec3<float>(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(frames.run(zone.get()), 4u) << "t0 and the three that read it";
    EXPECT_EQ(worldX(t[3].get()), 10.0f + 2.0f + 3.0f + 4.0f);

    // t0 (read by t1) now reads t3: the order is rebuilt, t0 goes after t3.
    link(3, root.get());
    // t[3] went back to the root first. With t[3] still reading t[2], this link would close the
    // ring t0, t3, t2, t1.
    link(0, t[3].get());
    frames.run(zone.get());
    // t[3] is at 4 below the root and t[0] adds its 10; t[1] and t[2] follow with 2 and 3, so t[2]
    // ends at 19.
    EXPECT_EQ(worldX(t[0].get()), 14.0f);
    EXPECT_EQ(worldX(t[2].get()), 14.0f + 2.0f + 3.0f);
    zone->deactivate();
}

TEST(ZoneBindings, OffersTheBoundAttributesOfItsNodesAsItsOwn)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto first = transformAt(1), second = transformAt(2);
    zone->addNode(first.get());
    zone->addNode(second.get());
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    ASSERT_EQ(binding.query(zone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::AttributeProvider> firstProvider, secondProvider;
    firstProvider.query(first.get());
    secondProvider.query(second.get());
    // The first three arguments name the source attribute, the last two the id and slot the zone
    // offers it under.
    ASSERT_EQ(binding->bind(firstProvider.get(), ZScene::kAttrPosition, 0, kLamp, 3), ZUtils::kSuccess);

    ZUtils::Ptr<ZShell::Attribute> lamp;
    ASSERT_EQ(binding->getAttribute(kLamp, 3, lamp.put()), ZUtils::kSuccess);
    // The mapped attribute answers with the zone's id and slot, not with the position id and slot
    // 0 of its source.
    EXPECT_EQ(lamp->getId(), kLamp);
    EXPECT_EQ(lamp->getSlot(), 3u);
    ASSERT_EQ(lamp->setVec3f(Vec3<float>(7, 0, 0)), ZUtils::kSuccess);
    Vec3<float> position;
    first->getPosition(position);
    EXPECT_EQ(position.x, 7.0f) << "writes reach the bound node";
    ZUtils::Ptr<ZShell::Attribute> again;
    binding->getAttribute(kLamp, 3, again.put());
    EXPECT_EQ(again.get(), lamp.get()) << "one mapped attribute while it lives";
    EXPECT_EQ(binding->getAttribute(kLamp, 4, again.put()), kNoSuchEntry);

    // Binding the same name and slot again keeps one binding, over the second source.
    ASSERT_EQ(binding->bind(secondProvider.get(), ZScene::kAttrPosition, 0, kLamp, 3), ZUtils::kSuccess);
    // The second bind replaces the first. The new lookup gives 2, the x of second, and not the 7
    // written to first, although lamp from the old binding is still held.
    EXPECT_EQ(binding->bindingCount(), 1u);
    ZUtils::Ptr<ZShell::Attribute> rebound;
    ASSERT_EQ(binding->getAttribute(kLamp, 3, rebound.put()), ZUtils::kSuccess);
    Vec3<float> read;
    rebound->getVec3f(read);
    EXPECT_EQ(read.x, 2.0f);
    ZUtils::Ptr<ZShell::AttributeProvider> source;
    uint32_t fromName = 0, fromSlot = 9, toName = 0, toSlot = 0;
    ASSERT_EQ(binding->getBinding(0, source.put(), &fromName, &fromSlot, &toName, &toSlot), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), secondProvider.get());
    EXPECT_EQ(fromName, ZScene::kAttrPosition);
    EXPECT_EQ(toSlot, 3u);
    EXPECT_EQ(binding->getBinding(1, source.put(), &fromName, &fromSlot, &toName, &toSlot), ZUtils::kFailure);

    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(binding->getAttributes(all.put()), ZUtils::kSuccess);
    EXPECT_EQ(collected(all.get()).size(), 2u) << "the radius and the bound attribute";

    ZTest::LogRecorder quiet;
    ASSERT_EQ(binding->unbind(kLamp, 3), ZUtils::kSuccess);
    // A second unbind finds nothing, which shows that the first one removed the whole binding and
    // did not bring back the earlier source.
    EXPECT_EQ(binding->unbind(kLamp, 3), kNoSuchEntry);
    EXPECT_EQ(binding->getAttribute(kLamp, 3, again.put()), kNoSuchEntry);
    lamp = nullptr;
    rebound = nullptr;
}

// What a zone stores changes with each binding: a name bound again to another source is
// as much a change of the stored zone as a new binding or an unbinding.
TEST(ZoneBindings, EveryChangeOfTheBindingsMarksTheStoredZoneModified)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZScene::Zone> zone;
    // The zone is created in the database because the test watches the modified mark of a stored
    // object.
    ASSERT_EQ(database->createObject(0, "zone", ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(zone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    ASSERT_EQ(binding.query(zone.get()), ZUtils::kSuccess);
    auto first = transformAt(1), second = transformAt(2);
    ZUtils::Ptr<ZShell::AttributeProvider> firstProvider, secondProvider;
    firstProvider.query(first.get());
    secondProvider.query(second.get());

    // The order is part of the test: the second entry binds the name the first one bound, and the
    // third needs a binding to remove.
    const std::function<ZUtils::Result()> changes[] = {
        [&] { return binding->bind(firstProvider.get(), ZScene::kAttrPosition, 0, kLamp, 0); },
        [&] { return binding->bind(secondProvider.get(), ZScene::kAttrPosition, 0, kLamp, 0); },
        [&] { return binding->unbind(kLamp, 0); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Flushing clears the mark, so each step has to set it anew and cannot pass on the mark of
        // the step before.
        database->flush();
        ASSERT_FALSE(stored->isModified()) << i;
        ASSERT_EQ(changes[i](), ZUtils::kSuccess) << i;
        EXPECT_TRUE(stored->isModified()) << "change " << i;
    }
}

// A change of a node that feeds a binding reaches the outer container at once, each
// time; other changes are reported once per frame.
TEST(ZoneBindings, AChangeOfABoundNodeIsReportedAtOnce)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto outer = ZUtils::make<ZoneTest::Outer>();
    zone->setContainer(outer.get());
    auto bound = transformAt(1), plain = transformAt(2);
    zone->addNode(bound.get());
    zone->addNode(plain.get());
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    binding.query(zone.get());
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(bound.get());
    binding->bind(provider.get(), ZScene::kAttrPosition, 0, kLamp, 0);
    ZoneTest::Frames frames;
    // The first frame uses up what adding and binding left to report; the log is cleared after it
    // so that the entries below start from a settled zone.
    frames.run(zone.get());
    outer->log.clear();

    plain->setPosition(Vec3<float>(5, 0, 0));
    plain->setPosition(Vec3<float>(6, 0, 0));
    EXPECT_EQ(outer->log, (std::vector<std::string>{"changed 0"})) << "once per frame";
    // The zone has already reported in this frame, and the bound node still gets an entry of its
    // own, "changed 1" rather than "changed 0".
    bound->setPosition(Vec3<float>(5, 0, 0));
    EXPECT_EQ(outer->log, (std::vector<std::string>{"changed 0", "changed 1"}));
    // No frame ran since the moves, so the zone is still invalid and passes the request outwards.
    zone->updateNode(plain.get());
    EXPECT_EQ(outer->log.back(), "update node") << "an invalid zone is updated through its container";
    // outer is declared after zone and its pointer is released first, so the zone is detached from
    // it while both exist.
    zone->setContainer(nullptr);
}

TEST(ZoneListeners, NodesOnThePropagateListAreRegisteredWithTheOuterContainerWhileActive)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto outer = ZUtils::make<ZoneTest::Outer>();
    zone->setContainer(outer.get());
    auto a = ZUtils::make<Ball>("a", cube(0, 0, 0, 1), nullptr);
    auto b = ZUtils::make<Ball>("b", cube(0, 0, 0, 1), nullptr);
    auto stranger = ZUtils::make<Ball>("stranger", cube(0, 0, 0, 1), nullptr);
    for (Ball* ball : {a.get(), b.get()}) {
        zone->addNode(ball);
        // The outer container sees a node by its Overlappable pointer, whose address can differ
        // from that of the Ball, so the names are filed under the cast pointer.
        outer->names.emplace_back(static_cast<ZScene::Overlappable*>(ball), ball->name);
    }
    ASSERT_EQ(zone->addListener(a.get()), ZUtils::kSuccess);
    {
        ZTest::LogRecorder quiet;
        // Already listed, not in the zone, and in the zone but not listed are the three refused
        // cases; the last two share one result.
        EXPECT_EQ(zone->addListener(a.get()), ZUtils::resultCode(0x80000003));
        EXPECT_EQ(zone->addListener(stranger.get()), ZScene::kNotAChild);
        EXPECT_EQ(zone->removeListener(b.get()), ZScene::kNotAChild);
    }
    outer->log.clear();
    // a was listed while the zone was inactive and is registered by the activation; b is listed
    // while it is active and is registered at once. Hence "listen a" before "listen b".
    zone->activate();
    ASSERT_EQ(zone->addListener(b.get()), ZUtils::kSuccess);
    EXPECT_EQ(outer->log, (std::vector<std::string>{"listen a", "listen b"}));
    outer->log.clear();
    ASSERT_EQ(zone->removeNode(b.get()), ZUtils::kSuccess);
    // Leaving the zone is enough to be withdrawn, with no removeListener() call. Just the first
    // entry is checked, so further entries from the removal do not matter.
    EXPECT_EQ(outer->log.front(), "forget b");
    zone->deactivate();
    EXPECT_EQ(outer->log.back(), "forget a");
    outer->log.clear();
    // Taken off while the zone is inactive, a is not registered by the next activation.
    ASSERT_EQ(zone->removeListener(a.get()), ZUtils::kSuccess);
    zone->activate();
    EXPECT_EQ(outer->log, std::vector<std::string>{});
    zone->deactivate();
    zone->setContainer(nullptr);
}

// A node that leaves the zone leaves its propagate list too, with or without an outer
// container.
TEST(ZoneListeners, ANodeThatLeavesTheZoneLeavesThePropagateList)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto a = ZUtils::make<Ball>("a", cube(0, 0, 0, 1), nullptr);
    ASSERT_EQ(zone->addNode(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addListener(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->removeNode(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(a.get()), ZUtils::kSuccess);
    // A leftover entry would make this call return the already listed result, as a repeated
    // addListener() does in the test above.
    EXPECT_EQ(zone->addListener(a.get()), ZUtils::kSuccess);
}

// Bindings and the propagate list come back from a ".z2" file pointing at the zone's
// own nodes.
TEST(ZoneDatabase, BindingsAndListenersComeBackFromAFileDatabase)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("links.z2");
    {
        // The inner scope ends the writing side: database is declared first and so is released
        // after the pointers to the objects made from it, and the file is opened again below.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZScene::Zone> zone, inner;
        ZUtils::Ptr<ZScene::Transform> lamp;
        ASSERT_EQ(database->createObject(0, "zone", ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "inner", ZScene::CZone::kCLSID, ZScene::Zone::kIID, inner.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(
            database->createObject(0, "lamp", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, lamp.putVoid()),
            ZUtils::kSuccess);
        lamp->setPosition(Vec3<float>(3, 0, 0));
        ASSERT_EQ(zone->addNode(lamp.get()), ZUtils::kSuccess);
        ASSERT_EQ(zone->addNode(inner.get()), ZUtils::kSuccess);
        ASSERT_EQ(zone->addListener(inner.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZShell::AttributeBinding> binding;
        binding.query(zone.get());
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        provider.query(lamp.get());
        ASSERT_EQ(binding->bind(provider.get(), ZScene::kAttrPosition, 0, kLamp, 0), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> zone, inner;
    ZUtils::Ptr<ZScene::Transform> lamp;
    ASSERT_EQ(names->getObject("zone", ZScene::Zone::kIID, zone.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("inner", ZScene::Zone::kIID, inner.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("lamp", ZScene::Transform::kIID, lamp.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    binding.query(zone.get());
    ASSERT_EQ(binding->bindingCount(), 1u);
    ZUtils::Ptr<ZShell::Attribute> bound;
    ASSERT_EQ(binding->getAttribute(kLamp, 0, bound.put()), ZUtils::kSuccess);
    Vec3<float> position;
    bound->getVec3f(position);
    // The 3 was stored on lamp, so reading it through the zone shows that the binding points at
    // the lamp read from the file.
    EXPECT_EQ(position.x, 3.0f);
    ZTest::LogRecorder quiet;
    // The propagate list is checked by a repeated addition: it is refused because inner came back
    // on the list.
    EXPECT_EQ(zone->addListener(inner.get()), ZUtils::resultCode(0x80000003)) << "still listed";
}

// Stored counts of the bindings and of the propagate list are bounded before use.
TEST(ZoneStoredCounts, HostileBindingAndListenerCountsAreRefused)
{
    for (const char* group : {"mappings", "propagate"}) {
        auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
        zone->addNode(transformAt(1).get());
        ZUtils::Ptr<ZIO::Persistent> persistent;
        persistent.query(zone.get());
        std::string written;
        ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
        SCOPED_TRACE(group);
        ZIOTest::expectCountOutOfRangeRefused(written, group);
    }
}

TEST(ZoneClone, CopiesKeepTheirLinksInsideTheCopy)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    auto parent = transformAt(1), child = transformAt(2);
    auto inner = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto outside = transformAt(100);
    ASSERT_EQ(parent->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // The child is added ahead of the parent it reads, so copying has to cope with a source that
    // comes later in the node list.
    zone->addNode(child.get());
    zone->addNode(parent.get());
    zone->addNode(inner.get());
    zone->addListener(inner.get());
    zone->setSimulationRadius(40.0f);
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    binding.query(zone.get());
    ZUtils::Ptr<ZShell::AttributeProvider> childProvider, outsideProvider;
    childProvider.query(child.get());
    outsideProvider.query(outside.get());
    binding->bind(childProvider.get(), ZScene::kAttrPosition, 0, kLamp, 0);
    // outside was not added to the zone: it is the case of a source that has no copy.
    binding->bind(outsideProvider.get(), ZScene::kAttrPosition, 0, kLamp, 1);
    // An attribute whose value is an object. It refers to parent, so the copy's attribute must end
    // up referring to the copied parent.
    zone->addKeyedEntry(
        ZUtils::make<ZShell::UnkAttribute>(0x7100, 0, static_cast<ZScene::Node*>(parent.get()), false, nullptr).get());

    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    ASSERT_EQ(cloneable.query(zone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(cloneable->clone(context.get(), made.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> copy;
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getSimulationRadius(), 40.0f);

    // The context maps an original to its copy. The pointer returned is a bare one, good for
    // comparing and querying while something else holds the object.
    auto copyOf = [&](ZUtils::Unknown* source) {
        ZUtils::Ptr<ZUtils::Unknown> mapped;
        EXPECT_EQ(context->getClone(source, mapped.put()), ZUtils::kSuccess);
        return identityOf(mapped.get());
    };
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    copy->getNodes(nodes.put());
    std::vector<ZUtils::Unknown*> copied = collected(nodes.get());
    // The root, child, parent and inner; the transform outside is not copied.
    ASSERT_EQ(copied.size(), 4u);
    ZUtils::Ptr<ZScene::Node> copyRoot;
    copy->getRoot(copyRoot.put());
    EXPECT_EQ(copied[0], identityOf(copyRoot.get()));
    // The copied zone has a root of its own, and the context maps the old root to it; without that
    // the copied parent would go on reading the original zone's root.
    EXPECT_EQ(copyOf(root.get()), identityOf(copyRoot.get()));
    ZUtils::Unknown* childCopy = copyOf(child.get());
    ZUtils::Unknown* parentCopy = copyOf(parent.get());
    EXPECT_NE(childCopy, identityOf(child.get()));

    // The copied child reads the copied parent, which reads the copy's root.
    ZUtils::Ptr<ZScene::Node> childNode, source;
    childNode.query(childCopy);
    uint32_t id = 0, slot = 0;
    ASSERT_EQ(childNode->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot), ZUtils::kSuccess);
    EXPECT_EQ(identityOf(source.get()), parentCopy);
    copy->activate();
    ZoneTest::Frames frames;
    frames.run(copy.get());
    // The copied parent at 1 and child at 2 add up to 3 below the copy's root.
    EXPECT_EQ(worldX(childNode.get()), 3.0f);

    ZUtils::Ptr<ZShell::AttributeBinding> copiedBinding;
    copiedBinding.query(copy.get());
    ASSERT_EQ(copiedBinding->bindingCount(), 2u);
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    uint32_t fromName = 0, fromSlot = 0, toName = 0, toSlot = 0;
    copiedBinding->getBinding(0, provider.put(), &fromName, &fromSlot, &toName, &toSlot);
    EXPECT_EQ(identityOf(provider.get()), childCopy) << "a copied source is followed";
    copiedBinding->getBinding(1, provider.put(), &fromName, &fromSlot, &toName, &toSlot);
    EXPECT_EQ(identityOf(provider.get()), identityOf(outside.get())) << "a source outside the copy stays";

    ZUtils::Ptr<ZShell::Attribute> keyed;
    ZUtils::Ptr<ZShell::AttributeProvider> copyAttributes;
    copyAttributes.query(copy.get());
    ASSERT_EQ(copyAttributes->getAttribute(0x7100, 0, keyed.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> target;
    keyed->getUnknown(ZUtils::Unknown::kIID, target.putVoid());
    EXPECT_EQ(identityOf(target.get()), parentCopy) << "an object reference follows the copy";

    ZTest::LogRecorder quiet;
    ZUtils::Ptr<ZScene::Node> innerCopy;
    innerCopy.query(copyOf(inner.get()));
    EXPECT_EQ(copy->addListener(innerCopy.get()), ZUtils::resultCode(0x80000003)) << "the propagate list follows";
    copy->deactivate();
}

} // namespace

namespace {

// Outside the frame a node is updated at once, after the queued nodes it reads; a node
// that asked for nothing is not updated.
TEST_F(Chain, AnUpdateOutsideTheFrameRunsTheQueuedSourcesFirst)
{
    zone->activate();
    frames.run(zone.get());
    t[0]->setPosition(Vec3<float>(10.0f, 0.0f, 0.0f));
    zone->updateNode(t[2].get());
    // An update of t[2] alone would give the old 1 + 2 + 3 = 6; 15 needs t[0] and t[1] brought up
    // to date first.
    EXPECT_EQ(worldX(t[2].get()), 10.0f + 2.0f + 3.0f);
    // t[0], t[1] and t[2] are updated once more by the frame: the forced update does not cancel
    // their requests.
    EXPECT_EQ(frames.run(zone.get()), 3u) << "the frame still serves the request";

    t[3]->setPosition(Vec3<float>(8.0f, 0.0f, 0.0f));
    // t[3] is waiting with its move to 8, but t[1] does not read it, so this call leaves it at 4
    // until it is asked for itself.
    zone->updateNode(t[1].get());
    EXPECT_EQ(worldX(t[3].get()), 4.0f) << "not read by t1";
    zone->updateNode(t[3].get());
    EXPECT_EQ(worldX(t[3].get()), 8.0f);
    zone->deactivate();

    auto stranger = transformAt(0);
    ZTest::LogRecorder log;
    // For a node outside the zone the refusal is read from the log.
    zone->updateNode(stranger.get());
    EXPECT_EQ(log.count("Node doesn't have a valid context, forceUpdate failed"), 1u);
}

// A zone asked for its box before any update updates its nodes first.
TEST(ZoneBox, IsTheUnionOfItsNodesAfterAForcedUpdate)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto a = ZUtils::make<Ball>("a", cube(0, 0, 0, 1), nullptr);
    // This cube spans (5, -2, 1) to (6, -1, 2) and the other (0, 0, 0) to (1, 1, 1), so the union
    // runs from (0, -2, 0) to (6, 1, 2).
    auto b = ZUtils::make<Ball>("b", cube(5, -2, 1, 1), nullptr);
    zone->addNode(a.get());
    zone->addNode(b.get());
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // No frame has run, so without the forced update there would be no node boxes to join.
    ASSERT_EQ(zone->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_EQ(box.min.x, 0.0f);
    EXPECT_EQ(box.min.y, -2.0f);
    EXPECT_EQ(box.max.x, 6.0f);
    EXPECT_EQ(box.max.z, 2.0f);
    EXPECT_TRUE(matrix == ZMath::Matrix4f::identity);
}

} // namespace

namespace {

// A stored node list claiming a million nodes with two behind it: the list ends at the
// first node that fails to read, with one warning, not a million.
TEST(ZoneStoredNodes, ADamagedNodeCountEndsTheListAtTheFirstFailure)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    zone->addNode(transformAt(1.0f).get());
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(zone.get());
    std::string written;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    const std::string one = "<uint32 name=\"size\">2</uint32>"; // the root and the transform
    // The count is looked for from "<nodes>" on, so an equal count earlier in the text is not hit.
    // If the group is missing, the inner find gives npos, the outer one finds nothing and the
    // assertion stops the test.
    const size_t at = written.find(one, written.find("<nodes>"));
    ASSERT_NE(at, std::string::npos) << written;
    written.replace(at, one.size(), "<uint32 name=\"size\">1000000</uint32>");
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::readBack(written, ZIO::CXMLCodec::kCLSID);
    EXPECT_EQ(log.count("A node has failed to be read and got discarded"), 1u);
}

// A stored node that cannot be made is dropped with one warning; the others stay.
TEST(ZoneStoredNodes, ANodeThatFailsToReadIsDroppedAndTheOthersKept)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    for (int i = 1; i <= 3; ++i)
        zone->addNode(transformAt(float(i)).get());
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(zone.get());
    std::string written;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    const std::string transformClass = "ba4d5c76-c929-4db8-bb92-2566dae2cb12";
    // The second occurrence belongs to the transform at x = 2. If the id is not found at all, npos
    // + 1 wraps to 0, the second search fails as well and the assertion below catches it.
    size_t second = written.find(transformClass, written.find(transformClass) + 1);
    ASSERT_NE(second, std::string::npos);
    written.replace(second, transformClass.size(), "0badc1a5-0000-4000-8000-000000000000");
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::readBack(written, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(log.count("A node has failed to be read and got discarded"), 1u);
    ZUtils::Ptr<ZScene::Zone> copy;
    copy.query(read.get());
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    copy->getNodes(nodes.put());
    std::vector<ZUtils::Unknown*> kept = collected(nodes.get());
    ASSERT_EQ(kept.size(), 3u) << "the root and two transforms";
    ZUtils::Ptr<ZScene::Transform> last;
    // The three kept are the root and the transforms at 1 and 3, so index 2 is the last transform,
    // moved up by one place.
    ASSERT_EQ(last.query(kept[2]), ZUtils::kSuccess);
    Vec3<float> position;
    last->getPosition(position);
    EXPECT_EQ(position.x, 3.0f);
}

// The outer container hears of a new radius, not of the same one again; a zone without
// nodes can be invalidated.
TEST(ZoneRadius, ANewRadiusIsReportedAndTheSameOneIsNot)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto outer = ZUtils::make<ZoneTest::Outer>();
    zone->setContainer(outer.get());
    zone->invalidate();
    // Nothing is reported for this value on a new zone, so it is the radius the zone starts with;
    // invalidating the empty zone before it left no entry either.
    ASSERT_EQ(zone->setSimulationRadius(3.4028235e38f), ZUtils::kSuccess);
    EXPECT_TRUE(outer->log.empty());
    ASSERT_EQ(zone->setSimulationRadius(12.0f), ZUtils::kSuccess);
    EXPECT_EQ(outer->log, std::vector<std::string>{"changed 0"});
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(zone.get());
    ZUtils::Ptr<ZShell::Attribute> radius;
    ASSERT_EQ(provider->getAttribute(ZScene::kAttrSimulationRadius, 0, radius.put()), ZUtils::kSuccess);
    EXPECT_EQ(radius->getFloat(), 12.0f);
    zone->setContainer(nullptr);
}

} // namespace
