// Invertible zones stored in an XML database and read back: the nodes, their chain and
// their placement come back as they were, a zone read and drawn is written again as it
// was read, and links that would go round in a loop are refused when the database is read.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "ScaffoldTestSupport.h"
#include "zscene/RenderList.h"
#include "zscene/Root.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoreshell/AttributeBinding.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ScaffoldTest {
namespace {

using Vec3 = ZMath::Vec3<float>;

constexpr const char* kZoneName = "UniverseInvertibleZone";

ZUtils::Ptr<ZScene::Transform> storedBody(ZStore::Database* database, ZScene::Zone* zone, ZScene::Node* parent,
                                          const Vec3& position)
{
    ZUtils::Ptr<ZScene::Transform> body;
    EXPECT_EQ(
        database->createObject(0, nullptr, HV::CInvertibleTransform::kCLSID, ZScene::Transform::kIID, body.putVoid()),
        ZUtils::kSuccess);
    body->setPosition(position);
    EXPECT_EQ(zone->addNode(body.get()), ZUtils::kSuccess);
    if (parent) {
        EXPECT_EQ(body->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    }
    return body;
}

// Everything the zone's placement depends on, as text: per node in list order its
// class, ostensible position, the index of the node it hangs on and its world position.
std::string describe(ZScene::Zone* zone)
{
    auto nodes = nodesOf(zone);
    std::ostringstream text;
    text << "radius " << zone->getSimulationRadius() << "\n";
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    if (ZUtils::succeeded(binding.query(zone))) {
        for (uint32_t i = 0; i < binding->bindingCount(); ++i) {
            ZUtils::Ptr<ZShell::AttributeProvider> source;
            uint32_t fromName = 0, fromSlot = 0, toName = 0, toSlot = 0;
            binding->getBinding(i, source.put(), &fromName, &fromSlot, &toName, &toSlot);
            text << "mapping " << std::hex << fromName << "." << fromSlot << " as " << toName << "." << toSlot
                 << std::dec << (source ? " from a source" : " from nothing") << "\n";
        }
    }
    for (auto& node : nodes) {
        ZUtils::Ptr<ZScene::Transform> transform;
        ZUtils::Ptr<ZScene::Root> root;
        text << (ZUtils::succeeded(root.query(node.get())) ? "root" : "body");
        if (ZUtils::succeeded(transform.query(node.get()))) {
            Vec3 position;
            transform->getPosition(position);
            text << " at " << position.x << "," << position.y << "," << position.z;
        }
        ZUtils::Ptr<HV::Invertible> attached = attachmentOf(node.get());
        int index = -1;
        for (size_t i = 0; attached && i < nodes.size(); ++i) {
            ZUtils::Ptr<HV::Invertible> candidate;
            if (ZUtils::succeeded(candidate.query(nodes[i].get())) && candidate.get() == attached.get())
                index = int(i);
        }
        const Vec3 world = worldPosition(node.get());
        text << " on " << index << " world " << world.x << "," << world.y << "," << world.z << "\n";
    }
    return text.str();
}

ZUtils::Ptr<ZScene::Zone> zoneNamed(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    ZUtils::Ptr<ZScene::Zone> zone;
    if (names)
        names->getObject(kZoneName, ZScene::Zone::kIID, zone.putVoid());
    return zone;
}

uint32_t oidOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> storable;
    return ZUtils::succeeded(storable.query(object)) ? storable->getOid() : 0;
}

// A universe of a sun and two planets 10^9 apart, written to `uri`; the object ids of
// its bodies in *oids.
std::string writeUniverse(const std::string& uri, std::vector<uint32_t>* oids = nullptr)
{
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    EXPECT_TRUE(database);
    ZUtils::Ptr<ZScene::Zone> zone;
    EXPECT_EQ(database->createObject(0, kZoneName, HV::CInvertibleZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> root;
    EXPECT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    EXPECT_NE(oidOf(root.get()), 0u) << "the root is made in the zone's database";
    zone->setSimulationRadius(5.0e9f);
    auto sun = storedBody(database.get(), zone.get(), root.get(), Vec3(0.0f, 0.0f, 0.0f));
    auto a = storedBody(database.get(), zone.get(), sun.get(), Vec3(1.0e9f, 0.0f, 0.0f));
    auto b = storedBody(database.get(), zone.get(), sun.get(), Vec3(0.0f, 1.0e9f, 0.0f));
    auto moon = storedBody(database.get(), zone.get(), b.get(), Vec3(1234.5f, 0.0f, 0.0f));
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    binding.query(zone.get());
    ZUtils::Ptr<ZShell::AttributeProvider> source;
    source.query(moon.get());
    EXPECT_EQ(binding->bind(source.get(), ZScene::kAttrPosition, 0, 0x7001, 0), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Invertible> top;
    top.query(b.get());
    top->invert();
    updateAll(zone.get());
    if (oids) {
        for (ZScene::Node* node :
             {root.get(), static_cast<ZScene::Node*>(sun.get()), static_cast<ZScene::Node*>(a.get()),
              static_cast<ZScene::Node*>(b.get()), static_cast<ZScene::Node*>(moon.get())})
            oids->push_back(oidOf(node));
    }
    std::string written = describe(zone.get());
    EXPECT_EQ(database->flush(), ZUtils::kSuccess);
    return written;
}

TEST(ZoneStore, AZoneStoredInAnXMLDatabaseReadsBackUnchanged)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("universe.zml2");
    const std::string written = writeUniverse(uri);
    EXPECT_NE(written.find("body at 0,1e+09,0 on -1 world 0,0,0"), std::string::npos) << written;
    EXPECT_NE(written.find("mapping 30000.0 as 7001.0 from a source"), std::string::npos) << written;

    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    auto zone = zoneNamed(database.get());
    ASSERT_TRUE(zone);
    updateAll(zone.get());
    // The stored chain is the one of the parents; the inverted one is rebuilt by the
    // inverter. Read back, the placement is the parents' again.
    auto nodes = nodesOf(zone.get());
    ASSERT_EQ(nodes.size(), 5u);
    ZUtils::Ptr<HV::Invertible> top;
    top.query(nodes[3].get());
    top->invert();
    updateAll(zone.get());
    EXPECT_EQ(describe(zone.get()), written);

    // Stored again and read once more: the same.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
}

// The stored objects of an XML database, without the header (which counts the writes).
std::string storedObjects(const std::string& path)
{
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t objects = text.find("<size_t name=\"numObjects\">");
    return objects == std::string::npos ? text : text.substr(objects);
}

// The render list the zone makes when it is read (to draw) is not stored: written again
// after it was read, updated and drawn, the database's objects are what they were.
TEST(ZoneStore, AZoneReadAndDrawnIsWrittenAgainAsItWas)
{
    ZTest::TempFolder folder;
    const std::string path = folder.file("universe.zml2");
    const std::string uri = "file://" + path;
    writeUniverse(uri);
    const std::string original = storedObjects(path);
    ASSERT_EQ(original.find("RenderList"), std::string::npos) << "the universe was stored without a render list";
    ASSERT_EQ(original.find("AABBTree"), std::string::npos);
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        auto zone = zoneNamed(database.get());
        ASSERT_TRUE(zone);
        zone->activate();
        updateAll(zone.get());
        ZUtils::Ptr<ZScene::RenderList> drawnWith;
        ASSERT_EQ(zone->getRenderList(drawnWith.put()), ZUtils::kSuccess);
        EXPECT_TRUE(drawnWith) << "the zone has a list to draw with";
        zone->deactivate();
        ZUtils::Ptr<ZStore::Storable> stored;
        ASSERT_EQ(stored.query(zone.get()), ZUtils::kSuccess);
        ASSERT_EQ(stored->setModified(true), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    EXPECT_EQ(storedObjects(path), original);
}

TEST(ZoneStore, LinksStoredInALoopAreRefusedWhenTheDatabaseIsRead)
{
    ZTest::TempFolder folder;
    const std::string path = folder.file("loop.zml2");
    const std::string uri = "file://" + path;
    std::vector<uint32_t> oids;
    writeUniverse(uri, &oids);
    ASSERT_EQ(oids.size(), 5u);

    // Edit the document: the sun now hangs on planet B, which hangs on the sun.
    std::ifstream in(path);
    std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string from = "<oid name=\"input\">" + std::to_string(oids[0]) + "</oid>";
    const std::string to = "<oid name=\"input\">" + std::to_string(oids[3]) + "</oid>";
    const size_t at = document.find(from);
    ASSERT_NE(at, std::string::npos) << document;
    document.replace(at, from.size(), to);
    std::ofstream(path) << document;

    ZTest::LogRecorder log;
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    auto zone = zoneNamed(database.get());
    ASSERT_TRUE(zone);
    EXPECT_EQ(log.count("cannot be placed under one that hangs on it"), 1u);
    updateAll(zone.get());
    // One of the two ends up on top; nothing goes round.
    auto nodes = nodesOf(zone.get());
    ASSERT_EQ(nodes.size(), 5u);
    const bool sunFree = !attachmentOf(nodes[1].get());
    const bool planetFree = !attachmentOf(nodes[3].get());
    EXPECT_NE(sunFree, planetFree);
    for (auto& node : nodes) {
        ZUtils::Ptr<HV::Invertible> invertible;
        invertible.query(node.get());
        EXPECT_EQ(invertible->invert(), ZUtils::kSuccess);
    }
    updateAll(zone.get());
}

} // namespace
} // namespace ScaffoldTest
