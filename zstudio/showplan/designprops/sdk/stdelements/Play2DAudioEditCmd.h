// How the "Play 2D Audio Editor" of one play-2D-audio element is opened, raised,
// toggled and closed: the element's entry carries one show-editor context
// (Play2DAudioCtxt), which owns the dialog; the command "Edit Play 2D Audio..." shows
// or hides the dialog of the context its command context names (an element without a
// sample is never opened: 0x80000003), and the toggles the context makes are checked
// while the dialog is shown.
#pragma once

#include "zsframework/ShowEditor.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {
class PlayAudioEditorDlgImpl;
}

namespace ZShowPlan {

inline constexpr ZUtils::UUID kEditPlay2DAudioCmdClass =
    ZUtils::UUID::literal("{74DF55D1-7EA8-11DA-8CCC-00FFC29517CE}");

// Tells the play-2D-audio contexts of an entry apart from its other contexts.
class Play2DAudioCtxt : public ZStudio::ShowEditorCtxt {
public:
    Z_INTERFACE(Play2DAudioCtxt, ZStudio::ShowEditorCtxt, "{74DF55D0-7EA8-11DA-8CCC-00FFC29517CE}");
};

// The element's context, attached to its entry on first need; null without an entry.
ZUtils::Ptr<Play2DAudioCtxt> findPlay2DAudioCtxt(ZStudio::Entry* entry);

class EditPlay2DAudioCmd final : public ZStudio::EditEditorCmd<Play2DAudioCtxt, ZStudio::PlayAudioEditorDlgImpl> {
public:
    EditPlay2DAudioCmd();
    // Not to an element without a sample, which has nothing to edit.
    bool appliesTo(ZMessage::Message* context) override;
    // 0x80000003 for a play-2D-audio element without a sample; else the base's.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZShowPlan
