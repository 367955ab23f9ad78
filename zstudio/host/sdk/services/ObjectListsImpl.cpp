/*
 * Keeps entries with their flags in the order they were added, and lets a set present such a list
 * as its own content. Entries are told apart by pointer. A set copies nothing, so its count and
 * entries follow later changes to the list it was given.
 */
#include "ObjectListsImpl.h"

#include "zsdescriptions/DescriptionServices.h"

namespace ZStudioHost {

ZUtils::Result ObjectListImpl::add(ZStudio::Entry* entry, uint32_t flags)
{
    if (!entry)
        return ZUtils::kInvalidData;
    // Adding a listed entry again replaces its flags and leaves its position and the count as they
    // were.
    for (Listed& listed : mListed) {
        if (listed.entry.get() == entry) {
            listed.flags = flags;
            return ZUtils::kSuccess;
        }
    }
    mListed.push_back({ZUtils::Ptr<ZStudio::Entry>(entry), flags});
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectListImpl::get(uint32_t index, ZStudio::Entry** out, uint32_t* flags)
{
    *out = nullptr;
    // With three entries, indexes 0 to 2 are valid and 3 raises the index error with *out already
    // null.
    if (index >= mListed.size())
        return ZStudio::raiseIndexError();
    *out = ZUtils::Ptr<ZStudio::Entry>(mListed[index].entry).detach();
    if (flags)
        *flags = mListed[index].flags;
    return ZUtils::kSuccess;
}

bool ObjectListImpl::contains(ZStudio::Entry* entry)
{
    for (const Listed& listed : mListed)
        if (listed.entry.get() == entry)
            return true;
    return false;
}

ZUtils::Result ObjectSetImpl::setList(ZStudio::ObjectList* list)
{
    mList = list;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getList(ZStudio::ObjectList** out)
{
    *out = ZUtils::Ptr<ZStudio::ObjectList>(mList).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getEntry(uint32_t index, ZStudio::Entry** out)
{
    *out = nullptr;
    // A set without a list behaves as an empty one, so any index is out of range.
    if (!mList)
        return ZStudio::raiseIndexError();
    return mList->get(index, out, nullptr);
}

} // namespace ZStudioHost
