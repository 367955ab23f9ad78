// Name indexes: names bound to object ids.
//
//     ZUtils::Ptr<ZStore::Index> names;
//     database->getNameIndex(names.put());
//     names->add("ui/menus/main", oid);          // "ui/" and "ui/menus/" become nested indexes
//     uint32_t found = names->lookup("ui/menus/main");
//
// A name that contains "/" is a path: its leading components name nested indexes.
// Names are compared byte by byte (code-point order, case sensitive).
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class EnumOID;
class EnumText;
class ReverseIndex;

class Index : public ZUtils::Unknown {
public:
    Z_INTERFACE(Index, ZUtils::Unknown, "{22BD018F-3396-4991-B201-7B7018D84D7A}");

    // The object bound to the name, loaded at once; kNoSuchObject when unbound.
    virtual ZUtils::Result getObject(const char* name, const ZUtils::UUID& interfaceId, void** out) = 0;
    // The database's load work item for the object bound to the name.
    virtual ZUtils::Result getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                          ZUtils::WorkItem** item) = 0;
    // The object id bound to the name; 0 when none.
    virtual uint32_t lookup(const char* name) = 0;
    // A name of the object id, or null; valid until the index next changes or is
    // asked for another name.
    virtual const char* getName(uint32_t oid) = 0;
    // Binds the name to the stored object.
    virtual ZUtils::Result addObject(const char* name, ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result add(const char* name, uint32_t oid) = 0;
    // 0 when removed; a name that was not bound gives 1 from the stored index and 0
    // from the memory index.
    virtual ZUtils::Result remove(const char* name) = 0;
    // The names in order from the first not less than `start` (all without one);
    // `recursive` also enters nested indexes.
    virtual ZUtils::Result enumerateNames(EnumText** out, const char* start, bool recursive) = 0;
    // The bound object ids, in the order of their names.
    virtual ZUtils::Result enumerateOids(EnumOID** out) = 0;
    // Accepted only while the index has never held a name.
    virtual ZUtils::Result setReverseIndex(ReverseIndex* reverse) = 0;
    virtual ZUtils::Result getReverseIndex(ReverseIndex** out) = 0;
};

// The stored name index ("ZStore::CIndex"), created in a database with
// Database::createObject.
class CIndex {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{16DED091-4DFC-4C9D-B91B-75C0AEBEDAE2}");
};

// A page of the stored name index ("ZStore::IndexNode").
inline constexpr ZUtils::UUID kIndexNodeClass = ZUtils::UUID::literal("{97BCC9E0-1070-11D8-9000-0050DADF7A2A}");

} // namespace ZStore
