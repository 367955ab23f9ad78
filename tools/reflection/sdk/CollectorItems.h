// The items of a collector, each asked for one interface (items without it are left
// out); the collector is read to its end.
#pragma once

#include <vector>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZReflectionTools {

template <class T>
std::vector<ZUtils::Ptr<T>> itemsOf(ZUtils::UnknownCollector* collector)
{
    std::vector<ZUtils::Ptr<T>> items;
    ZUtils::Unknown* item = nullptr;
    while (collector && collector->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<T> typed;
        typed.query(item);
        item->release();
        if (typed)
            items.push_back(typed);
    }
    return items;
}

} // namespace ZReflectionTools
