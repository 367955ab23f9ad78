// The ZUtils, ZStore and ZIO modules where scripts meet engine objects: symbols bound by
// name, components made by class id, databases and their stored objects, and the members
// the loaders add to the programs of reflected engine classes. A small reflection of the
// engine interfaces the modules name lets the bridge make the programs they use
// ("ZUtils.Unknown", "ZStore.Database" ...) and the component programs of the classes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "GeneratorTestSupport.h"
#include "ModuleLoader.h"
#include "RuntimeTestSupport.h"
#include "runtime/BindingImpl.h"
#include "storemodule/ZStoreModule.h"
#include "zio/Redirector.h"
#include "zmath/Vector.h"
#include "zreflection/ReflectionManager.h"
#include "zscripting/NativeModules.h"
#include "zshell/Attribute.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/Index.h"
#include "zstore/Query.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"
#include "zutils/Symbol.h"

using ZScripting::Class;
using ZScripting::Value;

namespace {

// The store loader picks the create member it adds by this id. In OpeningDatabases it yields a
// create that takes a ZIO.MediaObject, while the id of CMemoryDatabase yields one that takes only
// a mode.
constexpr ZUtils::UUID kFileDatabaseClassId = ZUtils::UUID::literal("{17EF4012-27C8-4169-AACC-084787548DE1}");

// A binding whose reflection describes the engine interfaces that the modules name; the
// bridge makes their programs and those of the engine classes the tests use, and the
// binding's loaders extend them.
class EngineScript : public GeneratorTest::ScriptBinding {
public:
    // With false the binding gets no engine reflection at all, so a name such as "ZIO.MediaObject"
    // cannot be resolved when a script uses a member that needs it.
    explicit EngineScript(bool reflected = true)
    {
        if (reflected)
            addEngineReflection();
    }

    // Builds the description in three steps that depend on each other: the namespaces with their
    // interfaces, then handing the whole reflection to the binding, then asking for the component
    // programs. The component programs come last so that the binding already knows the interfaces
    // when they are made.
    void addEngineReflection()
    {
        // One row per interface. The space and the name together give the dotted program name, so
        // "ZStore" and "Database" are found by scripts and by program() as "ZStore.Database".
        struct Described {
            const char* space;
            const char* name;
            ZUtils::UUID iid;
        };
        // The table is static, so the iid addresses passed to createInterface below stay valid
        // after this function has returned. A new interface that a module member names by program
        // needs a row here, or scripts using that member fail.
        static const Described kInterfaces[] = {
            {"ZStore", "Database", ZStore::Database::kIID},
            {"ZStore", "DatabaseResolver", ZStore::DatabaseResolver::kIID},
            {"ZStore", "SearchListener", ZStore::SearchListener::kIID},
            {"ZStore", "Query", ZStore::Query::kIID},
            {"ZIO", "MediaObject", ZIO::MediaObject::kIID},
            {"ZIO", "MediaRedirector", ZIO::MediaRedirector::kIID},
            {"ZShell", "Attribute", ZShell::Attribute::kIID},
        };
        ZReflection::CReflection reflection;
        ZUtils::Ptr<ZReflection::Namespace> root;
        reflection->getRoot(root.put());
        // Keyed by std::string so that equal names match by content, whatever literal they come
        // from.
        std::map<std::string, ZUtils::Ptr<ZReflection::Namespace>> spaces;
        // Creates a namespace on its first use and returns the same one afterwards: the four
        // "ZStore" rows share a single namespace. The result is taken by reference into the map,
        // so put() fills the map entry itself and not a local copy.
        auto space = [&](const char* name) {
            ZUtils::Ptr<ZReflection::Namespace>& found = spaces[name];
            if (!found)
                reflection->createNamespace(root.get(), name, nullptr, found.put());
            return found;
        };
        // Made before the table is walked, because each interface in the table takes it as its
        // parent.
        ZUtils::Ptr<ZReflection::Interface> unknown;
        reflection->createInterface(space("ZUtils").get(), "Unknown", nullptr, &ZUtils::Unknown::kIID, 0,
                                    unknown.put());
        // The row is bound by reference on purpose: &described.iid must be the address inside the
        // static table, not that of a loop variable that ends with each round.
        for (const Described& described : kInterfaces) {
            ZUtils::Ptr<ZReflection::Interface> interface;
            reflection->createInterface(space(described.space).get(), described.name, nullptr, &described.iid, 0,
                                        interface.put());
            interface->addParent(unknown.get());
        }
        binding->addReflection(reflection.get());

        ZUtils::CFactoryManager manager;
        // These component programs are the ones the tests later look up as
        // "ZStore.CMemoryDatabase", "ZIO.CMediaRedirector" and "ZShell.CAttribute". Each is made
        // from the class factory registered for the id, so the classes have to be registered in
        // the test process.
        for (const ZUtils::UUID& classId :
             {ZStore::CMemoryDatabase::kCLSID, ZIO::MediaRedirector::kCLSID, ZShell::CAttribute::kCLSID}) {
            ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
            manager->getFactoryExt(classId, factory.put());
            // The cast is unchecked: it relies on the support class creating a BindingImpl behind
            // the binding pointer.
            static_cast<ZScripting::BindingImpl*>(binding.get())->reflection().componentProgram(factory.get(), nullptr);
        }
    }

