/*
 * Implements the command that opens the audio editor of a play-2D-audio element, and the lookup of
 * the context that owns the dialog. The sample is tested twice, once when the command is offered
 * and again when it runs, because a command may be executed without appliesTo having been asked.
 */
#include "Play2DAudioEditCmd.h"

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "play2daudio/PlayAudioEditorDlg.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

ZUtils::Ptr<Play2DAudioCtxt> findPlay2DAudioCtxt(ZStudio::Entry* entry)
{
    return ZStudio::findShowEditorCtxt<Play2DAudioCtxt, ZStudio::PlayAudioEditorDlgImpl>(entry,
                                                                                         kEditPlay2DAudioCmdClass);
}

namespace {

const ZStudio::EditorCommandTexts kEditPlay2DAudioTexts = {
    "zstudio:showplan:play2DAudio.edit", "Edit Play 2D Audio...", "Edit Play 2D Audio element",
    "<H3>Edit Play 2D Audio Element</H3><P>Selecting this command displays or hides the editor for the audio "
    "object curves.</P>"};

} // namespace

EditPlay2DAudioCmd::EditPlay2DAudioCmd()
    : EditEditorCmd(kEditPlay2DAudioCmdClass, kEditPlay2DAudioTexts, Play2DAudioElement::kIID)
{}

bool EditPlay2DAudioCmd::appliesTo(ZMessage::Message* context)
{
    // The base decides first; the sample test below can narrow its answer but not widen it.
    if (!EditEditorCmd::appliesTo(context))
        return false;
    ZUtils::Ptr<Play2DAudioElement> element = contextPlanObject<Play2DAudioElement>(context, ZStudio::kEntryField);
    ZUtils::Ptr<ZIO::MediaObject> sample;
    // A context that yields no element passes, leaving the base's answer as it is. With an
    // element, a failed getSample counts the same as a null sample.
    return !element || (ZUtils::succeeded(element->getSample(sample.put())) && sample);
}

ZUtils::Result EditPlay2DAudioCmd::onExecute(ZMessage::Message* context)
{
    // The field names the element itself, or its entry (a context passes on).
    ZUtils::Ptr<Play2DAudioElement> element = contextPlanObject<Play2DAudioElement>(context, ZStudio::kEntryField);
    ZUtils::Ptr<ZIO::MediaObject> sample;
    // Refused before the base runs, so no dialog is made for it.
    if (element && (ZUtils::failed(element->getSample(sample.put())) || !sample))
        return refuseArgument("An element without a sample has no editor");
    return ShowEditorCmdBase::onExecute(context);
}

} // namespace ZShowPlan
