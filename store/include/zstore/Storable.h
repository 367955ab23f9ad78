// The face of every stored object's entry: asking any object of a database for
// Storable reaches the entry that holds it (the object is aggregated inside it).
//
//     ZUtils::Ptr<ZStore::Storable> stored;
//     if (ZUtils::succeeded(stored.query(object))) {
//         ... change the object ...
//         stored->setModified(true);      // written by the database's next flush
//     }
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class Database;
class EnumOID;

class Storable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Storable, ZUtils::Unknown, "{05536819-8FA7-4394-ADCB-9D25560FEAA4}");

    // The database with a reference, or null for a deleted object. 0.
    virtual ZUtils::Result getDatabase(Database** out) = 0;
    virtual uint32_t getOid() = 0;
    virtual bool isModified() = 0;
    // The ids of the objects this one refers to through references whose masks share
    // a bit with the flags (and through plain object ids whose masks do).
    virtual ZUtils::Result enumReferences(int32_t flags, EnumOID** out) = 0;
    // A modified object stays in memory until it is saved or its change is dropped.
    virtual ZUtils::Result setModified(bool modified) = 0;
    // Tells the database that the object changed (without changing the flag).
    virtual ZUtils::Result announceModified() = 0;
    // Writes the object when it is modified.
    virtual ZUtils::Result save() = 0;
    // Decodes the object (and, as the flags say, the objects it reaches) again from
    // its stored form; flags 2 decodes every stored object reached again.
    virtual ZUtils::Result reload(int32_t flags) = 0;
    // The reload as a work item, with a reference for the caller.
    virtual ZUtils::Result createReloader(int32_t flags, ZUtils::WorkItem** out) = 0;
};

} // namespace ZStore
