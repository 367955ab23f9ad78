// The identity of an engine object, by which the host's controls tell whether two
// interface pointers reach the same object.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZStudioHost {

// The object's identity (its Unknown interface, the same through whichever of its
// interfaces it is reached); null for none.
inline ZUtils::Unknown* identity(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZUtils::Unknown> unknown;
    if (!object || ZUtils::failed(unknown.query(object)))
        return nullptr;
    return unknown.get();
}

} // namespace ZStudioHost
