// What the editor's tests ask of the entries of the database open in the host: the
// entry of a name, the engine object of a name, and the engine objects of a kind.
#pragma once

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {
class EntryImpl;
} // namespace ZStudioHost

namespace ZStudioHostTest {

// The open database's entries, in the host's order.
std::vector<ZUtils::Ptr<ZStudio::Entry>> openEntries();

// The entry named `name` of the open database; null when none.
ZStudioHost::EntryImpl* entryNamed(const char* name);

// Puts the `iid` interface of the engine object of the open database's entry named
// `name` in `out`: null when there is no such entry or object.
void putObjectNamed(const char* name, const ZUtils::UUID& iid, void** out);
// The engine object of the open database's entry named `name`; null when none.
template <class I>
ZUtils::Ptr<I> objectNamed(const char* name)
{
    ZUtils::Ptr<I> object;
    putObjectNamed(name, I::kIID, object.putVoid());
    return object;
}

// The engine objects with the interface I of the open database's entries that `keep`
// takes (called with the entry), in the entries' order.
template <class I, class Keep>
std::vector<ZUtils::Ptr<I>> objectsWith(Keep keep)
{
    std::vector<ZUtils::Ptr<I>> found;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : openEntries()) {
        ZUtils::Ptr<I> object;
        if (keep(entry.get()) && ZUtils::succeeded(entry->getObject(I::kIID, object.putVoid())) && object)
            found.push_back(object);
    }
    return found;
}
// The engine objects with the interface I of all the open database's entries.
template <class I>
std::vector<ZUtils::Ptr<I>> objectsWith()
{
    return objectsWith<I>([](ZStudio::Entry*) { return true; });
}

} // namespace ZStudioHostTest
