// The handler of a scene type whose page is a table of bound values followed by one
// control on the object's entry (a preview, a list of the object's parts) that a
// handler H makes; the object's referenced objects are those of its entry. A handler
// fills the table in its constructor:
//
//     class FontHandlerImpl final : public EntryControlPageHandler<ZScene::Font, FontRenderHandlerImpl> { ... };
#pragma once

#include "EntryLists.h"
#include "SelectionPage.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"

namespace ZStudio {

template <class I, class H, class... Others>
class EntryControlPageHandler : public SceneHandlerBase<Others...> {
public:
    // `label`: the label of the control's row (empty: none).
    explicit EntryControlPageHandler(const char* label) : mControlDesc(createSimpleControlDesc<H>(label)) {}

    // The values, then the control; nothing for another id.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != I::kIID)
            return ZUtils::kSuccess;
        ControlDesc* description = mControlDesc.get();
        const auto addControl = [description](InterfaceControlGroup* group, Entry* entry) {
            if (ZUtils::Ptr<Control> control = createHostControl(description, entry))
                group->addControl(control.get());
        };
        return buildWithEntryControls(mPage, id, object, page, addControl);
    }

    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return id == I::kIID ? referencedObjectsOfEntry(object, out) : ZUtils::kSuccess;
    }

protected:
    ValueGroupTable mPage;

private:
    ZUtils::Ptr<SimpleControlDesc<H>> mControlDesc;
};

} // namespace ZStudio
