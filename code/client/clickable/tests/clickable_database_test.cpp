// Clickables kept in a database: the manager found by its name comes back with its
// clickables registered by class, and a clickable read back is marked modified only
// by a change of its dynamic flag.
#include <gtest/gtest.h>

#include <string>

#include "ClickableTestSupport.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"

namespace {

using namespace ClickableTest;

// Three craters on a planet, and the manager that lists them, under their names.
void fill(ZStore::Database* database)
{
    Ptr<HV::ClickableManager> manager =
        ZStore::createStoredObject<HV::ClickableManager>(database, "clickable_manager", HV::CClickableManager::kCLSID);
    Ptr<HV::Sphere> region = ZStore::createStoredObject<HV::Sphere>(database, "region", HV::kSphereClass);
    region->setSphereRadius(1.0f);
    Ptr<HV::Clickable> planet;
    for (const char* name : {"Planet", "Crater A", "Crater B", "Crater C"}) {
        Ptr<ZScene::Transform> node =
            ZStore::createStoredObject<ZScene::Transform>(database, nullptr, ZScene::CTransform::kCLSID);
        Ptr<HV::Clickable> clickable =
            ZStore::createStoredObject<HV::Clickable>(database, name, HV::CClickable::kCLSID);
        clickable->setName(name);
        clickable->setNode(node.get());
        clickable->setRegion(region.get());
        clickable->setClickableClass(symbol(planet ? "crater" : "planet"));
        clickable->setSpaceBody(planet.get());
        manager->addClickable(clickable.get());
        if (!planet)
            planet = clickable;
    }
    // Registering changes nothing stored by itself: the tool that fills it saves it.
    Ptr<ZStore::Storable> stored;
    stored.query(manager.get());
    stored->setModified(true);
}

TEST(ClickableDatabaseTest, TheManagerComesBackWithItsClickablesByClass)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("clickables.zml2");
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        fill(database.get());
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    Ptr<HV::ClickableManager> manager;
    names->getObject("clickable_manager", HV::ClickableManager::kIID, manager.putVoid());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->getClickableCount(), 4u);
    ASSERT_EQ(manager->getClassCount(symbol("crater")), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        Ptr<HV::Clickable> crater;
        manager->getByClass(symbol("crater"), i, crater.put());
        ASSERT_TRUE(crater);
        EXPECT_EQ(std::string(crater->getName()), std::string("Crater ") + char('A' + i));
        Ptr<HV::Clickable> body;
        crater->getSpaceBody(body.put());
        ASSERT_TRUE(body);
        EXPECT_STREQ(body->getName(), "Planet");
    }
    ASSERT_EQ(manager->getSpaceBodyCount(), 1u);

    Ptr<HV::Clickable> crater;
    names->getObject("Crater B", HV::Clickable::kIID, crater.putVoid());
    ASSERT_TRUE(crater);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(crater.get()), ZUtils::kSuccess);
    stored->setModified(false);
    crater->setDynamic(false);
    EXPECT_FALSE(stored->isModified()) << "the flag it already had";
    crater->setDynamic(true);
    EXPECT_TRUE(stored->isModified());
}

} // namespace
