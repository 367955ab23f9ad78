// Handing out the objects of a list as a new collector:
//
//     return ZUtils::collectObjects(mEntries, [](const Entry* entry) { return entry->node.get(); }, out);
//     return ZUtils::collectObjects(mChildren, out, ZUtils::OnAddFailure::kReturn);   // a list of Ptr
#pragma once

#include "zutils/Collectors.h"
#include "zutils/Result.h"

namespace ZUtils {

// What collectObjects does when the collector cannot take an object (it is out of
// memory): leave the object out and go on with the next, or give up and return the
// failure.
enum class OnAddFailure { kLeaveOut, kReturn };

// A new collector of the object `objectOf` gives for each element (null ones too), in
// order, in *out. When no collector can be made, or an object cannot be added and
// `onAddFailure` says to return, *out is null and the error is returned.
template <class Elements, class ObjectOf>
Result collectObjects(const Elements& elements, ObjectOf objectOf, UnknownCollector** out,
                      OnAddFailure onAddFailure = OnAddFailure::kLeaveOut)
{
    *out = nullptr;
    CUnknownCollector collector;
    if (!collector)
        return lastError();
    for (const auto& element : elements) {
        Unknown* object = objectOf(element);
        Result result = collector->add(1, &object);
        if (failed(result) && onAddFailure == OnAddFailure::kReturn)
            return result;
    }
    *out = collector.detach();
    return kSuccess;
}

// The same for a list of smart pointers (Ptr): the objects they hold.
template <class Pointers>
Result collectObjects(const Pointers& pointers, UnknownCollector** out,
                      OnAddFailure onAddFailure = OnAddFailure::kLeaveOut)
{
    return collectObjects(
        pointers, [](const auto& pointer) { return pointer.get(); }, out, onAddFailure);
}

} // namespace ZUtils
