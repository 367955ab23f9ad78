// Object sets: a stored map from symbol ids to objects, with the interface id its
// members are meant to implement.
//
//     ZShell::CObjectSet set;                         // "ZShell::CObjectSet"
//     set->addObject(kWalkSymbol, walkAnimation);
//     ZUtils::Ptr<Animation> walk;
//     set->getObject(kWalkSymbol, Animation::kIID, walk.putVoid());
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZShell {

// A key is present already (addObject).
inline constexpr ZUtils::Result kObjectSetKeyExists = ZUtils::resultCode(0x80040008);
// No such key (getObject, removeObject).
inline constexpr ZUtils::Result kObjectSetNoKey = ZUtils::resultCode(0x80040009);

class ObjectSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectSet, ZUtils::Unknown, "{00278536-C0C5-11DA-8CCC-000A3A67CB55}");

    // A new collector holding every key in ascending order.
    virtual ZUtils::Result getKeys(ZUtils::SymbolIDCollector** out) = 0;
    // The member as interface `iid` (its answer to the query); a key filed with no
    // object gives 0 and leaves `out` as it was; kObjectSetNoKey for an absent key.
    virtual ZUtils::Result getObject(uint32_t key, const ZUtils::UUID& iid, void** out) = 0;
    // Files the object (counted; null allowed) under a new key; kObjectSetKeyExists
    // (nothing changed) when the key is present.
    virtual ZUtils::Result addObject(uint32_t key, ZUtils::Unknown* object) = 0;
    // kObjectSetNoKey when the key is absent.
    virtual ZUtils::Result removeObject(uint32_t key) = 0;
    // The members' interface id (Unknown's until set).
    virtual ZUtils::Result getInterfaceId(ZUtils::UUID* out) = 0;
    // Does not mark the set modified.
    virtual ZUtils::Result setInterfaceId(const ZUtils::UUID& iid) = 0;
};

// A new, empty object set.
class CObjectSet : public ZUtils::Ptr<ObjectSet> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0027853E-C0C5-11DA-8CCC-000A3A67CB55}");
    CObjectSet() : Ptr(kCLSID) {}
};

} // namespace ZShell
