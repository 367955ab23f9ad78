#include "PageLists.h"

#include "zsframework/CommandContexts.h"

namespace ZStudio {

std::vector<ZUtils::Ptr<ZUtils::Unknown>> collectedObjects(ZUtils::UnknownCollector* collector)
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> found;
    if (!collector)
        return found;
    collector->reset();
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (collector->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        found.emplace_back(item);
        item->release();
    }
    return found;
}

QString listedName(ZUtils::Unknown* object)
{
    if (!object)
        return "<null>";
    ZUtils::Ptr<Entry> entry = findEntry(object);
    if (!entry)
        return "<embedded>";
    const char* name = entry->getName();
    return name && *name ? QString::fromUtf8(name) : QString("<unnamed>");
}

} // namespace ZStudio
