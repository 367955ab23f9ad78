/*
 * Gives scripts access to stored objects and databases through native functions bound to script
 * programs. ZStoreLoader::install publishes the module's own functions, while extendInterface adds
 * members to the programs of database and query interfaces and of three database classes, chosen
 * by id. A native function reads its arguments through a MathCall, turns script values into engine
 * objects with engineObject, calls the store, and mostly hands the object it got to setObject,
 * which wraps it for the script. Failed lookups and creations thus reach the script as null.
 */
#include "storemodule/ZStoreModule.h"

#include <string>

#include "ModuleLoader.h"
#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "utilsmodule/UUIDMembers.h"
#include "zscripting/NativeModules.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Query.h"
#include "zstore/Storable.h"
#include "zstore/StoredOfClass.h"

namespace ZScripting {

namespace {

// Serves both as a template argument of createMediaDatabase and as the id extendInterface
// compares, so the two stay in step.
constexpr ZUtils::UUID kFileDatabaseClassId = ZUtils::UUID::literal("{17EF4012-27C8-4169-AACC-084787548DE1}");
constexpr int32_t kDefaultMode = ZStore::ReadWrite;

// The engine object that argument `index` gives through the program named `program`
// for the interface `iid`; null when the program is missing or gives none.
template <class Interface>
ZUtils::Ptr<Interface> engineObject(MathCall& call, uint32_t index, const char* program,
                                    const ZUtils::UUID& iid = Interface::kIID)
{
    // The result code of getInterface is not looked at: callers test the returned pointer, which
    // also covers an index past the last argument.
    ZUtils::Ptr<Interface> object;
    Class* type = call.findProgram(program);
    if (type && index < call.count())
        type->getInterface(call.argument(index), iid, object.putVoid());
    return object;
}

// The value becomes the engine object wrapped by the binding under `typeName`, or null.
void setObject(Frame* frame, Value* value, const char* typeName, ZUtils::Unknown* object)
{
    // Callers pass the outcome of a lookup or creation unchecked and rely on this branch to turn a
    // failure into a script null.
    if (!object) {
        value->setNull();
        return;
    }
    ZUtils::Ptr<Binding> binding;
    frame->binding(binding.put());
    if (binding)
        binding->wrapObject(object, typeName, value);
}

// The class id an argument names: a program's "CLSID" constant, or a "ZUtils.UUID".
bool classIdOf(MathCall& call, uint32_t index, ZUtils::UUID* out)
{
    Value* argument = call.argument(index);
    Class* uuidType = call.findProgram(kUUIDProgram);
    // For a program, the CLSID member counts only when its value is of the UUID program's own
    // type. In all other cases control falls through to the plain UUID check below, which then
    // decides.
    if (typeCharOf(argument) == 'p') {
        auto* program = reinterpret_cast<Class*>(argument->getData());
        ZUtils::Ptr<Value> id = newValue();
        if (program && uuidType && ZUtils::succeeded(program->getMember(argument, "CLSID", id.get())) &&
            typeOf(id.get()).get() == uuidType) {
            if (const auto* record = MathCall::recordOf<ZUtils::UUID>(id.get())) {
                *out = *record;
                return true;
            }
        }
    }
    if (!Frame::checkArgumentClass(call.frame(), index, call.findProgram(kUUIDProgram)))
        return false;
    // The right type alone is not enough: a value without a record behind it is refused, and `out`
    // stays as it was.
    const auto* record = MathCall::recordOf<ZUtils::UUID>(argument);
    if (!record)
        return false;
    *out = *record;
    return true;
}

void invalidDatabase(const MathCall& call)
{
    Frame::errorf(call.frame(), "%s.%s, invalid database", call.programName(), call.frame()->name());
}

void findObject(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    ZUtils::Ptr<ZUtils::Unknown> object;
    // A single argument is a name, looked up without a given database. With more, argument 0 must
    // give a database and argument 1 is the object's id in it.
    if (call.count() == 1) {
        if (!Frame::checkArgumentType(frame, 0, "s"))
            return;
        // A name that is not found is an ordinary outcome here, answered with null, so
        // kFileNotFound is kept quiet while the lookup runs.
        ZUtils::ErrorSuppression quiet(ZUtils::kFileNotFound);
        object = ZStore::findNamedObject<ZUtils::Unknown>(call.argument(0)->toString());
    } else if (auto database = engineObject<ZStore::Database>(call, 0, "ZStore.Database")) {
        database->getObject(static_cast<uint32_t>(call.argument(1)->toInt()), ZUtils::Unknown::kIID, object.putVoid());
    } else {
        invalidDatabase(call);
    }
    setObject(frame, call.result(), "ZUtils.Unknown", object.get());
}

// Appends every object of the class in the database to the array.
void appendObjectsOfClass(Frame* frame, ZStore::Database* database, const ZUtils::UUID& classId, Array* found)
{
    // The binding is fetched once for the whole walk. Each element is appended first and then
    // filled in place, and repeated calls add to what the array already holds.
    ZUtils::Ptr<Binding> binding;
    frame->binding(binding.put());
    ZStore::forEachStoredOfClass<ZUtils::Unknown>(database, classId, [&](ZUtils::Unknown* object) {
        ZUtils::Ptr<Value> element = appendElement(found);
        if (element && binding)
            binding->wrapObjectAs(object, nullptr, element.get());
    });
}

void findObjects(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    // The array is made in the result before the class and database are checked, so a refused
    // argument leaves it empty instead of giving no array.
    ZUtils::Ptr<Array> found = newArray(call.result());
    ZUtils::UUID classId{};
    // The class moves with the number of arguments: it is argument 0 when it stands alone and
    // argument 1 when a database comes first.
    if (!found || !classIdOf(call, call.count() == 1 ? 0 : 1, &classId))
        return;
    if (call.count() > 1) {
        if (auto database = engineObject<ZStore::Database>(call, 0, "ZStore.Database"))
            appendObjectsOfClass(frame, database.get(), classId, found.get());
        else
            invalidDatabase(call);
        return;
    }
    // Without a given database, the matches of all connected databases go into the same array, one
    // database after the other.
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases())
        appendObjectsOfClass(frame, database.get(), classId, found.get());
}

void objectName(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    auto object = engineObject<ZUtils::Unknown>(call, 0, "ZUtils.Unknown");
    // An argument that gives no engine object is treated like an object without a name: both pass
    // a null string.
    call.result()->setString(object ? storedObjectName(object.get()) : nullptr);
}

void createInstance(Frame* frame)
{
    MathCall call(frame);
    ZUtils::UUID classId{};
    // The order matters: the count is checked first, so arguments 1 and 2 exist by the time their
    // types and the class id are read.
    if (!Frame::checkArgumentCount(frame, 3) || !Frame::checkArgumentType(frame, 1, "s") ||
        !classIdOf(call, 2, &classId))
        return;
    const char* name = call.argument(1)->toString();
    ZUtils::Ptr<ZUtils::Unknown> object;
    // Argument 0 is tried as a database first. If it is none, it is taken as an object and passed
    // to the database manager along with the name and class; `near` may be null then.
    if (auto database = engineObject<ZStore::Database>(call, 0, "ZStore.Database")) {
        database->createObject(0, name, classId, ZUtils::Unknown::kIID, object.putVoid());
    } else {
        auto near = engineObject<ZUtils::Unknown>(call, 0, "ZUtils.Unknown");
        ZStore::CDatabaseManager manager;
        if (manager)
            manager->createObject(near.get(), name, classId, ZUtils::Unknown::kIID, object.putVoid());
    }
    setObject(frame, call.result(), "ZUtils.Unknown", object.get());
}

void openDatabaseMember(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    // The arguments after the first are optional: without a mode the default applies, and without
    // a resolver a null one is passed.
    const int32_t mode = call.count() > 1 ? call.argument(1)->toInt() : kDefaultMode;
    ZUtils::Ptr<ZStore::DatabaseResolver> resolver;
    if (call.count() > 2)
        resolver = engineObject<ZStore::DatabaseResolver>(call, 2, "ZStore.DatabaseResolver");
    ZUtils::Ptr<ZStore::Database> database;
    // A string and a medium go to different overloads of openDatabase. An argument that is neither
    // leaves the database null, and the script gets null.
    if (typeCharOf(call.argument(0)) == 's') {
        ZStore::openDatabase(call.argument(0)->toString(), mode, resolver.get(), database.put());
    } else if (auto media = engineObject<ZIO::MediaObject>(call, 0, "ZIO.MediaObject")) {
        ZStore::openDatabase(media.get(), mode, resolver.get(), database.put());
    }
    setObject(frame, call.result(), "ZStore.Database", database.get());
}

// findObject(id or name) of every reflected database program.
void databaseFindObject(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1) || !Frame::checkArgumentType(frame, 0, "si"))
        return;
    ZUtils::Ptr<ZStore::Database> database;
    // The object behind "this" is untyped data, so it is queried for the Database interface.
    // Without one, both branches below are skipped and the answer is null.
    if (auto* object = reinterpret_cast<ZUtils::Unknown*>(frame->objectData()))
        database.query(object);
    ZUtils::Ptr<ZUtils::Unknown> found;
    if (database && typeCharOf(call.argument(0)) == 'i') {
        database->getObject(static_cast<uint32_t>(call.argument(0)->toInt()), ZUtils::Unknown::kIID, found.putVoid());
    } else if (database) {
        // The type check above let through just "s" and "i", so the argument is a string here and
        // is looked up in the database's name index.
        ZUtils::Ptr<ZStore::Index> names;
        if (ZUtils::succeeded(database->getNameIndex(names.put())) && names)
            names->getObject(call.argument(0)->toString(), ZUtils::Unknown::kIID, found.putVoid());
    }
    setObject(frame, call.result(), "ZUtils.Unknown", found.get());
}

