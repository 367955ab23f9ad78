/*
 * Keeps texts by identifier, with a list for each group of the identifiers added under it. An
 * identifier is unique over the whole table, not just within its group, and both maps are kept in
 * step so that removeGroup can find a group's entries.
 */
#include "StringTableImpl.h"

namespace ZUtils {

const char* StringTableImpl::getString(uint32_t id)
{
    const String* text = mEntries.find(id);
    return text ? text->utf8() : "";
}

Result StringTableImpl::addEntry(Vector<uint32_t>& group, uint32_t id, const char* text)
{
    if (mEntries.find(id))
        return kStringEntryExists;
    if (!mEntries.insert(id, String(text)))
        return kFailure;
    if (group.add(id) == VectorBase::kNoIndex) {
        // An entry missing from its group's list would stay behind when the group is removed, so
        // it is taken out again.
        mEntries.remove(id);
        return kFailure;
    }
    return kSuccess;
}

Result StringTableImpl::add(const char* group, uint32_t id, const char* text)
{
    Vector<uint32_t>* ids = mGroups.findOrAdd(String(group));
    if (!ids)
        return kFailure;
    return addEntry(*ids, id, text);
}

Result StringTableImpl::addList(const char* group, EnumUInt32* ids, EnumString* texts)
{
    if (!ids || !texts)
        return kInvalidData;
    Vector<uint32_t>* added = mGroups.findOrAdd(String(group));
    if (!added)
        return kFailure;
    for (;;) {
        uint32_t id = 0;
        const char* text = nullptr;
        const bool haveId = ids->next(1, &id, nullptr) == kSuccess;
        const bool haveText = texts->next(1, &text, nullptr) == kSuccess;
        // The shorter list ends the work: three ids and two texts add two entries.
        if (!haveId || !haveText)
            return kSuccess;
        Result result = addEntry(*added, id, text);
        if (failed(result))
            return result;
    }
}

Result StringTableImpl::removeGroup(const char* group)
{
    String name(group);
    if (const Vector<uint32_t>* ids = mGroups.find(name)) {
        // The entries go first, as ids points into the group removed next.
        for (uint32_t id : *ids)
            mEntries.remove(id);
        mGroups.remove(name);
    }
    return kSuccess;
}

} // namespace ZUtils