    // The status of findProgram is dropped, so callers have only the returned pointer to judge by.
    ZUtils::Ptr<Class> program(const char* name)
    {
        ZUtils::Ptr<Class> found;
        binding->findProgram(name, found.put());
        return found;
    }

    // A value of the named program holding the engine object.
    ZUtils::Ptr<Value> wrap(ZUtils::Unknown* object, const char* programName)
    {
        ZUtils::Ptr<Value> value = ZScripting::newValue();
        // The program name decides which members a script can reach on the value. The store tests
        // wrap their database as "ZStore.Database" and can then call $1->findObject.
        binding->wrapObject(object, programName, value.get());
        return value;
    }

    // The first message of the last evaluation, or "".
    std::string message() const { return messages().empty() ? "" : messages()[0]; }
};

// A null value carries the type character '0'; for anything else the data word is read as an
// object pointer without a further check, so pass only values known to hold an object or null. No
// reference is taken: the pointer is good only while something else, usually the value, keeps the
// object alive.
ZUtils::Unknown* objectOf(Value* value)
{
    return RuntimeTest::typeCharOf(value) == '0' ? nullptr : reinterpret_cast<ZUtils::Unknown*>(value->getData());
}

// The data word of a symbol value is the address of its 32-bit identifier, not the identifier
// itself. A null address gives 0xFFFFFFFF, which keeps "no symbol data" apart from 0, the
// identifier the tests expect when a binding is refused.
uint32_t symbolOf(Value* value)
{
    const auto* id = reinterpret_cast<const uint32_t*>(value->getData());
    return id ? *id : 0xFFFFFFFFu;
}

// Without the engine's reflection the programs that module members name do not exist:
// only the scripts using such a member fail (with a reflection, OpeningDatabases below
// runs the same call).
TEST(EngineModules, MembersNamingMissingProgramsFailOnlyTheScriptsUsingThem)
{
    EngineScript script(false);
    auto succeeded = script.evaluate("ZUtils.succeeded(0)");
    // message() covers only the latest evaluation, so it has to be read before the next script
    // runs.
    EXPECT_EQ(script.message(), "");
    EXPECT_EQ(succeeded->toInt(), 1);
    script.evaluate("ZStore.CDatabase(\"root:/no/such/database.z2\")");
    // rfind with position 0 can match only at the start, so this compares the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(script.message().rfind("invalid classname 'ZIO.MediaObject' used in ZStore.CDatabase", 0), 0u)
        << script.message();
}

TEST(EngineModules, LoadersAreSingletonsThatRefuseAnOuterObject)
{
    ZUtils::CFactoryManager manager;
    ASSERT_TRUE(manager);
    for (const ZUtils::UUID& id :
         {ZScripting::ZUtilsLoader::kCLSID, ZScripting::ZStoreLoader::kCLSID, ZScripting::ZIOLoader::kCLSID}) {
        ZUtils::Ptr<ZScripting::Loader> first;
        ZUtils::Ptr<ZScripting::Loader> second;
        ASSERT_EQ(first.create(id), ZUtils::kSuccess);
        ASSERT_EQ(second.create(id), ZUtils::kSuccess);
        EXPECT_EQ(first.get(), second.get());
        ZUtils::Ptr<ZScripting::Loader> aggregated;
        // The guard names the one error expected here and lasts until the end of this round of the
        // loop.
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        // The loader obtained above serves as the outer object; any non-null object would do for
        // the refusal.
        EXPECT_EQ(manager->createInstance(id, first.get(), ZScripting::Loader::kIID, aggregated.putVoid()),
                  ZUtils::kNoAggregation);
    }
}

TEST(EngineModules, MakeSymbolBindsNamesToSymbolIdentifiers)
{
    EngineScript script;
    ZUtils::CSymbolManager symbols;
    auto first = script.evaluate("ZUtils.MakeSymbol(\"scripted.alpha\")");
    auto again = script.evaluate("ZUtils.MakeSymbol(\"scripted.alpha\")");
    auto other = script.evaluate("ZUtils.MakeSymbol(\"scripted.beta\")");
    EXPECT_NE(symbolOf(first.get()), 0u);
    // The engine's own symbol manager gives the same identifier, so scripts share the engine's
    // symbol table and have no private one.
    EXPECT_EQ(symbolOf(first.get()), symbols->lookup("scripted.alpha"));
    EXPECT_EQ(symbolOf(again.get()), symbolOf(first.get()));
    EXPECT_NE(symbolOf(other.get()), symbolOf(first.get()));

    // A second argument asks for a particular identifier. Once "scripted.seven" is bound to
    // 0x7ff00007, the name alone gives that number back, and another name asking for the same
    // number gets 0. The temporary value lives until the end of the full expression, long enough
    // for symbolOf to read through its address.
    EXPECT_EQ(symbolOf(script.evaluate("ZUtils.MakeSymbol(\"scripted.seven\", 0x7ff00007)").get()), 0x7ff00007u);
    EXPECT_EQ(symbolOf(script.evaluate("ZUtils.MakeSymbol(\"scripted.seven\")").get()), 0x7ff00007u);
    EXPECT_EQ(symbolOf(script.evaluate("ZUtils.MakeSymbol(\"scripted.other\", 0x7ff00007)").get()), 0u);
    EXPECT_EQ(symbolOf(script.evaluate("ZUtils.MakeSymbol()").get()), 0u);
    // Checks the call without arguments just above: it yields 0 and raises no script error.
    EXPECT_EQ(script.message(), "");

    ZUtils::Ptr<Class> symbolType;
    script.binding->getPrimitiveType('S', symbolType.put());
    // MakeSymbol is itself a program derived from the primitive symbol type 'S', which is why its
    // results can be read with symbolOf.
    EXPECT_TRUE(Class::inherits(script.program("ZUtils.MakeSymbol").get(), symbolType.get()));
    auto program = script.evaluate("ZUtils.Symbol");
    EXPECT_EQ(RuntimeTest::typeCharOf(program.get()), 'p');
    // For a value of type 'p' the data word is the class pointer, so the script's ZUtils.Symbol is
    // the very primitive type and not a copy.
    EXPECT_EQ(program->getData(), reinterpret_cast<ZScripting::DataWord>(symbolType.get()));
}

TEST(EngineModules, CreateInstanceMakesComponentsByClassId)
{
    EngineScript script;
    auto made = script.evaluate("ZUtils.create_instance(ZUtils.UUID(\"77e800dc-2071-11da-8f03-000feae922ad\"))");
    EXPECT_EQ(script.message(), "");
    ZUtils::Ptr<ZIO::MediaRedirector> redirector;
    ASSERT_NE(objectOf(made.get()), nullptr);
    // The query succeeding shows that the id in the script is that of the media redirector class.
    EXPECT_EQ(redirector.query(objectOf(made.get())), ZUtils::kSuccess);

    {
        // An id without a registered class gives the script a null value, not a script error, so
        // scripts have to test the result.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        auto none = script.evaluate("ZUtils.create_instance(ZUtils.UUID(\"01234567-89ab-cdef-0123-456789abcdef\"))");
        EXPECT_EQ(RuntimeTest::typeCharOf(none.get()), '0');
        EXPECT_EQ(script.message(), "");
    }
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        // The list after the script text supplies $1, $2 and so on; here the redirector made above
        // is offered as the outer object.
        auto aggregated = script.evaluate(
            "ZUtils.create_instance(ZUtils.UUID(\"77e800dc-2071-11da-8f03-000feae922ad\"), $1)", {made.get()});
        EXPECT_EQ(RuntimeTest::typeCharOf(aggregated.get()), '0') << "the redirector refuses an outer object";
    }
    // Going through a mixed variable lets the string reach the member's own argument check, whose
    // message is compared below.
    script.evaluate("mixed text = \"not an id\"; return ZUtils.create_instance(text);");
    EXPECT_EQ(script.message(),
              "ZUtils.create_instance, wrong type for argument 1: expected: ZUtils.UUID, got: string");
}