// search(target, listener) of the reflected query program.
void querySearch(Frame* frame)
{
    MathCall call(frame);
    if (!Frame::checkArgumentCount(frame, 2))
        return;
    ZUtils::Ptr<ZStore::Query> query;
    if (auto* object = reinterpret_cast<ZUtils::Unknown*>(frame->objectData()))
        query.query(object);
    // The value is reached through the general ZUtils.Unknown program but asked for the Searchable
    // interface, since engineObject takes its iid from the template type.
    auto target = engineObject<ZStore::Searchable>(call, 0, "ZUtils.Unknown");
    auto listener = engineObject<ZStore::SearchListener>(call, 1, "ZStore.SearchListener");
    // The script gets the result code of the search as an int; a target that cannot be searched
    // answers kFailure without a search.
    call.result()->setInt(target ? target->search(query.get(), listener.get()) : ZUtils::kFailure);
}

// "__INIT" of the database classes: a database is made by "create".
void initDatabase(Frame*) {}

// A new database of the class, given the mode, opened (over a medium) and validated;
// dropped when any step fails.
ZUtils::Ptr<ZStore::Database> newDatabase(const ZUtils::UUID& classId, int32_t mode, ZIO::MediaObject* media)
{
    ZUtils::Ptr<ZStore::Database> database;
    // The mode and the medium are set before open, which works with both. The steps run in this
    // order and the first failure ends them.
    if (ZUtils::failed(database.create(classId)) || !database || ZUtils::failed(database->setMode(mode)))
        return nullptr;
    // A memory database passes no medium and goes straight on to open.
    if (media && ZUtils::failed(database->setMediaObject(media)))
        return nullptr;
    if (ZUtils::failed(database->open()))
        return nullptr;
    return database;
}

