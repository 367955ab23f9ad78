// The object set of the host that the plan pages hand out for a few listed objects:
// the objects a page's object refers to, the entries a zoom command shows.
#pragma once

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// A new set over a new list of the entries, in order (a null entry is left out); null
// when the host cannot make a list or a set.
ZUtils::Ptr<ZStudio::ObjectSet> entrySetOf(const std::vector<ZUtils::Ptr<ZStudio::Entry>>& entries);

} // namespace ZShowPlan
