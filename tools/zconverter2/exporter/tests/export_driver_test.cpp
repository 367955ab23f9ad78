// The node export driver over small synthetic scenes in a memory database: the transform
// link to the parent's object (a container's root), owners, failed searches and
// creations, requested classes, instances copied with their names, and a walk that
// exports every reachable mapping once.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "zscene/Level.h"
#include "zscene/Placeholder.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "ztest/LogRecorder.h"

namespace {

using ZExportTest::ContainerModule;
using ZExportTest::ExportTest;
using ZExportTest::mapping;
using ZExportTest::TransformModule;

// Builds mappings that share one transform module and one zone module, and keeps the driver's two
// error texts installed for the whole test. These members are made with the fixture, before SetUp
// opens the database.
class ExportDriver : public ExportTest {
protected:
    // A mapping made by `module`, hanging under `parent`.
    static ZUtils::Ptr<ZExportTest::AttributeMapping> madeBy(ZExport::NodeExportModule* module, const char* name,
                                                             ZExport::NodeMapping* parent)
    {
        // Being static, this function cannot reach the fixture's list of the same name. A mapping
        // made with a null parent is tied to nothing, and the test has to see to its clearing.
        auto made = mapping(name);
        made->setExportModule(module);
        if (parent)
            made->addInput(parent);
        return made;
    }

    // A mapping made by the transform module, hanging under `parent`.
    ZUtils::Ptr<ZExportTest::AttributeMapping> node(const char* name, ZExport::NodeMapping* parent)
    {
        return madeBy(transforms.get(), name, parent);
    }

    // A mapping made by the zone module, hanging under `parent`.
    ZUtils::Ptr<ZExportTest::AttributeMapping> zoneMapping(const char* name, ZExport::NodeMapping* parent)
    {
        return madeBy(zones.get(), name, parent);
    }

    // Shared by all mappings from node(), so classesAsked covers the whole test and setting fail
    // affects each of them.
    ZUtils::Ptr<TransformModule> transforms = ZUtils::make<TransformModule>();
    ZUtils::Ptr<ContainerModule> zones = ZUtils::make<ContainerModule>(ZExport::CZoneNodeExporter::kCLSID);
    // The first %s takes the module's description and the second the mapping's name, giving "Test
    // transform module did not create 'lamp'".
    ZExportTest::TestLocalization texts{{{"Exporters::NoNodeInputsError", "No input of the node is exported"},
                                         {"Exporters::ExporterDidNotCreateNode", "%s did not create '%s'"}}};
};

TEST_F(ExportDriver, AChildIsBoundToItsInputsObject)
{
    auto lamp = node("lamp", top.get());
    // The true flag carries the export on to the mappings below. top already has its object, so it
    // is not reported to the context itself.
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);
    ASSERT_TRUE(exported<ZScene::Transform>(lamp.get()));
    EXPECT_EQ(parentOf(lamp.get()).get(), sceneRoot.get());
    EXPECT_EQ(nameOf(exported<ZUtils::Unknown>(lamp.get()).get()), "lamp");
    EXPECT_EQ(context->exported, std::vector<std::string>{"lamp"});
    EXPECT_FALSE(lamp->needsExport());
    ZUtils::Ptr<ZUtils::Unknown> parentObject;
    ASSERT_EQ(ZExport::findExportedInputObject(lamp.get(), parentObject.put()), ZUtils::kSuccess);
    EXPECT_EQ(parentObject.get(), static_cast<ZUtils::Unknown*>(sceneRoot.get()));
}

TEST_F(ExportDriver, ADisabledMappingStopsTheWalkBelowIt)
{
    auto off = node("off", top.get());
    auto below = node("below", off.get());
    off->setExportEnabled(false);
    // kFalse sets a mapping that was skipped apart from one that failed, and the walk from top
    // still ends in kSuccess.
    EXPECT_EQ(off->exportNode(context.get(), database.get(), true), ZUtils::kFalse);
    EXPECT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);
    EXPECT_FALSE(exported<ZUtils::Unknown>(off.get()));
    // below is enabled itself, but its only way to the scene leads through off.
    EXPECT_FALSE(exported<ZUtils::Unknown>(below.get()));
    EXPECT_TRUE(context->exported.empty());
}