// One body serves the file and the XML database; the class id and the program name are fixed at
// compile time, so each instance fits the plain function pointer of a member table.
template <const ZUtils::UUID& ClassId, const char* TypeName>
void createMediaDatabase(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    const int32_t mode = call.count() > 1 ? call.argument(1)->toInt() : kDefaultMode;
    auto media = engineObject<ZIO::MediaObject>(call, 0, "ZIO.MediaObject");
    // Without a medium no database is made at all, since newDatabase would take null to mean that
    // none is needed.
    ZUtils::Ptr<ZStore::Database> database = media ? newDatabase(ClassId, mode, media.get()) : nullptr;
    setObject(frame, call.result(), TypeName, database.get());
}

void createMemoryDatabase(Frame* frame)
{
    MathCall call(frame);
    // Here the mode is argument 0, as there is no medium before it.
    const int32_t mode = call.count() > 0 ? call.argument(0)->toInt() : kDefaultMode;
    ZUtils::Ptr<ZStore::Database> database = newDatabase(ZStore::CMemoryDatabase::kCLSID, mode, nullptr);
    setObject(frame, call.result(), "ZStore.CMemoryDatabase", database.get());
}

// These are named arrays because a template argument of type const char* must point to an object
// with static storage; a string literal is not allowed there.
constexpr char kFileDatabaseName[] = "ZStore.CZFileDatabase";
constexpr char kXMLDatabaseName[] = "ZStore.CXMLDatabase";

