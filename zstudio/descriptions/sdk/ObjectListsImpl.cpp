/*
 * Keeps entries with flags in the order they were first added, and a set object that reads entries
 * through whichever list it was given. Entries are matched by pointer with a walk through the
 * list.
 */
#include "zsdescriptions/ObjectListsImpl.h"

#include "zsdescriptions/DescriptionServices.h"

namespace ZStudio {

ZUtils::Result ObjectListImpl::add(Entry* entry, uint32_t flags)
{
    if (!entry)
        return ZUtils::kInvalidData;
    // Adding an entry again replaces its flags and keeps its index: A with 1, B with 2, then A
    // with 4 leaves A first with flags 4.
    for (Listed& listed : mListed) {
        if (listed.entry.get() == entry) {
            listed.flags = flags;
            return ZUtils::kSuccess;
        }
    }
    mListed.push_back({ZUtils::Ptr<Entry>(entry), flags});
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectListImpl::get(uint32_t index, Entry** out, uint32_t* flags)
{
    *out = nullptr;
    if (index >= mListed.size())
        return raiseIndexError();
    *out = ZUtils::Ptr<Entry>(mListed[index].entry).detach();
    if (flags)
        *flags = mListed[index].flags;
    return ZUtils::kSuccess;
}

bool ObjectListImpl::contains(Entry* entry)
{
    for (const Listed& listed : mListed)
        if (listed.entry.get() == entry)
            return true;
    return false;
}

ZUtils::Result ObjectSetImpl::setList(ObjectList* list)
{
    mList = list;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getList(ObjectList** out)
{
    *out = ZUtils::Ptr<ObjectList>(mList).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getEntry(uint32_t index, Entry** out)
{
    *out = nullptr;
    // Without a list, each index is an index error, just as it is for an empty list.
    if (!mList)
        return raiseIndexError();
    return mList->get(index, out, nullptr);
}

} // namespace ZStudio
