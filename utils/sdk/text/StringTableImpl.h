// The string table class.
#pragma once

#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/String.h"
#include "zutils/StringTable.h"
#include "zutils/Vector.h"

namespace ZUtils {

class StringTableImpl : public Implement<StringTable> {
public:
    const char* getString(uint32_t id) override;
    Result add(const char* group, uint32_t id, const char* text) override;
    Result addList(const char* group, EnumUInt32* ids, EnumString* texts) override;
    Result removeGroup(const char* group) override;

private:
    // Adds the entry to the group's list; kStringEntryExists when it has one.
    Result addEntry(Vector<uint32_t>& group, uint32_t id, const char* text);

    AVLMap<uint32_t, String> mEntries;
    // The identifiers added under each group, in the order added.
    AVLMap<String, Vector<uint32_t>> mGroups;
};

} // namespace ZUtils
