/*
 * Walks a held list of entries with a cursor, handing out one owned reference per step and kEnd
 * once the list runs out. Filtering and cloning each build a new iterator over its own list, so
 * neither moves this one's cursor.
 */
#include "zsdescriptions/EntryListIterator.h"

namespace ZStudio {

ZUtils::Result EntryListIterator::iterate(FilterQuery* filter, EntryIterator** out)
{
    std::vector<ZUtils::Ptr<Entry>> passed;
    for (const ZUtils::Ptr<Entry>& entry : mEntries) {
        // Without a filter each entry passes, which gives a full copy of the list.
        if (!filter || filter->test(entry.get()))
            passed.push_back(entry);
    }
    *out = ZUtils::make<EntryListIterator>(std::move(passed)).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result EntryListIterator::reset()
{
    mIndex = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result EntryListIterator::next(Entry** out)
{
    *out = mIndex < mEntries.size() ? ZUtils::Ptr<Entry>(mEntries[mIndex++]).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kEnd;
}

ZUtils::Result EntryListIterator::clone(EntryIterator** out)
{
    *out = ZUtils::make<EntryListIterator>(mEntries).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudio
