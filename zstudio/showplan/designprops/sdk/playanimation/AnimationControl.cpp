/*
 * Turns the views' edit requests into changes of the speed links and announces each change by a
 * signal, so a view learns the result from the signal. A user's edit runs between beginLinkEdit
 * and endLinkEdit, which compare the links before and after and hand the host one undo action when
 * they differ. Undo and redo come back through replaceLinks, which records nothing itself. Views
 * have to be connected before start runs, since it tells them of the first links only by signals.
 */
#include "AnimationControl.h"

#include <QPointer>

#include "common/PlanAnimation.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

namespace {

ZShowPlan::Element* elementOf(ZShowPlan::PlayAnimationElement* element)
{
    ZUtils::Ptr<ZShowPlan::Element> base;
    if (element)
        base.query(element);
    return base.get();
}

// A change of the links while the dialog is open; nothing once it is gone, as the
// links live only in the dialog.
class LinksActionImpl final : public ActionBase<> {
public:
    LinksActionImpl(AnimationControl* control, SpeedLinks before, SpeedLinks after)
        : ActionBase("Change Speed Links"), mControl(control), mBefore(std::move(before)), mAfter(std::move(after))
    {}
    ZUtils::Result undo() override { return apply(mBefore); }
    ZUtils::Result redo() override { return apply(mAfter); }

private:
    ZUtils::Result apply(const SpeedLinks& links)
    {
        // Links that already match are left alone, so the views don't rebuild for nothing.
        if (mControl && !(mControl->links() == links))
            mControl->replaceLinks(links);
        return ZUtils::kSuccess;
    }
    // Turns null by itself when the control is destroyed, so an action that outlives the dialog
    // still succeeds and does nothing.
    QPointer<AnimationControl> mControl;
    SpeedLinks mBefore;
    SpeedLinks mAfter;
};

} // namespace

AnimationControl::AnimationControl(ZShowPlan::PlayAnimationElement* element, Entry* entry)
    : OffsetControl(elementOf(element), entry, ZShowPlan::kPlayAnimationStartOffsetKey,
                    ZShowPlan::kPlayAnimationEndOffsetKey),
      mPlayed(element)
{}

float AnimationControl::startOffset()
{
    return offsetSeconds(mPlayed.get(), &ZShowPlan::PlayAnimationElement::getStartOffset);
}

float AnimationControl::endOffset()
{
    return offsetSeconds(mPlayed.get(), &ZShowPlan::PlayAnimationElement::getEndOffset);
}

void AnimationControl::start()
{
    // Added outside any link edit, so the starting links make no undo step. An animation of 2.5
    // seconds gets the links (0, 0) and (2.5, 2.5); without an animation only the first is added.
    addLink(0.0f, 0.0f);
    if (ZUtils::Ptr<ZAnimation::Animation> animation = ZShowPlan::animationOf(mPlayed.get())) {
        const float duration = animation->getDuration();
        addLink(duration, duration);
    }
    onConnectionsMade();
    announceOffsets();
}

void AnimationControl::beginLinkEdit()
{
    // Edits nest: a drag takes the count to 1, each moveLink or changeLink in it to 2 and back,
    // and only the outermost begin takes the snapshot.
    if (mLinkEdits++ == 0)
        mLinksBefore = mLinks;
}

void AnimationControl::endLinkEdit()
{
    // The test for zero comes first so that an end without a begin can't take the count below
    // zero. A drag that returns to its starting links records nothing.
    if (mLinkEdits == 0 || --mLinkEdits != 0 || mLinks == mLinksBefore)
        return;
    recordAction(ZUtils::make<LinksActionImpl>(this, mLinksBefore, mLinks).get());
}

void AnimationControl::replaceLinks(const SpeedLinks& links)
{
    mLinks = links;
    emit linksReplaced();
}

void AnimationControl::addLink()
{
    // A link at "no time" would map playback time -1.
    if (selectedTime() < 0.0f)
        return;
    // Read before the new link goes in, so the link is placed by the mapping that holds at that
    // moment.
    const float anim = mLinks.playbackToAnim(selectedTime());
    beginLinkEdit();
    mLinks.add(anim, selectedTime());
    emit linkAdded(anim, selectedTime());
    endLinkEdit();
}

void AnimationControl::addLink(float animTime, float playbackTime)
{
    mLinks.add(animTime, playbackTime);
    emit linkAdded(animTime, playbackTime);
}

void AnimationControl::moveLink(float oldAnimTime, float newAnimTime)
{
    beginLinkEdit();
    mLinks.move(oldAnimTime, newAnimTime);
    emit linkMoved(oldAnimTime, newAnimTime);
    endLinkEdit();
}

void AnimationControl::changeLink(float animTime, float newPlaybackTime)
{
    beginLinkEdit();
    mLinks.change(animTime, newPlaybackTime);
    emit linkChanged(animTime, newPlaybackTime);
    endLinkEdit();
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