// A memory database holding two clips, open while the fixture lives.
class StoreModule : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests may use the
    // database and both clips without checking them. One clip is stored with a name and the other
    // with nullptr, which gives the lookups and object_name both cases.
    void SetUp() override
    {
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
        ASSERT_EQ(
            database->createObject(0, "scripted.clip", ZStore::CClip::kCLSID, ZUtils::Unknown::kIID, clip.putVoid()),
            ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, ZStore::CClip::kCLSID, ZUtils::Unknown::kIID, unnamed.putVoid()),
                  ZUtils::kSuccess);
        databaseValue = script.wrap(database.get(), "ZStore.Database");
    }

    // Finds the identifier by way of the object's name, so it is meant for named objects such as
    // clip; it cannot identify the unnamed one.
    uint32_t oidOf(ZUtils::Unknown* object)
    {
        ZUtils::Ptr<ZStore::Index> names;
        database->getNameIndex(names.put());
        return names->lookup(storedName(object).c_str());
    }

    static std::string storedName(ZUtils::Unknown* object)
    {
        const char* name = ZScripting::storedObjectName(object);
        return name ? name : "<none>";
    }

    // Members are destroyed in reverse order, so the wrapped value, the clips and the database are
    // released while the script binding still exists. Keep script first.
    EngineScript script;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZUtils::Unknown> clip;
    ZUtils::Ptr<ZUtils::Unknown> unnamed;
    ZUtils::Ptr<Value> databaseValue;
};

