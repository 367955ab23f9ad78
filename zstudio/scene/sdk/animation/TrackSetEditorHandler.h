// The scene handler of a type that the track set editor edits (context interface C,
// edit command E): for the interface id `handled` it builds the page (the rows of
// mPage, then the editor's toggle and any control set after it), makes the object's editor context and gives the
// referenced objects; "Edit" goes into the context menu of `menuId`; the host's Edit
// action, which a double click runs, shows the editor.
#pragma once

#include <vector>

#include "ToggledPage.h"
#include "TrackSetEditorDlg.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/SimpleControlDesc.h"

namespace ZStudio {

template <class C, const ZUtils::UUID& E, class... Others>
class TrackSetEditorHandler : public SceneHandlerBase<Others...> {
public:
    TrackSetEditorHandler(const ZUtils::UUID& handled, const ZUtils::UUID& menuId) : mHandled(handled), mMenuId(menuId)
    {}

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return id == mHandled ? buildWithToggle(mPage, id, object, page, mToggleDesc.get(), mAfterToggle)
                              : ZUtils::kSuccess;
    }

    ZUtils::Result createContext(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return id == mHandled ? createEditorCtxt<C, TrackSetEditorDlgImpl>(object, E, out) : ZUtils::kSuccess;
    }

    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        return id == mMenuId ? addEditContextCommands(object, menu) : ZUtils::kSuccess;
    }

    ZUtils::Result activateObject(const ZUtils::UUID&, ZUtils::Unknown* object, const ZUtils::UUID& action,
                                  ZUtils::Unknown*) override
    {
        return executeEditAction(object, action, E);
    }

    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return id == mHandled ? referencedObjectsOfEntry(object, out) : ZUtils::kSuccess;
    }

protected:
    // A control of the page's entry shown after the editor's toggle (none when null).
    void setControlAfterToggle(ControlDesc* control) { mAfterToggle = control; }

    ValueGroupTable mPage;

private:
    using Toggle = EditorToggleHandler<C, TrackSetEditorDlgImpl, E>;
    ZUtils::UUID mHandled;
    ZUtils::UUID mMenuId;
    ZUtils::Ptr<SimpleControlDesc<Toggle>> mToggleDesc = createSimpleControlDesc<Toggle>("");
    ControlDesc* mAfterToggle = nullptr;
};

} // namespace ZStudio
