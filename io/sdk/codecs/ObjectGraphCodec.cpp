/*
 * Routes an object field to the derived codec's writer or reader and supplies the steps those two
 * build on. When writing, identify turns a pointer into a stream id and tells a first meeting from
 * a repeat. When reading, referTo resolves an id met before, while a new one goes through
 * makeObject and, once its fields are read, adoptObject. The read table and its journal change
 * together: adoptObject adds to both, forgetObjectsSince takes the newest entries from both, and
 * forgetObjects empties them.
 */
#include "ObjectGraphCodec.h"

#include "IOLog.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"

namespace ZIO {

ZUtils::Result ObjectGraphCodec::codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                                            void** object, uint32_t)
{
    if (!object)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Codec::codeObject needs an object pointer", ioCategory());
    if (mWrite)
        return writeObject(name, object);
    if (mRead)
        return readObject(name, outer, iid, object);
    // Before a stream is set in either direction, the call succeeds and leaves *object as it was.
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectGraphCodec::forgetObjects()
{
    mReadObjects.clear();
    mReadJournal.clear();
    mFactory = nullptr;
    mWrittenObjects.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectGraphCodec::allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count)
{
    // A null list lifts the limit, while a list with a count of 0 sets one that no class passes.
    mClassesLimited = classes != nullptr;
    mAllowedClasses.clear();
    for (uint32_t i = 0; classes && i < count; ++i)
        mAllowedClasses.add(classes[i]);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectGraphCodec::identify(void* object, WrittenObject* written)
{
    *written = WrittenObject{};
    if (!object)
        return ZUtils::kSuccess;
    ZUtils::Unknown* given = static_cast<ZUtils::Unknown*>(object);
    // One object can be reached through different interface pointers, so the table is keyed by
    // what the query for Unknown yields.
    ZUtils::Ptr<ZUtils::Unknown> identity;
    identity.query(given);
    written->streamId = mWrittenObjects.find(identity.get());
    if (written->streamId)
        return ZUtils::kSuccess;
    // This comes before the object is added, so one that does not answer Persistent uses up no id
    // and keeps streamId 0.
    ZUtils::Result result = written->persistent.query(given);
    if (ZUtils::failed(result))
        return result;
    written->streamId = mWrittenObjects.add(identity.get());
    written->inFull = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectGraphCodec::referTo(uint32_t streamId, const ZUtils::UUID& iid, void** object)
{
    if (streamId == 0)
        return 1;
    Persistent* known = mReadObjects.find(streamId);
    if (!known)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    ZUtils::Result result = known->queryInterface(iid, object);
    return ZUtils::failed(result) ? result : 1;
}

ZUtils::Result ObjectGraphCodec::makeObject(const ZUtils::UUID& clsid, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                                            void** object, ZUtils::Ptr<Persistent>& persistent)
{
    // An object already there is reused without consulting clsid or the class limit, which govern
    // new objects only.
    if (*object) {
        if (outer) {
            static constinit ZUtils::LogSite site{ZUtils::kLogError, "io", "io/sdk/codec", 1063};
            if (site.enabled())
                site.write("Can't aggregate when re-loading an existing object");
            return ZUtils::kNoAggregation;
        }
        return persistent.query(static_cast<ZUtils::Unknown*>(*object));
    }
    if (mClassesLimited) {
        bool allowed = false;
        for (uint32_t i = 0; i < mAllowedClasses.count() && !allowed; ++i)
            allowed = mAllowedClasses[i] == clsid;
        if (!allowed)
            return ZUtils::raiseErrorf(ZUtils::kClassNotAvailable, ioCategory(),
                                       "Objects of class %s are not read here", clsid.toString().utf8());
    }
    if (!outer)
        return createObject(clsid, persistent);
    if (iid != ZUtils::Unknown::kIID)
        return ZUtils::raiseError(ZUtils::kNoAggregation, "An aggregated object must be asked for Unknown",
                                  ioCategory());
    // The new object's own identity, which the outer object keeps.
    ZUtils::Result result = ZUtils::PtrBase::createInstance(clsid, outer, iid, object);
    // An aggregated object's ordinary queryInterface goes to the outer object, so Persistent is
    // asked for through the object's own non-delegating face.
    if (ZUtils::succeeded(result))
        result = static_cast<ZUtils::NDUnknown*>(*object)->ndQueryInterface(Persistent::kIID, persistent.putVoid());
    return result;
}

ZUtils::Result ObjectGraphCodec::createObject(const ZUtils::UUID& clsid, ZUtils::Ptr<Persistent>& persistent)
{
    if (!mFactories)
        mFactories = ZUtils::CFactoryManager();
    if (!mFactories)
        return ZUtils::kFailure;
    if (!mFactory || mFactoryClass != clsid) {
        // Cleared before the lookup, so that a failure cannot leave the old factory behind;
        // mFactoryClass changes only on success. For classes A, A, B, A the lookup runs three
        // times.
        mFactory = nullptr;
        ZUtils::Result result = mFactories->getClassFactory(clsid, mFactory.put());
        if (ZUtils::failed(result))
            return result;
        mFactoryClass = clsid;
    }
    return mFactories->createInstanceFromFactory(mFactory.get(), nullptr, Persistent::kIID, persistent.putVoid());
}

void ObjectGraphCodec::forgetObjectsSince(uint32_t mark)
{
    // With a mark of 2 and a journal of 4, 5, 6, 7, ids 7 and 6 are erased in that order, and 4
    // and 5 stay.
    while (mReadJournal.size() > mark) {
        mReadObjects.erase(mReadJournal.back());
        mReadJournal.pop_back();
    }
}

ZUtils::Result ObjectGraphCodec::adoptObject(uint32_t streamId, ZUtils::Ptr<Persistent>& persistent,
                                             ZUtils::Unknown* outer, bool reloading, const ZUtils::UUID& iid,
                                             void** object)
{
    // Must come before the detach below, which empties `persistent`.
    mReadObjects.assign(streamId, persistent.get());
    mReadJournal.push_back(streamId);
    // Here *object is already set: makeObject stored the aggregated object's identity in it, or it
    // held the reloaded object from the start.
    if (outer || reloading)
        return ZUtils::kSuccess;
    if (iid == Persistent::kIID) {
        *object = persistent.detach();
        return ZUtils::kSuccess;
    }
    return persistent->queryInterface(iid, object);
}

ZUtils::String ObjectGraphCodec::registeredClassName(const ZUtils::UUID& clsid)
{
    // A class that is not registered is an ordinary outcome here, answered with an empty string.
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (manager && ZUtils::succeeded(manager->getFactoryExt(clsid, factory.put())) && factory)
        return ZUtils::String(factory->className());
    return ZUtils::String();
}

} // namespace ZIO
