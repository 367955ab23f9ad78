// A persistent reference to an object: the object's id within its database and the
// id of that database, or, for an object that no database holds, the object itself.
//
//     ZScene::ObjectRef ref;
//     ref.assign(node);                          // ids from the node's database entry
//     ref.codeWeak(codec, "target", 8);          // stored as (object id, database id)
//     ...
//     ZUtils::Ptr<ZScene::Node> target;
//     ZUtils::Ptr<ZUtils::WorkItem> loader;
//     if (ZUtils::succeeded(ref.resolve(target.putVoid(), ZScene::Node::kIID, loader.put())) && loader)
//         ... queue the loader; `target` is filled when it has run ...
//
// Resolving a reference whose database is not open posts the object store's request
// for it (message 5 about ZStore::Database, fields 0 none, 4 the database id, 1 the
// object id) through the engine message service and fails with kNothingFound; a later
// resolve tries again.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/WorkQueue.h"

namespace ZIO {
class Codec;
}
namespace ZStore {
class Database;
class Storable;
} // namespace ZStore

namespace ZScene {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(uint32_t oid, const ZUtils::UUID& databaseId) : mOid(oid), mDatabaseId(databaseId) {}
    // Copies the ids and the object held.
    ObjectRef(const ObjectRef& other) = default;
    ObjectRef& operator=(const ObjectRef& other) = default;

    // Whether the reference names an object (by id or held).
    bool isSet() const { return mOid != 0 || mObject; }
    uint32_t oid() const { return mOid; }
    const ZUtils::UUID& databaseId() const { return mDatabaseId; }
    // The object held, or null (not counted).
    ZUtils::Unknown* object() const { return mObject.get(); }

    // Refers to the object and holds it: a stored object gives its object id and its
    // database's id; any other object leaves both ids clear. Null clears everything.
    void assign(ZUtils::Unknown* object);
    // Takes the ids of a stored object (the null database id when its database is
    // gone); the object is not held.
    void setStorable(ZStore::Storable* storable);
    // Takes the ids of an object that an open database holds; kNothingFound (both ids
    // cleared) for an object that none holds. The object is not held.
    ZUtils::Result setFromDatabases(ZUtils::Unknown* object);
    // Drops the ids and the object.
    void clear();

    // Codes the ids as the codec's weak reference under `name`. Reading new ids drops
    // the object held.
    ZUtils::Result codeWeak(ZIO::Codec* codec, const char* name, uint32_t flags);
    // The open database with the reference's database id, with a reference;
    // kNothingFound for the null id or when no open database has it.
    ZUtils::Result getDatabase(ZStore::Database** out) const;
    // The object as interface `iid` in *out: the object held, or one in memory at
    // once; otherwise *item receives the database's loader, which fills *out (that
    // must stay valid) when it has run (with no `item` the object is loaded before
    // resolve returns). kFailure when the reference names nothing;
    // kNothingFound for the null database id, and, after posting the request for it,
    // for a database that is not open.
    ZUtils::Result resolve(void** out, const ZUtils::UUID& iid, ZUtils::WorkItem** item) const;

    // Equal when both hold the same object or carry the same ids; references to
    // objects outside any database are equal only when they hold the same object.
    bool operator==(const ObjectRef& other) const;

private:
    uint32_t mOid = 0;
    ZUtils::UUID mDatabaseId{};
    // The object's identity (its Unknown face), counted.
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZScene

namespace ZStore {
// The same reference under the object store's name for it.
using ObjectRef = ZScene::ObjectRef;
} // namespace ZStore