TEST_F(StoreModule, FindObjectByNameAndById)
{
    // No database is given, yet the clip is found, because the fixture keeps its database open.
    auto byName = script.evaluate("ZStore.find_object(\"scripted.clip\")");
    EXPECT_EQ(objectOf(byName.get()), clip.get());
    ZUtils::Ptr<Value> id = ZScripting::newValue();
    // setInt takes a signed number, while identifiers are unsigned; the cast makes the conversion
    // explicit.
    id->setInt(static_cast<int32_t>(oidOf(clip.get())));
    auto byId = script.evaluate("ZStore.find_object($1, $2)", {databaseValue.get(), id.get()});
    EXPECT_EQ(objectOf(byId.get()), clip.get());
    // The binding's ZStore loader gave the generated database program its findObject.
    auto member = script.evaluate("$1->findObject(\"scripted.clip\")", {databaseValue.get()});
    EXPECT_EQ(objectOf(member.get()), clip.get());
    // A name that is not in the database gives null, not an error.
    member = script.evaluate("$1->findObject(\"no such object\")", {databaseValue.get()});
    EXPECT_EQ(objectOf(member.get()), nullptr);

    script.evaluate("mixed id = 5; return ZStore.find_object(id);");
    EXPECT_EQ(script.message(), "ZStore.find_object, wrong type for argument 1: expected: string, got: int");
    // With two arguments the first one stands for the database, so a wrong value there is reported
    // as an invalid database. With a single argument, as in the script before, the first one is
    // the name and an int is reported as a wrong type.
    script.evaluate("mixed notADatabase = \"x\"; return ZStore.find_object(notADatabase, 1);");
    EXPECT_EQ(script.message(), "ZStore.find_object, invalid database");
}

