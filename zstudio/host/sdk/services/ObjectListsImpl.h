// The host's object lists and sets (ZStudio::ObjectList, ZStudio::ObjectSet), new each
// time they are made by class id.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// Ordered entries without duplicates; the position is the index that get() takes, and it stays
// fixed because nothing here removes an entry.
class ObjectListImpl final : public ZUtils::Implement<ZStudio::ObjectList> {
public:
    ZUtils::Result add(ZStudio::Entry* entry, uint32_t flags) override;
    uint32_t getCount() override { return static_cast<uint32_t>(mListed.size()); }
    ZUtils::Result get(uint32_t index, ZStudio::Entry** out, uint32_t* flags) override;
    bool contains(ZStudio::Entry* entry) override;

private:
    // Holds a reference to the entry, so a listed entry stays alive as long as the list does.
    struct Listed {
        ZUtils::Ptr<ZStudio::Entry> entry;
        uint32_t flags;
    };
    std::vector<Listed> mListed;
};

// A view of one list, which may be replaced or set to null at any time. Until a list is set,
// getCount gives 0 and getList succeeds with a null result.
class ObjectSetImpl final : public ZUtils::Implement<ZStudio::ObjectSet> {
public:
    ZUtils::Result setList(ZStudio::ObjectList* list) override;
    ZUtils::Result getList(ZStudio::ObjectList** out) override;
    uint32_t getCount() override { return mList ? mList->getCount() : 0; }
    ZUtils::Result getEntry(uint32_t index, ZStudio::Entry** out) override;

private:
    // Shared with whoever else holds the list.
    ZUtils::Ptr<ZStudio::ObjectList> mList;
};

} // namespace ZStudioHost