TEST_F(ExportDriver, NodesInsideAContainerHangFromItsRoot)
{
    auto hall = zoneMapping("Hall", top.get());
    auto lamp = node("lamp", hall.get());
    auto bulb = node("bulb", lamp.get());
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);

    auto zone = exported<ZScene::Container>(hall.get());
    ASSERT_TRUE(zone);
    EXPECT_EQ(nameOf(zone.get()), "zone/Hall");
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    // The zone itself is bound to the scene root, while a mapping directly under it is bound to
    // the zone's own root node. One level further down the ordinary rule is back: bulb is bound to
    // the object of lamp.
    EXPECT_EQ(parentOf(hall.get()).get(), sceneRoot.get());
    EXPECT_EQ(parentOf(lamp.get()).get(), root.get());
    EXPECT_EQ(parentOf(bulb.get()).get(), exported<ZScene::Node>(lamp.get()).get());
    // Ownership passes down through lamp, so bulb belongs to the zone without hanging directly
    // under its mapping.
    for (auto* inside : {lamp.get(), bulb.get()}) {
        ZUtils::Ptr<ZScene::Container> owner;
        exported<ZScene::Node>(inside)->getContainer(owner.put());
        EXPECT_EQ(owner.get(), zone.get());
    }
    EXPECT_EQ(context->exported, (std::vector<std::string>{"Hall", "lamp", "bulb"}));
}

TEST_F(ExportDriver, AParentOfAnotherContainerIsRefused)
{
    ZUtils::Ptr<ZScene::Container> zone;
    ASSERT_EQ(database->createObject(0, "zone/Other", ZScene::CZone::kCLSID, ZScene::Container::kIID, zone.putVoid()),
              ZUtils::kSuccess);
    auto hall = mapping("Hall");
    hall->setExportedObject(zone.get());
    auto lamp = node("lamp", hall.get());
    // A second zone, set as lamp's container beforehand, conflicts with the one its input stands
    // for. The driver must refuse the link, since a node and its parent have to share an owner.
    ZScene::CZone elsewhere;
    lamp->setParentContainer(elsewhere.get(), false);
    ZTest::LogRecorder log;
    EXPECT_EQ(lamp->exportNode(context.get(), database.get(), false), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot set 'Hall' as parent of 'lamp'. It has a different owner"), 1u);
    // hall was neither hung under top nor put in the fixture's list, so the test clears it itself.
    hall->clear();
}

TEST_F(ExportDriver, ANodeWithoutExportedInputFailsOnce)
{
    // loose has neither an object nor an input, so the search upwards from lamp ends there. It is
    // put in the list because TearDown would not find it through top.
    auto loose = mapping("loose");
    made.emplace_back(loose.get());
    auto lamp = node("lamp", loose.get());
    ZTest::LogRecorder log;
    EXPECT_EQ(lamp->exportNode(context.get(), database.get(), false), ZUtils::kFailure);
    // The search of the dead-end input logs as well.
    EXPECT_EQ(log.count("No input of the node is exported"), 2u);
    EXPECT_FALSE(exported<ZUtils::Unknown>(lamp.get()));
    // The failed attempt is not repeated: the second call reports success and logs nothing,
    // although lamp still has no object. A caller must therefore act on the first result.
    EXPECT_EQ(lamp->exportNode(context.get(), database.get(), false), ZUtils::kSuccess);
    EXPECT_EQ(log.count("No input of the node is exported"), 2u);
    // Over both calls the module was asked only once.
    EXPECT_EQ(transforms->classesAsked.size(), 1u);
}

TEST_F(ExportDriver, AFailedCreationIsLoggedWithTheModulesDescription)
{
    transforms->fail = true;
    auto lamp = node("lamp", top.get());
    ZTest::LogRecorder log;
    // Unlike a disabled mapping, a child that fails makes the export of top fail too.
    EXPECT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kFailure);
    EXPECT_EQ(log.count("Test transform module did not create 'lamp'"), 1u);
}

TEST_F(ExportDriver, ARequestedClassMustAnswerTheModulesInterface)
{
    // Three requests are compared: a class that does not answer the Transform interface, one that
    // does, and an id no class is registered for. Only the second reaches the module; the other
    // two become a null id, and the export succeeds regardless.
    auto dummy = node("dummy", top.get());
    dummy->requestedClass = ZScene::CDummy::kCLSID;
    auto moved = node("moved", top.get());
    moved->requestedClass = ZScene::CTransform::kCLSID;
    auto unknown = node("unknown", top.get());
    unknown->requestedClass = ZUtils::UUID::literal("{5C1D0E2A-0000-4000-8000-00000000ABCD}");
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);
    // The entries follow the order in which the mappings were hung under top, so index 0 is dummy,
    // 1 is moved and 2 is unknown.
    ASSERT_EQ(transforms->classesAsked.size(), 3u);
    EXPECT_TRUE(transforms->classesAsked[0].isNull());
    EXPECT_EQ(transforms->classesAsked[1], ZScene::CTransform::kCLSID);
    EXPECT_TRUE(transforms->classesAsked[2].isNull());
}

