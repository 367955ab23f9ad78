// What the sky bodies' classes share in storing themselves: object references and
// marking the stored object modified.
#pragma once

#include <stdint.h>

#include "zio/StoredLinks.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace HV {

// The reference flags of the links to other objects (ZIO::codeObjectLink).
inline constexpr uint32_t kReferenceFlags = 1;

// Marks the stored object that holds `object` modified (nothing outside a database).
inline void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

} // namespace HV
