// Collectors: enumerators that a producer fills before handing them out.
//
//     ZUtils::CStringCollector names;              // a new, empty collector
//     if (!names) return ZUtils::lastError();
//     const char* texts[] = {"alpha", "beta"};
//     names->add(2, texts);
//     *out = names.detach();                       // as an EnumString*: same object
//
// Items are handed out in the order they were added; the cursor stays where it is
// while items are added. A collector is used by one task at a time.
#pragma once

#include <stdint.h>

#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"

namespace ZUtils {

// The operations that fill a collector with items of type T.
template <class T, class BoundedEnum>
class CollectorBase : public BoundedEnum {
public:
    // Appends n items in order (components get a reference, texts are copied).
    virtual Result add(uint32_t n, const T* items) = 0;
    // Makes room for n items; 0 empties the collector (items destroyed, storage
    // freed, cursor back at the start).
    virtual Result reserve(uint32_t n) = 0;
};

class UnknownCollector : public CollectorBase<Unknown*, BoundedEnumUnknown> {
public:
    Z_INTERFACE(UnknownCollector, BoundedEnumUnknown, "{379A0060-21A2-11D9-8326-009096F0E24A}");
};
class StringCollector : public CollectorBase<const char*, BoundedEnumString> {
public:
    Z_INTERFACE(StringCollector, BoundedEnumString, "{73F2DA00-21A2-11D9-8326-009096F0E24A}");
};
class UInt32Collector : public CollectorBase<uint32_t, BoundedEnumUInt32> {
public:
    Z_INTERFACE(UInt32Collector, BoundedEnumUInt32, "{79861320-21A2-11D9-8326-009096F0E24A}");
};
class SymbolIDCollector : public CollectorBase<uint32_t, BoundedEnumSymbolID> {
public:
    Z_INTERFACE(SymbolIDCollector, BoundedEnumSymbolID, "{DC4A2E08-B6C8-11DB-B0AA-00FF11E0B59E}");
};
class SymbolPlusSlotCollector : public CollectorBase<SymbolPlusSlot, BoundedEnumSymbolPlusSlot> {
public:
    Z_INTERFACE(SymbolPlusSlotCollector, BoundedEnumSymbolPlusSlot, "{A6CB5D28-C73B-11DB-8F00-000FEAE922AD}");
};
class UUIDCollector : public CollectorBase<UUID, BoundedEnumUUID> {
public:
    Z_INTERFACE(UUIDCollector, BoundedEnumUUID, "{BA1D7ACC-8EF0-4990-97EE-F24D566C0275}");
};

// Handles that create a new, empty collector of their class when constructed (null
// when that fails, with the error raised).
class CUnknownCollector : public Ptr<UnknownCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{06BBC5D0-21A3-11D9-8326-009096F0E24A}");
    CUnknownCollector() : Ptr(kCLSID) {}
};
class CStringCollector : public Ptr<StringCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{4ACAE5B0-21A3-11D9-8326-009096F0E24A}");
    CStringCollector() : Ptr(kCLSID) {}
};
class CUInt32Collector : public Ptr<UInt32Collector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{4F7A6FE0-21A3-11D9-8326-009096F0E24A}");
    CUInt32Collector() : Ptr(kCLSID) {}
};
class CSymbolIDCollector : public Ptr<SymbolIDCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{89A84C1E-B6CA-11DB-B0AA-00FF11E0B59E}");
    CSymbolIDCollector() : Ptr(kCLSID) {}
};
class CSymbolPlusSlotCollector : public Ptr<SymbolPlusSlotCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{D43D6962-C73C-11DB-8F00-000FEAE922AD}");
    CSymbolPlusSlotCollector() : Ptr(kCLSID) {}
};
class CUUIDCollector : public Ptr<UUIDCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1B760F4C-957B-48A7-8C0A-8E4497893F1C}");
    CUUIDCollector() : Ptr(kCLSID) {}
};

} // namespace ZUtils
