// The host's object lists and sets (ObjectList, ObjectSet), which
// editor hosts register (the test host too), new each time they are made by class id.
// A list holds each entry once, in the order first added; a set reads its list.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ObjectListImpl final : public ZUtils::Implement<ObjectList> {
public:
    ZUtils::Result add(Entry* entry, uint32_t flags) override;
    uint32_t getCount() override { return static_cast<uint32_t>(mListed.size()); }
    ZUtils::Result get(uint32_t index, Entry** out, uint32_t* flags) override;
    bool contains(Entry* entry) override;

private:
    struct Listed {
        ZUtils::Ptr<Entry> entry;
        uint32_t flags;
    };
    std::vector<Listed> mListed;
};

class ObjectSetImpl final : public ZUtils::Implement<ObjectSet> {
public:
    ZUtils::Result setList(ObjectList* list) override;
    ZUtils::Result getList(ObjectList** out) override;
    uint32_t getCount() override { return mList ? mList->getCount() : 0; }
    ZUtils::Result getEntry(uint32_t index, Entry** out) override;

private:
    ZUtils::Ptr<ObjectList> mList;
};

} // namespace ZStudio