TEST_F(StoreModule, FindObjectsOfAClassAndNameThem)
{
    auto found = script.evaluate("ZStore.find_objects($1, ZUtils.UUID(\"1c8cbd0e-d78e-4306-b83e-7353313fe261\"))",
                                 {databaseValue.get()});
    ZUtils::Ptr<ZScripting::Array> objects;
    ASSERT_EQ(objects.query(objectOf(found.get())), ZUtils::kSuccess);
    // The id names the class of the two clips, and the search is limited to the fixture's
    // database, so the count is exact.
    ASSERT_EQ(objects->size(), 2u);
    ZUtils::Ptr<Value> first;
    ZUtils::Ptr<Value> second;
    objects->get(0, first.put());
    objects->get(1, second.put());
    // The results come in the order in which SetUp created the clips: the named one first, then
    // the unnamed one.
    EXPECT_EQ(objectOf(first.get()), clip.get());
    EXPECT_EQ(objectOf(second.get()), unnamed.get());

    auto everywhere = script.evaluate("ZStore.find_objects(ZUtils.UUID(\"1c8cbd0e-d78e-4306-b83e-7353313fe261\"))");
    ZUtils::Ptr<ZScripting::Array> all;
    ASSERT_EQ(all.query(objectOf(everywhere.get())), ZUtils::kSuccess);
    // Only a lower bound holds here, since without a database argument the search is not confined
    // to the fixture's own.
    EXPECT_GE(all->size(), 2u);

    auto name = script.evaluate("ZStore.object_name($1)", {first.get()});
    EXPECT_STREQ(name->toString(), "scripted.clip");
    // An object without a name gives the script an empty string, so scripts can use the result as
    // a string without a null test.
    name = script.evaluate("ZStore.object_name($1)", {second.get()});
    EXPECT_STREQ(name->toString(), "");

    script.evaluate("mixed text = \"x\"; return ZStore.find_objects(text);");
    EXPECT_EQ(script.message(), "ZStore.find_objects, wrong type for argument 1: expected: ZUtils.UUID, got: string");
}

TEST_F(StoreModule, CreateInstanceStoresANamedObject)
{
    auto made = script.evaluate("ZStore.create_instance($1, \"scripted.made\", "
                                "ZUtils.UUID(\"1c8cbd0e-d78e-4306-b83e-7353313fe261\"))",
                                {databaseValue.get()});
    ASSERT_NE(objectOf(made.get()), nullptr);
    EXPECT_EQ(storedName(objectOf(made.get())), "scripted.made");

    // The first argument is now the stored object made above and not a database: an object that
    // lives in a database can stand in for it.
    auto nextTo = script.evaluate("ZStore.create_instance($1, \"scripted.beside\", "
                                  "ZUtils.UUID(\"1c8cbd0e-d78e-4306-b83e-7353313fe261\"))",
                                  {made.get()});
    ASSERT_NE(objectOf(nextTo.get()), nullptr);
    EXPECT_EQ(storedName(objectOf(nextTo.get())), "scripted.beside");

    // Calling through a function variable leaves the argument count to be checked when the call
    // runs: two arguments arrive where three are needed.
    script.evaluate("function create = ZStore.create_instance; return create($1, \"x\");", {databaseValue.get()});
    EXPECT_EQ(script.message(), "ZStore.create_instance() expects at least 3 arguments.");
}

