// The entries of the editor host's listings, in order, each held: an object list's
// (its flags passed over), or those of anything that hands its entries out by index
// (an object set, the selection service). An index the listing does not answer, or
// answers with no entry, is passed over; a null listing has none.
//
//     for (const ZUtils::Ptr<ZStudio::Entry>& entry : ZStudio::entriesOf(selection.get())) ...
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Ptr.h"

namespace ZStudio {

inline std::vector<ZUtils::Ptr<Entry>> entriesOf(ObjectList* list)
{
    std::vector<ZUtils::Ptr<Entry>> entries;
    for (uint32_t index = 0; list && index < list->getCount(); ++index) {
        ZUtils::Ptr<Entry> entry;
        uint32_t flags = 0;
        if (ZUtils::succeeded(list->get(index, entry.put(), &flags)) && entry)
            entries.push_back(entry);
    }
    return entries;
}

template <class Listing>
std::vector<ZUtils::Ptr<Entry>> entriesOf(Listing* listing)
{
    std::vector<ZUtils::Ptr<Entry>> entries;
    for (uint32_t index = 0; listing && index < listing->getCount(); ++index) {
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::succeeded(listing->getEntry(index, entry.put())) && entry)
            entries.push_back(entry);
    }
    return entries;
}

} // namespace ZStudio
