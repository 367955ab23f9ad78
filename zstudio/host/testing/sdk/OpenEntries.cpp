/*
 * Looks things up in the host's live entry list; the lookup of an engine object goes through that
 * of its entry.
 */
#include "zstudiohosttest/OpenEntries.h"

#include <string>

#include "EntryManagerImpl.h"

namespace ZStudioHostTest {

std::vector<ZUtils::Ptr<ZStudio::Entry>> openEntries()
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> entries;
    for (const auto& entry : ZStudioHost::hostEntries()->entries())
        entries.emplace_back(entry.get());
    return entries;
}

// The pointer is borrowed from the host's list, so it must not be used once the host lets go of
// the entry.
ZStudioHost::EntryImpl* entryNamed(const char* name)
{
    for (const auto& entry : ZStudioHost::hostEntries()->entries()) {
        // Entries without a name are passed over, since a std::string cannot be made from null; of
        // equal names the first wins.
        if (const char* named = entry->getName(); named && std::string(named) == name)
            return entry.get();
    }
    return nullptr;
}

void putObjectNamed(const char* name, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (ZStudioHost::EntryImpl* entry = entryNamed(name))
        entry->getObject(iid, out);
}

} // namespace ZStudioHostTest
