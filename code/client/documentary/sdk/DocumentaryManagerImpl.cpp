/*
 * Keeps the list of loaded documentaries and tells the menu system about changes by index. Entries
 * are appended or emptied but not erased, so an index given out earlier still means the same
 * entry. A refused call returns before any notice is sent.
 */
#include "DocumentaryManagerImpl.h"

namespace HV {

namespace {

// The menu system, made anew for each notice.
ZUtils::Ptr<HalvoranUI> menus()
{
    return ZUtils::Ptr<HalvoranUI>(kHalvoranUIClass);
}

} // namespace

uint32_t DocumentaryManagerImpl::indexOf(Documentary* documentary) const
{
    uint32_t index = 0;
    while (index < mEntries.size() && mEntries[index].get() != documentary)
        ++index;
    return index;
}

ZUtils::Result DocumentaryManagerImpl::addDocumentary(Documentary* documentary)
{
    // Null and a documentary already listed are both refused, so a documentary fills at most one
    // entry at a time.
    if (!documentary || indexOf(documentary) < getCount())
        return ZUtils::kFailure;
    const uint32_t index = getCount();
    mEntries.emplace_back(documentary);
    // The entry is in place before the notice, so the menu system can look the index up at once.
    // Without a menu system the add still succeeds.
    if (ZUtils::Ptr<HalvoranUI> ui = menus())
        ui->addDocumentary(int32_t(index));
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryManagerImpl::removeDocumentary(Documentary* documentary)
{
    // Null is mapped to the count by hand, because indexOf(nullptr) would match an emptied entry.
    const uint32_t index = documentary ? indexOf(documentary) : getCount();
    if (index == getCount())
        return ZUtils::kFailure;
    // Told while the entry still holds the documentary; it is emptied only afterwards.
    if (ZUtils::Ptr<HalvoranUI> ui = menus())
        ui->removeDocumentary(int32_t(index));
    mEntries[index] = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result DocumentaryManagerImpl::getDocumentary(uint32_t index, Documentary** out)
{
    // An index past the end leaves *out untouched. An emptied entry is within range, so it
    // succeeds and hands out null.
    if (index >= getCount())
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<Documentary>(mEntries[index]).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
