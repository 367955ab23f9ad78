// Handing out the objects of a list as a new collector:
//
//     return ZUtils::collectObjects(mEntries, [](const Entry* entry) { return entry->node.get(); }, out);
#pragma once

#include "zutils/Collectors.h"
#include "zutils/Result.h"

namespace ZUtils {

// A new collector of the object `objectOf` gives for each element (null ones too), in
// order, in *out. When no collector can be made, *out is null and the error raised is
// returned.
template <class Elements, class ObjectOf>
Result collectObjects(const Elements& elements, ObjectOf objectOf, UnknownCollector** out)
{
    *out = nullptr;
    CUnknownCollector collector;
    if (!collector)
        return lastError();
    for (const auto& element : elements) {
        Unknown* object = objectOf(element);
        collector->add(1, &object);
    }
    *out = collector.detach();
    return kSuccess;
}

} // namespace ZUtils