TEST_F(StoreModule, OpeningDatabases)
{
    // A failed open gives null without a script error, unlike an argument of the wrong type.
    auto missing = script.evaluate("ZStore.CDatabase(\"root:/no/such/database.z2\", 3)");
    EXPECT_EQ(RuntimeTest::typeCharOf(missing.get()), '0');
    EXPECT_EQ(script.message(), "");

    // Declared ahead of the values that refer to the opened file, so the folder is the last of
    // them to be destroyed.
    ZTest::TempFolder folder;
    ZUtils::Ptr<Value> path = ZScripting::newValue();
    path->setString((folder / "opened.z2").c_str());
    auto opened = script.evaluate("ZStore.CDatabase($1)", {path.get()});
    // This local hides the fixture's member of the same name; until the end of the test, database
    // means the file database.
    ZUtils::Ptr<ZStore::Database> database;
    ASSERT_EQ(database.query(objectOf(opened.get())), ZUtils::kSuccess);
    // The call with the path alone gives a database open for reading and writing, although the new
    // folder held no such file before.
    EXPECT_EQ(database->getMode(), ZStore::ReadWrite);
    auto again = script.evaluate("ZStore.CDatabase($1, 1)", {path.get()});
    EXPECT_EQ(objectOf(again.get()), objectOf(opened.get())) << "an open database is given again";
    // Gives up the references this test holds on the file database before it goes on to the memory
    // database.
    opened = again = nullptr;
    database = nullptr;

    ZUtils::Ptr<ZScripting::Loader> loader;
    ASSERT_EQ(loader.create(ZScripting::ZStoreLoader::kCLSID), ZUtils::kSuccess);
    ASSERT_EQ(loader->extendInterface(script.program("ZStore.CMemoryDatabase").get(), ZStore::CMemoryDatabase::kCLSID),
              ZUtils::kSuccess);
    ZUtils::Ptr<Value> holder = ZScripting::newValue();
    // The holder has the program as its type and 0 as its data: it names the class without having
    // an object yet, which is what create is invoked on.
    holder->set(script.program("ZStore.CMemoryDatabase").get(), 0);
    ZUtils::Ptr<Value> mode = ZScripting::newValue();
    mode->setInt(ZStore::Transient);
    ZUtils::Ptr<Value> memory = ZScripting::newValue();
    Value* arguments[] = {mode.get()};
    // Calls create directly with one argument, the mode; the new database is returned in memory,
    // and the holder serves only to select the program.
    ASSERT_EQ(ZScripting::Object::invoke(holder.get(), "create", 0, 1, arguments, memory.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Database> made;
    ASSERT_NE(objectOf(memory.get()), nullptr);
    ASSERT_EQ(made.query(objectOf(memory.get())), ZUtils::kSuccess);
    EXPECT_EQ(made->getMode(), ZStore::Transient);
    ZUtils::Ptr<Class> fileDatabase = script.program("ZIO.MediaObject");
    // The loader goes by the class id and not by the program it is given, so the ZIO.MediaObject
    // program serves here just to receive the create of file databases.
    EXPECT_EQ(loader->extendInterface(fileDatabase.get(), kFileDatabaseClassId), ZUtils::kSuccess);
    const char* type = nullptr;
    // Only the type text is asked for; the outputs passed as nullptr are not wanted.
    ASSERT_EQ(fileDatabase->getMemberInfo(nullptr, "create", nullptr, &type, nullptr, nullptr, nullptr),
              ZUtils::kSuccess);
    // Two signatures parted by a semicolon: the path object alone, or the path object with an int.
    EXPECT_STREQ(type, "(ZIO.MediaObject:void;ZIO.MediaObject, int:void)");
}

TEST(EngineModules, MediaRedirectorsAreMadeWithTheirTarget)
{
    EngineScript script;
    ZUtils::Ptr<ZScripting::Loader> loader;
    ASSERT_EQ(loader.create(ZScripting::ZIOLoader::kCLSID), ZUtils::kSuccess);
    ZUtils::Ptr<Class> other = script.program("ZIO.MediaObject");
    // An id that is not the redirector's is accepted with success but changes nothing, which the
    // signature of create read below shows.
    ASSERT_EQ(loader->extendInterface(other.get(), ZStore::CMemoryDatabase::kCLSID), ZUtils::kSuccess);
    const char* type = nullptr;
    ASSERT_EQ(other->getMemberInfo(nullptr, "create", nullptr, &type, nullptr, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_STREQ(type, "(string:void)") << "the interface program keeps its own create";

    ASSERT_EQ(loader->extendInterface(script.program("ZIO.CMediaRedirector").get(), ZIO::MediaRedirector::kCLSID),
              ZUtils::kSuccess);
    auto bare = script.evaluate("ZIO.CMediaRedirector()");
    ZUtils::Ptr<ZIO::MediaRedirector> redirector;
    ASSERT_EQ(redirector.query(objectOf(bare.get())), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> target;
    redirector->getTarget(target.put());
    // Without an argument the redirector starts with no target, so code using one has to expect
    // null here.
    EXPECT_EQ(target.get(), nullptr);

    // The string given to the constructor is turned into a media object, which then comes back as
    // the target.
    auto aimed = script.evaluate("ZIO.CMediaRedirector(\"root:/\")");
    ASSERT_EQ(redirector.query(objectOf(aimed.get())), ZUtils::kSuccess);
    redirector->getTarget(target.put());
    EXPECT_NE(target.get(), nullptr);
}

TEST(EngineModules, AttributesAreMadeWithIdSlotAndValue)
{
    EngineScript script;
    ZUtils::Ptr<ZScripting::Loader> loader;
    ASSERT_EQ(loader.create(ZScripting::ZUtilsLoader::kCLSID), ZUtils::kSuccess);
    ASSERT_EQ(loader->extendInterface(script.program("ZShell.CAttribute").get(), ZShell::CAttribute::kCLSID),
              ZUtils::kSuccess);
    // The arguments are id, slot and value. The negative slot -5 is stored as 0, whereas the slot
    // 2 of the next script is kept as it is.
    auto made = script.evaluate("ZShell.CAttribute(0x10, -5, ZMath.Vec3f(1, 2, 3))");
    EXPECT_EQ(script.message(), "");
    ZUtils::Ptr<ZShell::Attribute> attribute;
    ASSERT_EQ(attribute.query(objectOf(made.get())), ZUtils::kSuccess);
    EXPECT_EQ(attribute->getId(), 0x10u);
    EXPECT_EQ(attribute->getSlot(), 0u);
    // Zeroed first, so the 3.0 found in z can only have been written by getVec3f.
    ZMath::Vec3<float> value{};
    ASSERT_EQ(attribute->getVec3f(value), ZUtils::kSuccess);
    EXPECT_EQ(value.z, 3.0f);

    made = script.evaluate("ZShell.CAttribute(1, 2, \"text\")");
    ASSERT_EQ(attribute.query(objectOf(made.get())), ZUtils::kSuccess);
    EXPECT_EQ(attribute->getSlot(), 2u);
    EXPECT_STREQ(attribute->getString(), "text");

    // The value is an engine object this time; the attribute keeps it and hands it out through any
    // interface the object supports, here the redirector's.
    made = script.evaluate("ZShell.CAttribute(1, 2, "
                           "ZUtils.create_instance(ZUtils.UUID(\"77e800dc-2071-11da-8f03-000feae922ad\")))");
    EXPECT_EQ(script.message(), "");
    ASSERT_EQ(attribute.query(objectOf(made.get())), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaRedirector> redirector;
    EXPECT_EQ(attribute->getUnknown(ZIO::MediaRedirector::kIID, redirector.putVoid()), ZUtils::kSuccess);
    // asComUnknown gives the script the same object that getUnknown returned. The comparison casts
    // to the Unknown base because objectOf yields a pointer of that type.
    auto object = script.evaluate("$1->asComUnknown", {made.get()});
    EXPECT_EQ(objectOf(object.get()), static_cast<ZUtils::Unknown*>(redirector.get()));
    // An array has no matching attribute value, so the constructor raises a script error that
    // names the type and does not return null.
    script.evaluate("mixed list = ({ 1 }); return ZShell.CAttribute(1, 2, list);");
    EXPECT_EQ(script.message(), "Cannot create a ZShell.CAttribute with a array value");
}

} // namespace
