// The controller of the "Play Animation Editor": playback, selection, tags and the
// element's start and end offsets of the editor base (the views hear the new offsets
// from the value's change message), plus the speed links, which live only while the
// dialog is open and start as the identity over the animation. A user's edit of the links (a
// link added, or a drag bracketed by beginLinkEdit and endLinkEdit) is one undo step of
// the host while the dialog is open.
#pragma once

#include <stdint.h>

#include "SpeedLinks.h"
#include "editordlg/OffsetControl.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Ptr.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class AnimationControl : public EditorDlgHelpers::OffsetControl {
    Q_OBJECT

public:
    // `entry` (not held) finds the element's page values by key.
    AnimationControl(ZShowPlan::PlayAnimationElement* element, Entry* entry);

    float startOffset() override;
    float endOffset() override;
    // Every connector but the start and the end.
    bool isTagConnector(uint32_t pointId) override { return pointId != 0 && pointId != 1; }
    const SpeedLinks& links() const { return mLinks; }

    // Adds the two end links, announces the tags, then the offsets.
    void start();
    // The links as they were or became, told to the views as a whole.
    void replaceLinks(const SpeedLinks& links);

signals:
    void linkAdded(float animTime, float playbackTime);
    void linkMoved(float oldAnimTime, float newAnimTime);
    void linkChanged(float animTime, float newPlaybackTime);
    void linksReplaced();

public slots:
    // A link at the selected time; nothing while no time is selected.
    void addLink();
    void addLink(float animTime, float playbackTime);
    void moveLink(float oldAnimTime, float newAnimTime);
    void changeLink(float animTime, float newPlaybackTime);
    // What changes the links between the two is one step.
    void beginLinkEdit();
    void endLinkEdit();

private:
    ZUtils::Ptr<ZShowPlan::PlayAnimationElement> mPlayed;
    SpeedLinks mLinks;
    SpeedLinks mLinksBefore;
    int mLinkEdits = 0;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