// The tables are passed without a length, so the empty last entry must stay. In a signature,
// semicolons separate the accepted forms and the result follows the colon: CDatabase takes one,
// two or three arguments, which openDatabaseMember tells apart by count.
const MemberDefinition kModuleMembers[] = {
    {"find_object", nullptr, "(Database, int:ZUtils.Unknown;string:ZUtils.Unknown)", findObject},
    {"find_objects", nullptr,
     "(Database, ZUtils.UUID|program:array(ZUtils.Unknown);ZUtils.UUID|program:array(ZUtils.Unknown))", findObjects},
    {"object_name", nullptr, "(ZUtils.Unknown:string)", objectName},
    {"create_instance", nullptr, "(Database|ZUtils.Unknown, string, ZUtils.UUID|program:ZUtils.Unknown)",
     createInstance},
    {"CDatabase", nullptr,
     "(ZIO.MediaObject|string:Database;ZIO.MediaObject|string, int:Database;ZIO.MediaObject|string, int, "
     "DatabaseResolver:Database)",
     openDatabaseMember},
    {},
};

const MemberDefinition kFileDatabaseMembers[] = {
    {"__INIT", nullptr, "(:void)", initDatabase},
    {"create", nullptr, "(ZIO.MediaObject:void;ZIO.MediaObject, int:void)",
     createMediaDatabase<kFileDatabaseClassId, kFileDatabaseName>},
    {},
};

const MemberDefinition kXMLDatabaseMembers[] = {
    {"__INIT", nullptr, "(:void)", initDatabase},
    {"create", nullptr, "(ZIO.MediaObject:void;ZIO.MediaObject, int:void)",
     createMediaDatabase<ZStore::CXMLDatabase::kCLSID, kXMLDatabaseName>},
    {},
};

// Both forms of create do without a medium: create() uses kDefaultMode and create(mode) the given
// one.
const MemberDefinition kMemoryDatabaseMembers[] = {
    {"__INIT", nullptr, "(:void)", initDatabase},
    {"create", nullptr, "(:void;int:void)", createMemoryDatabase},
    {},
};

} // namespace

const char* storedObjectName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    // Each query fills the pointer the next one uses, so the order is fixed and the first failure
    // ends the chain with null. An object that is not Storable stops at the first query.
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return nullptr;
    return names->getName(stored->getOid());
}

ZUtils::Result ZStoreLoader::install(bool, Binding* binding)
{
    // Building the module registers kModuleMembers under "ZStore"; a missing program afterwards is
    // the sign that it failed.
    ModuleBuilder module(binding, "ZStore", nullptr, 0, nullptr, nullptr, kModuleMembers, nullptr);
    return module.program() ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ZStoreLoader::extendInterface(Class* program, const ZUtils::UUID& iid)
{
    // No program, or an id this module adds nothing to, counts as success: there is simply nothing
    // to do.
    if (!program)
        return ZUtils::kSuccess;
    if (iid == ZStore::Database::kIID)
        return defineMember(program, "findObject", nullptr, "(int|string:ZUtils.Unknown)", databaseFindObject);
    if (iid == ZStore::Query::kIID)
        return defineMember(program, "search", nullptr, "(ZUtils.Unknown, SearchListener:int)", querySearch);
    // The three database classes get their "__INIT" and "create" from a table each, whereas
    // findObject above goes to the program of the Database interface.
    const MemberDefinition* members = iid == kFileDatabaseClassId              ? kFileDatabaseMembers
                                      : iid == ZStore::CXMLDatabase::kCLSID    ? kXMLDatabaseMembers
                                      : iid == ZStore::CMemoryDatabase::kCLSID ? kMemoryDatabaseMembers
                                                                               : nullptr;
    if (!members)
        return ZUtils::kSuccess;
    return redefineMembers(program, members);
}

} // namespace ZScripting
