#include "PlayAnimationEditCmd.h"

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "playanimation/PlayAnimationEditorDlg.h"
#include "zanimation/Chain.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

ZUtils::Ptr<PlayAnimationCtxt> findPlayAnimationCtxt(ZStudio::Entry* entry)
{
    return ZStudio::findShowEditorCtxt<PlayAnimationCtxt, ZStudio::PlayAnimationEditorDlgImpl>(
        entry, kEditPlayAnimationCmdClass);
}

namespace {

const ZStudio::EditorCommandTexts kEditPlayAnimationTexts = {
    "zstudio:showplan:playAnimation.edit", "Edit Play Animation...", "Edit Play Animation element",
    "<H3>Edit Animation Element</H3><P>Selecting this command displays or hides the editor for the animation "
    "object curves.</P>"};

} // namespace

EditPlayAnimationCmd::EditPlayAnimationCmd()
    : EditEditorCmd(kEditPlayAnimationCmdClass, kEditPlayAnimationTexts, PlayAnimationElement::kIID)
{}

ZUtils::Result EditPlayAnimationCmd::onExecute(ZMessage::Message* context)
{
    // The field names the element itself, or its entry (a context passes on).
    ZUtils::Ptr<PlayAnimationElement> element = contextPlanObject<PlayAnimationElement>(context, ZStudio::kEntryField);
    ZUtils::Ptr<ZAnimation::AnimationSetLink> binding;
    if (element && (ZUtils::failed(element->getBinding(binding.put())) || !binding))
        return ZUtils::kFailure;
    return ShowEditorCmdBase::onExecute(context);
}

} // namespace ZShowPlan
