// The iterator the hosts hand out over a list of entries (the editor host and the test
// host alike): the entries in a fixed order; iterate gives those the filter's test
// passes.
#pragma once

#include <stddef.h>

#include <utility>
#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostQueries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class EntryListIterator final : public ZUtils::Implement<EntryIterator> {
public:
    explicit EntryListIterator(std::vector<ZUtils::Ptr<Entry>> entries) : mEntries(std::move(entries)) {}
    ZUtils::Result iterate(FilterQuery* filter, EntryIterator** out) override;
    ZUtils::Result reset() override;
    ZUtils::Result next(Entry** out) override;
    ZUtils::Result clone(EntryIterator** out) override;

private:
    std::vector<ZUtils::Ptr<Entry>> mEntries;
    size_t mIndex = 0;
};

} // namespace ZStudio
