// A scene page whose rows are followed by the toggle of the object's editor
// (zsframework/EditorToggle.h): the toggle's control carries the page's entry.
#pragma once

#include "EntryLists.h"
#include "SelectionPage.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/EditorToggle.h"
#include "zsframework/SimpleControlDesc.h"

namespace ZStudio {

// The page's group of the object, with the toggle that `toggle` describes after its
// rows and then, when given, a control of the description `after` on the object's
// entry; the page's result.
template <class H>
ZUtils::Result buildWithToggle(const ValueGroupTable& page, const ZUtils::UUID& id, ZUtils::Unknown* object,
                               ZUtils::Unknown* pages, SimpleControlDesc<H>* toggle, ControlDesc* after = nullptr)
{
    return buildWithEntryControls(page, id, object, pages, [toggle, after](InterfaceControlGroup* group, Entry* entry) {
        if (ZUtils::Ptr<Control> control = createHostControl(toggle, entry))
            group->addControl(control.get());
        if (after != nullptr)
            addStateControl(group, after, entry, nullptr);
    });
}

} // namespace ZStudio
