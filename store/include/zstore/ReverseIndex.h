// The reverse of a name index: object ids to names.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZStore {

class EnumOID;

class ReverseIndex : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReverseIndex, ZUtils::Unknown, "{AD853C30-AA4B-11D8-8853-000A3A50670E}");

    // The name of the id, or null; valid while its page stays loaded and unchanged.
    virtual const char* getName(uint32_t oid) = 0;
    // Binds the id to the name (a present id gets the new name).
    virtual ZUtils::Result add(uint32_t oid, const char* name) = 0;
    // 0 when removed or the index is empty; kNoSuchObject when the id has no entry.
    virtual ZUtils::Result remove(uint32_t oid) = 0;
    // The ids in ascending order.
    virtual ZUtils::Result enumerateOids(EnumOID** out) = 0;
};

// The stored reverse index ("ZStore::CReverseIndex").
class CReverseIndex {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{82208E60-AA5A-11D8-8853-000A3A50670E}");
};

// A page of the stored reverse index ("ZStore::ReverseIndexNode").
inline constexpr ZUtils::UUID kReverseIndexNodeClass = ZUtils::UUID::literal("{44624460-AA5B-11D8-8853-000A3A50670E}");

} // namespace ZStore
