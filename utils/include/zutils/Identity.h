// The identity of an object: its Unknown interface (that of the outer object when it
// is aggregated), so that two interface pointers of one object compare equal.
//
//     if (ZUtils::sameObject(node, selected)) ...
//     seen.push_back(ZUtils::identityOf(node));
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

// The object's Unknown pointer; null for null. No reference is kept: the pointer
// stands for the object only while the caller holds it.
inline Unknown* identityOf(Unknown* object)
{
    Ptr<Unknown> identity;
    if (object)
        identity.query(object);
    return identity.get();
}

// Whether the two pointers reach one object (two nulls count as the same).
inline bool sameObject(Unknown* a, Unknown* b)
{
    return identityOf(a) == identityOf(b);
}

} // namespace ZUtils
