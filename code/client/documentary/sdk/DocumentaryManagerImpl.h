// The documentary manager ("HV::CDocumentaryManager", a singleton): the documentaries
// content has loaded, each at an index it keeps for good (the menu system names the
// entry's item after it). Removing a documentary empties its entry; adding it again
// appends a new one. The menu system is told of each entry filled and emptied.
#pragma once

#include <vector>

#include "content/AttractServices.h"
#include "zutils/Implement.h"

namespace HV {

class DocumentaryManagerImpl final : public ZUtils::Implement<DocumentaryManager> {
public:
    ZUtils::Result addDocumentary(Documentary* documentary) override;
    ZUtils::Result removeDocumentary(Documentary* documentary) override;
    uint32_t getCount() override { return static_cast<uint32_t>(mEntries.size()); }
    ZUtils::Result getDocumentary(uint32_t index, Documentary** out) override;

private:
    // The index of the entry holding the documentary, or the count when none does.
    uint32_t indexOf(Documentary* documentary) const;

    std::vector<ZUtils::Ptr<Documentary>> mEntries;
};

} // namespace HV
