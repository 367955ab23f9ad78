// The zone and level export modules and the library's registrations: containers named
// after the category and the source, a name already taken, a source without a name,
// singletons, and the four factories' descriptions.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "zexporter/Logger.h"
#include "zscene/Level.h"
#include "zscene/Zone.h"
#include "ztest/LogRecorder.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace {

using ZExportTest::ExportTest;
using ZExportTest::NamedSource;

// One row per export module. The category is also the prefix of the stored name: "zone" and "Hall"
// give "zone/Hall".
struct ModuleCase {
    const char* name;
    ZUtils::UUID moduleClass;
    const char* description;
    const char* category;
    ZUtils::UUID madeInterface; // what only the module's containers answer
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModuleCase; failures then show the name instead of the struct's bytes.
void PrintTo(const ModuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ContainerModules : public ExportTest, public ::testing::WithParamInterface<ModuleCase> {
protected:
    // Fetches the module anew by class id on each call, which lets AreSingletons compare two
    // separate fetches.
    ZUtils::Ptr<ZExport::ContainerExportModule> module()
    {
        return ZUtils::Ptr<ZExport::ContainerExportModule>(GetParam().moduleClass);
    }
};

TEST_P(ContainerModules, MakeANamedContainer)
{
    auto modules = module();
    ASSERT_TRUE(modules);
    EXPECT_STREQ(modules->getDescription(), GetParam().description);
    ZUtils::UUID id{};
    modules->getClassId(&id);
    EXPECT_EQ(id, GetParam().moduleClass);
    // id still holds the module's class here, so a call that wrote nothing would fail the next
    // check.
    modules->getExportedInterface(&id);
    EXPECT_EQ(id, ZScene::Container::kIID);

    auto source = ZUtils::make<NamedSource>("Hall");
    ZUtils::Ptr<ZScene::Container> container;
    ASSERT_EQ(modules->createContainer(source.get(), container.put(), database.get()), ZUtils::kSuccess);
    ASSERT_TRUE(container);
    EXPECT_EQ(nameOf(container.get()), std::string(GetParam().category) + "/Hall");
    // Both modules hand out the same Container interface; only this query tells a zone from a
    // level.
    ZUtils::Ptr<ZUtils::Unknown> kind;
    EXPECT_EQ(container->queryInterface(GetParam().madeInterface, kind.putVoid()), ZUtils::kSuccess);
}

TEST_P(ContainerModules, RefuseANameInUse)
{
    auto modules = module();
    auto source = ZUtils::make<NamedSource>("Hall");
    ZUtils::Ptr<ZScene::Container> first, second;
    ASSERT_EQ(modules->createContainer(source.get(), first.put(), database.get()), ZUtils::kSuccess);
    // Recording starts after the first creation, so the count covers the refused one alone.
    ZTest::LogRecorder log;
    EXPECT_EQ(modules->createContainer(source.get(), second.put(), database.get()), ZExport::kObjectNameExists);
    // The module leaves the caller without a container on a clash, whereas createNamedObject hands
    // out the object that holds the name.
    EXPECT_FALSE(second);
    const std::string expected = std::string("an object called '") + GetParam().category + "/Hall' already exists.";
    EXPECT_EQ(log.count(expected), 1u);
}

TEST_P(ContainerModules, NameASourceWithoutNameByTheCategory)
{
    // With hasName false the source reports success and a null text. The module must take that as
    // an empty name, which leaves the category and its slash: "zone/" or "level/".
    auto source = ZUtils::make<NamedSource>("", false);
    ZUtils::Ptr<ZScene::Container> container;
    ASSERT_EQ(module()->createContainer(source.get(), container.put(), database.get()), ZUtils::kSuccess);
    EXPECT_EQ(nameOf(container.get()), std::string(GetParam().category) + "/");
}

TEST_P(ContainerModules, AreSingletons)
{
    // Both temporary pointers live until the comparison is done, so equal addresses cannot come
    // from one object being freed and its memory used again.
    EXPECT_EQ(module().get(), module().get());
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(manager->getFactoryExt(GetParam().moduleClass, factory.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> aggregated;
    // The first argument is the outer object. The factory itself serves as one, since any non-null
    // outer has to be refused: a shared instance cannot become part of a single owner.
    EXPECT_EQ(factory->createInstance(factory.get(), ZUtils::Unknown::kIID, aggregated.putVoid()),
              ZUtils::kNoAggregation);
}

// The last argument names each run after its row, as in
// Modules/ContainerModules.AreSingletons/Zone. Such names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Modules, ContainerModules,
                         ::testing::Values(ModuleCase{"Zone", ZExport::CZoneNodeExporter::kCLSID,
                                                      "Standard Zone Container", "zone", ZScene::Zone::kIID},
                                           ModuleCase{"Level", ZExport::CLevelNodeExporter::kCLSID,
                                                      "Standard Level Container", "level", ZScene::Level::kIID}),
                         [](const auto& info) { return std::string(info.param.name); });

class NamedObjects : public ExportTest {};

TEST_F(NamedObjects, AClassThatCannotBeMadeFallsBackWithAWarning)
{
    // No factory may be registered under this id, or the fallback would not be reached.
    const ZUtils::UUID missing = ZUtils::UUID::literal("{5C1D0E2A-0000-4000-8000-00000000ABCD}");
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZScene::Container> zone;
    // The requested class comes first and the fallback after it. Falling back still counts as
    // success, so the warning in the log is the only sign that another class was used.
    EXPECT_EQ(ZExport::createNamedObject(ZScene::Container::kIID, missing, ZScene::CZone::kCLSID, "zone", "Hall",
                                         database.get(), zone.putVoid()),
              ZUtils::kSuccess);
    ASSERT_TRUE(zone);
    EXPECT_EQ(nameOf(zone.get()), "zone/Hall");
    EXPECT_EQ(log.count("Couldn't create object 'zone/Hall' of the requested impl, using the default instead"), 1u);

    ZUtils::Ptr<ZScene::Container> none;
    // A null fallback leaves nothing else to try, so the call fails. Without a category the
    // message names plain 'Cellar', with no slash.
    EXPECT_TRUE(ZUtils::failed(ZExport::createNamedObject(ZScene::Container::kIID, missing, ZUtils::UUID::Null, nullptr,
                                                          "Cellar", database.get(), none.putVoid())));
    EXPECT_FALSE(none);
    EXPECT_EQ(log.count("Cannot create 'Cellar'"), 1u);

    // A name in use hands out the object that has it.
    ZUtils::Ptr<ZUtils::Unknown> existing;
    // Category and name join to "zone/Hall" again, so this step relies on the zone made at the
    // start of the test. The out pointer is filled although the result is not kSuccess.
    EXPECT_EQ(ZExport::createNamedObject(ZUtils::Unknown::kIID, ZScene::CZone::kCLSID, ZUtils::UUID::Null, "zone",
                                         "Hall", database.get(), existing.putVoid()),
              ZExport::kObjectNameExists);
    // Pointers to different interfaces of one object may differ, so the zone is first queried for
    // Unknown, the interface that stands for its identity.
    ZUtils::Ptr<ZUtils::Unknown> identity;
    identity.query(zone.get());
    EXPECT_EQ(existing.get(), identity.get());
}

// What a factory is expected to report about its class; interfaces are given in the order the
// factory lists them.
struct RegistrationCase {
    ZUtils::UUID classId;
    const char* className;
    const char* description;
    std::vector<ZUtils::UUID> interfaces;
};

TEST(ExporterRegistration, FourClassesWithTheirInterfaces)
{
    const RegistrationCase cases[] = {
        {ZExport::CZoneNodeExporter::kCLSID,
         "ZExport::ZoneNodeExporter",
         "Zone Container Exporter",
         {ZUtils::Unknown::kIID, ZExport::ExportModule::kIID, ZExport::ContainerExportModule::kIID}},
        {ZExport::CLevelNodeExporter::kCLSID,
         "ZExport::LevelNodeExporter",
         "Level Container Exporter",
         {ZUtils::Unknown::kIID, ZExport::ExportModule::kIID, ZExport::ContainerExportModule::kIID}},
        {ZExport::CNodeMapping::kCLSID,
         "ZExport::CNodeMapping",
         "A basic NodeMapping",
         {ZUtils::Unknown::kIID, ZExport::NodeMapping::kIID}},
        {ZExport::CLogger::kCLSID,
         "ZExport::CLogger",
         "Export log file Logger",
         {ZUtils::Unknown::kIID, ZUtils::Logger::kIID, ZExport::Logger::kIID, ZUtils::SectionLogger::kIID}},
    };
    ZUtils::CFactoryManager manager;
    for (const auto& c : cases) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        // A missing factory ends the whole test, as the checks below would go through a null
        // pointer; the streamed class name tells which row it was.
        ASSERT_EQ(manager->getFactoryExt(c.classId, factory.put()), ZUtils::kSuccess) << c.className;
        EXPECT_STREQ(factory->className(), c.className);
        EXPECT_STREQ(factory->classDescription(), c.description);
        EXPECT_STREQ(factory->libraryName(), "zexporter");
        EXPECT_EQ(factory->priority(), 0u);
        std::vector<ZUtils::UUID> listed;
        for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
            // A fresh null id for each index keeps an entry that getInterface did not fill from
            // passing as the one before it.
            ZUtils::UUID id{};
            factory->getInterface(i, id);
            listed.push_back(id);
        }
        // Comparing whole vectors checks order and number too, so an added interface needs a
        // matching entry in the table above.
        EXPECT_EQ(listed, c.interfaces) << c.className;
    }
}

} // namespace
