// An object's interfaces: one asked for by its type, and the object's identity, its
// Unknown interface (that of the outer object when it is aggregated), so that two
// interface pointers of one object compare equal.
//
//     if (ZUtils::Ptr<Shape> shape = ZUtils::as<Shape>(object)) ...
//     if (ZUtils::sameObject(node, selected)) ...
//     seen.push_back(ZUtils::identityOf(node));
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

// The object's interface I, with a reference; null when it has none (or for no object).
template <class I>
Ptr<I> as(Unknown* object)
{
    Ptr<I> answer;
    if (object)
        answer.query(object);
    return answer;
}

// The object's Unknown pointer; null for null. No reference is kept: the pointer
// stands for the object only while the caller holds it.
inline Unknown* identityOf(Unknown* object)
{
    return as<Unknown>(object).get();
}

// Whether the two pointers reach one object (two nulls count as the same).
inline bool sameObject(Unknown* a, Unknown* b)
{
    return identityOf(a) == identityOf(b);
}

} // namespace ZUtils
