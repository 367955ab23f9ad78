/*
 * Fills a host list with entries and lays a host set over it.
 */
#include "EntrySet.h"

namespace ZShowPlan {

ZUtils::Ptr<ZStudio::ObjectSet> entrySetOf(const std::vector<ZUtils::Ptr<ZStudio::Entry>>& entries)
{
    ZUtils::Ptr<ZStudio::ObjectList> list;
    ZUtils::Ptr<ZStudio::ObjectSet> set;
    if (ZUtils::failed(list.create(ZStudio::kObjectListClass)) || !list ||
        ZUtils::failed(set.create(ZStudio::kObjectSetClass)) || !set)
        return nullptr;
    // No entries, or only null ones, still give a set, over an empty list.
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : entries)
        if (entry)
            list->add(entry.get(), 1);
    set->setList(list.get());
    return set;
}

} // namespace ZShowPlan
