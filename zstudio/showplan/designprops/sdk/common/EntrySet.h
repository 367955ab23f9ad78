// The object set of the host that the plan pages hand out for a few listed objects:
// the objects a page's object refers to, the entries a zoom command shows; and the one
// object an element of the standard elements' pages refers to.
#pragma once

#include <vector>

#include "element/ElementActions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/CommandContexts.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// A new set over a new list of the entries, in order (a null entry is left out); null
// when the host cannot make a list or a set.
ZUtils::Ptr<ZStudio::ObjectSet> entrySetOf(const std::vector<ZUtils::Ptr<ZStudio::Entry>>& entries);

// What a page answers for the objects an element of interface I refers to when that is
// the one object `get` gives: a set holding that object's entry in `out` (an empty set
// without one); nothing for an object that is no entry. Always 0.
template <class I, class T>
ZUtils::Result referencedObjectOf(ZUtils::Unknown* object, ZUtils::Result (I::*get)(T**), ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<I> element = ZStudio::entryObject<I>(entry.get());
    ZUtils::Ptr<T> referred;
    if (element)
        (element.get()->*get)(referred.put());
    if (ZUtils::Ptr<ZStudio::ObjectSet> set = entrySetOf({ZStudio::findEntry(referred.get())}))
        *out = set.detach();
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