TEST_F(ExportDriver, AnInstanceIsACopyNamedWithItsNumber)
{
    auto lamp = node("lamp", top.get());
    auto copy = node("lamp", top.get());
    copy->setInstanceSource(lamp.get());
    auto second = node("lamp", top.get());
    second->setInstanceSource(lamp.get());
    // The last instance is exported first, before its source has been asked for, so the driver has
    // to export lamp on its behalf.
    ASSERT_EQ(second->exportNode(context.get(), database.get(), false), ZUtils::kSuccess);
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);
    auto original = exported<ZScene::Transform>(lamp.get());
    auto first = exported<ZScene::Transform>(copy.get());
    ASSERT_TRUE(original && first);
    EXPECT_NE(original.get(), first.get());
    // The number follows the order in which the instances were set up, not the order of export:
    // second was exported first and still gets 1.
    EXPECT_EQ(nameOf(first.get()), "lampinst:0");
    EXPECT_EQ(nameOf(exported<ZUtils::Unknown>(second.get()).get()), "lampinst:1");
    EXPECT_EQ(parentOf(copy.get()).get(), sceneRoot.get());
    // Only the source came from the module; both instances are copies of its object.
    EXPECT_EQ(transforms->classesAsked.size(), 1u);
    // The context is told the mapping's name, without the number that the stored name carries.
    EXPECT_EQ(context->exported, (std::vector<std::string>{"lamp", "lamp", "lamp"}));
}

TEST_F(ExportDriver, AnInstanceOfAContainerHoldsTheMappingsBelowIt)
{
    auto hall = zoneMapping("Hall", top.get());
    auto lamp = node("lamp", hall.get());
    auto copy = zoneMapping("Hall", top.get());
    copy->setInstanceSource(hall.get());
    // The copy of a zone takes its nodes along (they are its children): the mapping
    // below the instance is handed the copy of the source's lamp, made by no module.
    auto lampOfCopy = node("lamp of the copy", copy.get());
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);

    auto zone = exported<ZScene::Container>(copy.get());
    ASSERT_TRUE(zone);
    EXPECT_NE(zone.get(), exported<ZScene::Container>(hall.get()).get());
    // The number is added to the name inside the category, so the prefix stays as it was:
    // "zone/Hallinst:0".
    EXPECT_EQ(nameOf(zone.get()), "zone/Hallinst:0");
    auto made = exported<ZScene::Node>(lampOfCopy.get());
    // The mapping and the copied lamp have different names, so the two are not matched by name.
    ASSERT_TRUE(made);
    ZUtils::Ptr<ZScene::Container> owner;
    made->getContainer(owner.put());
    // Owner and parent must both lie in the copied zone; a link left pointing into the source
    // would show up here.
    EXPECT_EQ(owner.get(), zone.get());
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    EXPECT_EQ(parentOf(lampOfCopy.get()).get(), root.get());
    EXPECT_NE(made.get(), exported<ZScene::Node>(lamp.get()).get());
    // The one request is for the source's lamp. Zones come from the other module, which does not
    // add to this list.
    EXPECT_EQ(transforms->classesAsked.size(), 1u);
}

TEST_F(ExportDriver, AMappingReachedTwiceIsExportedOnce)
{
    auto left = node("left", top.get());
    auto right = node("right", top.get());
    auto below = node("below", left.get());
    // Gives below two inputs, so it can be reached through left and through right. Coming from
    // left, the driver has to export right before below, and it must not export below again when
    // it gets to right.
    below->addInput(right.get());
    ASSERT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kSuccess);
    // The inputs of a mapping are exported before it.
    EXPECT_EQ(context->exported, (std::vector<std::string>{"left", "right", "below"}));
    // With several inputs, the one added first provides the parent.
    EXPECT_EQ(parentOf(below.get()).get(), exported<ZScene::Node>(left.get()).get());
}

TEST_F(ExportDriver, AttachNeedsAContainerAndAnObject)
{
    auto lamp = node("lamp", top.get());
    // Neither a container nor an object is set at this point; the next check adds the container
    // and shows that it is not enough alone.
    EXPECT_EQ(lamp->attach(), ZUtils::kFailure);
    ZScene::CZone zone;
    lamp->setParentContainer(zone.get(), false);
    EXPECT_EQ(lamp->attach(), ZUtils::kFailure);
    // This mapping has no export module, so no object is made for it. Its container and input are
    // both set, which leaves the object as the one thing missing.
    auto empty = mapping("empty");
    made.emplace_back(empty.get());
    empty->setParentContainer(zone.get(), false);
    empty->addInput(top.get());
    EXPECT_EQ(empty->exportNode(context.get(), database.get(), false), ZUtils::kFailure);
    empty->disableAttach();
    EXPECT_EQ(empty->exportNode(context.get(), database.get(), false), ZUtils::kSuccess);
}

} // namespace
