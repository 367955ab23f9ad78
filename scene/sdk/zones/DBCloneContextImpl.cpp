/*
 * Records which copy belongs to which source while objects are cloned, and makes the copies.
 * addMapping fills two maps together, so a pair can be looked up from either side. createClone
 * gets its object from makeCopy, which tries the database first when one is set, and then records
 * the pair.
 */
#include "DBCloneContextImpl.h"

#include "zscene/Node.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace ZScene {

namespace {

// The object's identity: links reach one object through different interfaces.
ZUtils::Unknown* identity(ZUtils::Unknown* object)
{
    // The result is borrowed: the reference taken by the query ends on return, and the caller's
    // hold on `object` keeps the pointer valid.
    ZUtils::Ptr<ZUtils::Unknown> unknown;
    unknown.query(object);
    return unknown ? unknown.get() : object;
}

} // namespace

ZUtils::Result DBCloneContextImpl::getClone(ZUtils::Unknown* source, ZUtils::Unknown** out)
{
    if (!source)
        return ZUtils::kFailure;
    // Without a copy the source itself is handed out together with kFailure, so a link to an
    // object that was not cloned can go on pointing at the original. The caller owns a reference
    // in both cases.
    auto found = mCopies.find(identity(source));
    *out = found != mCopies.end() ? found->second.second.get() : source;
    (*out)->addRef();
    return found != mCopies.end() ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result DBCloneContextImpl::getSource(ZUtils::Unknown* copy, ZUtils::Unknown** out)
{
    if (!copy)
        return ZUtils::kFailure;
    auto found = mSources.find(identity(copy));
    if (found == mSources.end())
        return ZUtils::kFailure;
    *out = found->second.second.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

void DBCloneContextImpl::put(Map& map, ZUtils::Unknown* key, ZUtils::Unknown* value)
{
    // Mapping a key again replaces its pair. The pair holds the key object too, because the map
    // key is a bare address that another object could take once the first is gone.
    map[identity(key)] = {ZUtils::Ptr<ZUtils::Unknown>(key), ZUtils::Ptr<ZUtils::Unknown>(value)};
}

ZUtils::Result DBCloneContextImpl::addMapping(ZUtils::Unknown* source, ZUtils::Unknown* copy)
{
    if (!source || !copy)
        return ZUtils::kFailure;
    put(mCopies, source, copy);
    put(mSources, copy, source);
    return ZUtils::kSuccess;
}

std::string DBCloneContextImpl::copyName(ZUtils::Unknown* source)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    if (!mNaming || ZUtils::failed(stored.query(source)) || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return std::string();
    const char* name = names->getName(stored->getOid());
    // With prefix "old_", name "door" and suffix "_2" the copy is called "old_door_2". A source
    // without a name gives an empty string even when a prefix is set.
    return name && *name ? mPrefix + name + mSuffix : std::string();
}

ZUtils::Ptr<ZUtils::Unknown> DBCloneContextImpl::makeCopy(const ZUtils::UUID& classId, ZUtils::Unknown* source)
{
    ZUtils::Ptr<Cloneable> copy;
    if (mDatabase) {
        std::string name = copyName(source);
        // An empty name is passed as null, so the object is created unnamed. Only kNoAggregation
        // leads on to the plain instance below; after other results the pointer is returned as it
        // stands.
        ZUtils::Result made =
            mDatabase->createObject(0, name.empty() ? nullptr : name.c_str(), classId, Cloneable::kIID, copy.putVoid());
        // A class the database cannot hold is copied outside it.
        if (made != ZUtils::kNoAggregation)
            return ZUtils::Ptr<ZUtils::Unknown>(copy.get());
        copy = nullptr;
    }
    ZUtils::PtrBase::createInstance(classId, nullptr, Cloneable::kIID, copy.putVoid());
    return ZUtils::Ptr<ZUtils::Unknown>(copy.get());
}

ZUtils::Result DBCloneContextImpl::createClone(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId,
                                               ZUtils::Unknown* source, void** out)
{
    ZUtils::Ptr<ZUtils::Unknown> copy = makeCopy(classId, source);
    if (!copy)
        return ZUtils::kFailure;
    copy->queryInterface(interfaceId, out);
    // Recorded as soon as the copy exists, so a later getClone for this source finds it.
    return addMapping(source, copy.get());
}

ZUtils::Result DBCloneContextImpl::getDatabase(ZStore::Database** out)
{
    if (mDatabase) {
        *out = mDatabase.get();
        mDatabase->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DBCloneContextImpl::setNamePrefix(const char* prefix)
{
    // Null counts as empty, as a std::string cannot be assigned from a null pointer.
    mPrefix = prefix ? prefix : "";
    return ZUtils::kSuccess;
}

ZUtils::Result DBCloneContextImpl::setNameSuffix(const char* suffix)
{
    mSuffix = suffix ? suffix : "";
    return ZUtils::kSuccess;
}

} // namespace ZScene
