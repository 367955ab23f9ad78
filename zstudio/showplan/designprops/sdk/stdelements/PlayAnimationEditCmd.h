// How the "Play Animation Editor" of one play-animation element is opened, raised,
// toggled and closed: the element's entry carries one show-editor context
// (PlayAnimationCtxt), which owns the dialog; the command "Edit Play Animation..."
// shows or hides the dialog of the context its command context names (an element
// without an animation binding is never opened: 0x80000000), and the toggles the
// context makes are checked while the dialog is shown.
#pragma once

#include "zsframework/ShowEditor.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {
class PlayAnimationEditorDlgImpl;
}

namespace ZShowPlan {

inline constexpr ZUtils::UUID kEditPlayAnimationCmdClass =
    ZUtils::UUID::literal("{4893D7C7-A854-11DA-8CCC-00FFC29517CE}");

// Tells the play-animation contexts of an entry apart from its other contexts.
class PlayAnimationCtxt : public ZStudio::ShowEditorCtxt {
public:
    Z_INTERFACE(PlayAnimationCtxt, ZStudio::ShowEditorCtxt, "{4893D7C7-A854-11DA-8CCC-00FFC29517CE}");
};

// The element's context, attached to its entry on first need; null without an entry.
ZUtils::Ptr<PlayAnimationCtxt> findPlayAnimationCtxt(ZStudio::Entry* entry);

class EditPlayAnimationCmd final
    : public ZStudio::EditEditorCmd<PlayAnimationCtxt, ZStudio::PlayAnimationEditorDlgImpl> {
public:
    EditPlayAnimationCmd();
    // 0x80000000 for a play-animation element without a binding; else the base's.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZShowPlan
