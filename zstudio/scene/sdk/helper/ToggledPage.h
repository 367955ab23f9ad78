// A scene page whose rows are followed by the toggle of the object's editor
// (zsframework/EditorToggle.h): the toggle's control carries the page's entry.
#pragma once

#include <vector>

#include "EntryLists.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/EditorToggle.h"
#include "zsframework/SimpleControlDesc.h"

namespace ZStudio {

// The page's group of the object, with the toggle that `toggle` describes after its
// rows; the page's result.
template <class H>
ZUtils::Result buildWithToggle(const ValueGroupTable& page, const ZUtils::UUID& id, ZUtils::Unknown* object,
                               ZUtils::Unknown* pages, SimpleControlDesc<H>* toggle)
{
    return page.build(id, object, pages,
                      [object, toggle](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>&) {
                          ZUtils::Ptr<Entry> entry;
                          entry.query(object);
                          if (ZUtils::Ptr<Control> control = createEntryControl(toggle, entry.get()))
                              group->addControl(control.get());
                      });
}

} // namespace ZStudio
