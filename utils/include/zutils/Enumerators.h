// Enumerators: how lists cross component boundaries.
//
// One interface family per element type: EnumX walks the items with a cursor,
// BoundedEnumX also tells how many are left, XCollector (Collectors.h) also takes
// items. One collector object answers all three at the same address.
//
//     ZUtils::Ptr<ZUtils::EnumUnknown> items = ...;
//     ZUtils::Unknown* item;
//     while (items->next(1, &item, nullptr) == 0) {   // 1 at the end
//         use(item);
//         item->release();                            // handed out with a reference
//     }
//
// (zutils/EnumWalk.h has the walks: forEachItem, forEachOffering, itemsOf ...)
//
// | X              | items handed out                                       |
// |----------------|--------------------------------------------------------|
// | Unknown        | Unknown*, each with a reference for the caller         |
// | String         | const char* UTF-8 texts owned by the enumerator ("" for |
// |                | an empty item), valid while it lives                   |
// | UInt32         | uint32_t                                               |
// | SymbolID       | uint32_t symbol identifiers                            |
// | SymbolPlusSlot | SymbolPlusSlot pairs                                   |
// | UUID           | UUID                                                   |
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZUtils {

// A symbol identifier and a slot number.
struct SymbolPlusSlot {
    uint32_t symbol = 0;
    uint32_t slot = 0xFFFFFFFFu;

    bool operator==(const SymbolPlusSlot& other) const = default;
};

// The operations of every enumerator over items of type T; Enum is the enumerator
// interface itself (the type clone hands out).
template <class T, class Enum>
class EnumBase : public Unknown {
public:
    // Hands out up to n items from the cursor on into out[0..n) and stores their
    // number in *fetched (when fetched is not null). 0 when n items were handed
    // out, 1 when the end came first.
    virtual Result next(uint32_t n, T* out, uint32_t* fetched) = 0;
    // Moves the cursor on by n, stopping at the end: 0, or 1 when fewer than n
    // items remained.
    virtual Result skip(uint32_t n) = 0;
    // Moves the cursor back to the first item; 0.
    virtual Result reset() = 0;
    // A new enumerator of the same class with copies of all items, its cursor at
    // the first item, handed out with one reference; 0.
    virtual Result clone(Enum** out) = 0;
};

// An enumerator that knows how many items are left.
template <class T, class Enum>
class BoundedEnumBase : public Enum {
public:
    // The number of items not yet handed out.
    virtual uint32_t remaining() = 0;
};

class EnumUnknown : public EnumBase<Unknown*, EnumUnknown> {
public:
    Z_INTERFACE(EnumUnknown, Unknown, "{00000100-0000-0000-C000-000000000046}");
};
class BoundedEnumUnknown : public BoundedEnumBase<Unknown*, EnumUnknown> {
public:
    Z_INTERFACE(BoundedEnumUnknown, EnumUnknown, "{F7EFBF68-345B-11DC-9900-0019D1030FFD}");
};

class EnumString : public EnumBase<const char*, EnumString> {
public:
    Z_INTERFACE(EnumString, Unknown, "{00000101-0000-0000-C000-000000000046}");
};
class BoundedEnumString : public BoundedEnumBase<const char*, EnumString> {
public:
    Z_INTERFACE(BoundedEnumString, EnumString, "{F7EFBF69-345B-11DC-9900-0019D1030FFD}");
};

class EnumUInt32 : public EnumBase<uint32_t, EnumUInt32> {
public:
    Z_INTERFACE(EnumUInt32, Unknown, "{9A494AD0-219F-11D9-8326-009096F0E24A}");
};
class BoundedEnumUInt32 : public BoundedEnumBase<uint32_t, EnumUInt32> {
public:
    Z_INTERFACE(BoundedEnumUInt32, EnumUInt32, "{F7EFBF6A-345B-11DC-9900-0019D1030FFD}");
};

class EnumSymbolID : public EnumBase<uint32_t, EnumSymbolID> {
public:
    Z_INTERFACE(EnumSymbolID, Unknown, "{71E4BE08-B6C7-11DB-B0AA-00FF11E0B59E}");
};
class BoundedEnumSymbolID : public BoundedEnumBase<uint32_t, EnumSymbolID> {
public:
    Z_INTERFACE(BoundedEnumSymbolID, EnumSymbolID, "{F7EFBF6B-345B-11DC-9900-0019D1030FFD}");
};

class EnumSymbolPlusSlot : public EnumBase<SymbolPlusSlot, EnumSymbolPlusSlot> {
public:
    Z_INTERFACE(EnumSymbolPlusSlot, Unknown, "{4BD3BF80-C724-11DB-8F00-000FEAE922AD}");
};
class BoundedEnumSymbolPlusSlot : public BoundedEnumBase<SymbolPlusSlot, EnumSymbolPlusSlot> {
public:
    Z_INTERFACE(BoundedEnumSymbolPlusSlot, EnumSymbolPlusSlot, "{F7EFBF6C-345B-11DC-9900-0019D1030FFD}");
};

class EnumUUID : public EnumBase<UUID, EnumUUID> {
public:
    Z_INTERFACE(EnumUUID, Unknown, "{48B7FFB0-A285-11D8-8853-000A3A50670E}");
};
class BoundedEnumUUID : public BoundedEnumBase<UUID, EnumUUID> {
public:
    Z_INTERFACE(BoundedEnumUUID, EnumUUID, "{F7EFBF6D-345B-11DC-9900-0019D1030FFD}");
};

} // namespace ZUtils
