// A set of distinct objects kept in order by a comparison (by default by their
// addresses), storable like any other object; in a database its tree nodes are
// stored objects of the same database.
//
//     ZStore::CSet set;
//     set->add(object);                          // true once, then false
//     ZUtils::Ptr<ZUtils::EnumUnknown> items;
//     set->iterate(items.put());                 // elements in comparison order
#pragma once

#include <stdint.h>

#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZStore {

// Orders the elements of a set.
class Comparison : public ZUtils::Unknown {
public:
    Z_INTERFACE(Comparison, ZUtils::Unknown, "{5FFEBE83-8586-11D9-9561-000BDB994A6C}");

    // -1 when a orders before b, 1 when after, 0 when they are the same element.
    virtual int32_t compare(ZUtils::Unknown* a, ZUtils::Unknown* b) = 0;
};

class Set : public ZUtils::Unknown {
public:
    Z_INTERFACE(Set, ZUtils::Unknown, "{600C16D9-B897-11D9-93F5-0003C923BD89}");

    // False (and nothing changes) when an element comparing equal is present.
    virtual bool add(ZUtils::Unknown* object) = 0;
    // True when an element comparing equal was found and removed.
    virtual bool remove(ZUtils::Unknown* object) = 0;
    // Empties the set; nodes stored in a database are deleted from it.
    virtual void clear() = 0;
    // Whether an element comparing equal is present; `element` (when not null)
    // receives it with a reference added, or null.
    virtual bool contains(ZUtils::Unknown* object, ZUtils::Unknown** element) = 0;
    // A new enumerator of the elements in order, at the first element.
    virtual void iterate(ZUtils::EnumUnknown** out) = 0;
    // Replaces the comparison (null: address order). The tree is not reordered, so
    // set it while the set is empty.
    virtual void setComparison(Comparison* comparison) = 0;
    // The comparison with a reference added, or null for address order.
    virtual void getComparison(Comparison** out) = 0;
};

// A new, empty set ("ZStore::CSet").
class CSet : public ZUtils::Ptr<Set> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{600C16DA-B897-11D9-93F5-0003C923BD89}");
    CSet() : Ptr(kCLSID) {}
};

} // namespace ZStore
