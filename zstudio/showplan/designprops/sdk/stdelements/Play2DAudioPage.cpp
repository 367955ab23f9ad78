/*
 * Describes the play-2D-audio element to the editor host: its icon, context commands, activation
 * and a page of seven rows. The constructor lays out the rows, addWatchers then links the values
 * of one page with each other, and createConstraints links the fades with the duration on the time
 * element page. These steps find rows by position, so their enums must keep step with the order of
 * the addRow calls. The edit commands and the page's toggle both lead to the dialog context from
 * findPlay2DAudioCtxt.
 */
#include "Play2DAudioPage.h"

#include <cfloat>
#include <cstring>
#include <string>

#include "Play2DAudioEditCmd.h"
#include "classes/PlanClassDescs.h"
#include "common/EntryControl.h"
#include "common/EntrySet.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "play2daudio/PlayAudioEditorDlg.h"
#include "timeelement/TimeElementPage.h"
#include "zio/Media.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorToggle.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

namespace {

using TimeValue = ZStudio::AdaptFnValueImpl<Play2DAudioElement, float, Time, SecondsAdapter>;
using VolumeValue = ZStudio::FnValueImpl<Play2DAudioElement, float>;
using SampleValue = ZStudio::PtrFnValueImpl<Play2DAudioElement, ZIO::MediaObject>;

// A loudspeaker sending sound waves.
const std::vector<const char*> kPlay2DAudioPicture = {
    "                ", "          x     ", "     ##    x    ", "    #.#  x  x   ",
    "   #..# x x  x  ", "####..#  x x x  ", "#.....# x x x x ", "#.....# x x x x ",
    "#.....# x x x x ", "#.....# x x x x ", "####..#  x x x  ", "   #..# x x  x  ",
    "    #.#  x  x   ", "     ##    x    ", "          x     ", "                ",
};

ZStudio::Icon* play2DAudioIcon()
{
    // Made on the first call and shared by the class description and the page description. The
    // static pointer keeps ownership, so the returned pointer is borrowed.
    static const ZUtils::Ptr<ZStudio::Icon> sIcon = pictureIcon(
        "zstudio:showplan:play2Daudio", kPlay2DAudioPicture, {"  c None", "# c #283C5A", ". c #9FB8D8", "x c #2F8F4E"});
    return sIcon.get();
}

// Offers only the media objects of an audio type.
class AudioMediaFilter final : public ZUtils::Implement<ZStudio::ObjectValueFilter> {
public:
    // A candidate without a media object, or one whose media has no type, is refused and not
    // treated as an error.
    bool accepts(ZStudio::Entry* candidate) override
    {
        ZUtils::Ptr<ZIO::MediaObject> media = ZStudio::entryObject<ZIO::MediaObject>(candidate);
        const char* type = media ? media->mimeType() : nullptr;
        // Compares the six characters of the prefix, slash included, and case counts: "audio/wav"
        // passes, while "video/mpeg", "Audio/wav" and a bare "audio" do not.
        return type && strncmp(type, "audio/", 6) == 0;
    }
};

// Goes from the host's object to its entry, then to the element, then to the sample. The result is
// null if the object is null, is not an entry, or its entry holds no play-2D-audio element, so
// callers need one test for all these cases.
ZUtils::Ptr<ZIO::MediaObject> sampleOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZIO::MediaObject> sample;
    if (!object || ZUtils::failed(entry.query(object)))
        return sample;
    if (ZUtils::Ptr<Play2DAudioElement> element = ZStudio::entryObject<Play2DAudioElement>(entry.get()))
        element->getSample(sample.put());
    return sample;
}

using ToggleHandler =
    ZStudio::EditorToggleHandler<Play2DAudioCtxt, ZStudio::PlayAudioEditorDlgImpl, kEditPlay2DAudioCmdClass>;

} // namespace

CPlay2DAudioElementDescImpl::CPlay2DAudioElementDescImpl()
{
    setClassId(CPlay2DAudioElement::kCLSID);
    describeElementClass(*this, "Play 2D Audio ", "A timeline element that plays non-positional audio.",
                         play2DAudioIcon());
    addInterfaceId(TaggableElement::kIID);
    addInterfaceId(Play2DAudioElement::kIID);
}

// Without a sample the menu gets no edit commands, in line with EditPlay2DAudioCmd, which refuses
// such an element. That still counts as success, because there is simply nothing to add.
ZUtils::Result CPlay2DAudioElementDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    return sampleOf(object) ? ZStudio::addEditContextCommands(object, menu) : ZUtils::kSuccess;
}

// Makes no sample test of its own; the one in EditPlay2DAudioCmd::onExecute applies when the
// command runs.
ZUtils::Result CPlay2DAudioElementDescImpl::activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                                           ZUtils::Unknown*)
{
    return ZStudio::executeEditAction(object, verb, kEditPlay2DAudioCmdClass);
}

// The toggle's description is made once here and kept in mToggle, and addWatchers uses it again
// for each page it is called for.
Play2DAudioElementDescImpl::Play2DAudioElementDescImpl() : mToggle(ZStudio::createSimpleControlDesc<ToggleHandler>(""))
{
    describeInterface(*this, Play2DAudioElement::kIID, "Play 2D Audio Element",
                      "An Element that plays a non-positional audio sample", play2DAudioIcon());
    setGroup(ZStudio::createPageDesc("Play 2D Audio Element", nullptr, nullptr,
                                     "zstudio/showplan/design/play2daudioelement"));
    // The element keeps a Time while the row edits a float, and SecondsAdapter converts between
    // them, so the limits here are in seconds. The range starts at 0 and FLT_MAX leaves its upper
    // end open; closer limits come from the constraints added below.
    addRow(ZStudio::createRangeValueDesc(
               kPlay2DAudioFadeInKey, "Fade In", "Time for the audio to fade in from silent to max volume",
               "<H3>Fade In</H3><P>The time interval from the start of the item playing in which the volume is "
               "increased from silent to its maximum volume.</P>",
               1, 0.0f, FLT_MAX, 0.001f),
           ZStudio::bindValue<TimeValue>(&Play2DAudioElement::getFadeIn, &Play2DAudioElement::setFadeIn));
    addRow(ZStudio::createRangeValueDesc(
               kPlay2DAudioFadeOutKey, "Fade Out", "Time for the audio to fade out from max volume to silent",
               "<H3>Fade Out</H3><P>The time interval from the end of the item playing in which the volume is "
               "decreased from its maximum volume to silence.</P>",
               1, 0.0f, FLT_MAX, 0.001f),
           ZStudio::bindValue<TimeValue>(&Play2DAudioElement::getFadeOut, &Play2DAudioElement::setFadeOut));
    // Unlike the times, the volume is passed on without an adapter. Its range runs from -100 up to
    // 0, so 0 is the highest value and not silence.
    addRow(ZStudio::createRangeValueDesc(kPlay2DAudioVolumeKey, "Volume", "Playback volume",
                                         "<H3>Volume</H3><P>The volume at which the sound is played back.</P>", 4,
                                         -100.0f, 0.0f, 1.0f),
           ZStudio::bindValue<VolumeValue>(&Play2DAudioElement::getVolume, &Play2DAudioElement::setVolume));
    const char* window = "<P>This element does not have to play the entire media of the sample. The start and end "
                         "times define a window within the sample duration that is played.</P>";
    addRow(ZStudio::createRangeValueDesc(
               kPlay2DAudioStartOffsetKey, "Start Offset", "Time offset within the sample to start playback",
               (std::string("<H3>Start Offset</H3>") + window).c_str(), 1, 0.0f, FLT_MAX, 0.001f),
           ZStudio::bindValue<TimeValue>(&Play2DAudioElement::getStartOffset, &Play2DAudioElement::setStartOffset));
    addRow(ZStudio::createRangeValueDesc(
               kPlay2DAudioEndOffsetKey, "End offset", "Time offset within the sample to finish playback",
               (std::string("<H3>End Offset</H3>") + window).c_str(), 1, 0.0f, FLT_MAX, 0.001f),
           ZStudio::bindValue<TimeValue>(&Play2DAudioElement::getEndOffset, &Play2DAudioElement::setEndOffset));
    // The filter narrows the choice further than the interface id can: a media object of another
    // type has the right interface but is not offered.
    ZUtils::Ptr<ZStudio::ObjectValueDesc> sample =
        ZStudio::createObjectValueDesc(kPlay2DAudioSampleKey, "Sample", "The media object supplying the sound data.",
                                       "<H3>Sample</H3><P>The media data object supplying the audio data.</P>",
                                       ZIO::MediaObject::kIID, 1, 1, ZUtils::make<AudioMediaFilter>().get());
    addRow(ZUtils::Ptr<ZStudio::ControlDesc>(sample.get()),
           ZStudio::bindValue<SampleValue>(&Play2DAudioElement::getSample, &Play2DAudioElement::setSample));
    // The null setter makes this row read-only, as the length belongs to the sample. The row is
    // still needed as a source, since addWatchers bounds both offsets by it.
    addRow(ZStudio::createValueDesc(kPlay2DAudioSampleDurationKey, "Sample Duration", "The duration of the sample",
                                    "<H3>Sample Duration</H3><P>The length of time of the selected sample.</P>", 0),
           ZStudio::bindValue<TimeValue>(&Play2DAudioElement::getSampleLength, nullptr));
}

void Play2DAudioElementDescImpl::addWatchers(ZStudio::InterfaceControlGroup* group,
                                             const std::vector<ZUtils::Ptr<ZStudio::Value>>& values)
{
    // Positions of the rows as the constructor adds them. A row inserted there without a change
    // here would bind the rules below to the wrong values.
    enum { kFadeIn, kFadeOut, kVolume, kStart, kEnd, kSample, kDuration };
    // The offsets within the sample, the start before the end.
    const struct {
        const ZUtils::UUID& rule;
        int source;
        int target;
    } bounds[] = {{ZStudio::kSourceValueConstraintClass, kDuration, kStart},
                  {ZStudio::kSourceValueConstraintClass, kDuration, kEnd},
                  {ZStudio::kSourceValueConstraintClass, kEnd, kStart},
                  {ZStudio::kLowerBoundConstraintClass, kStart, kEnd}};
    // Each entry makes one constraint from source to target. For a sample of 10 seconds with a
    // start of 2 and an end of 8, the start has 10 and 8 as its sources, while the end has 10 as
    // its source and 2 as its lower bound. A constraint that cannot be created is left out and the
    // others still take effect.
    for (const auto& bound : bounds) {
        ZUtils::Ptr<ZStudio::SourceValueConstraint> constraint;
        if (ZUtils::succeeded(constraint.create(bound.rule)) && constraint) {
            constraint->setValues(values[bound.source].get(), values[bound.target].get());
            group->addValue(constraint.get());
        }
    }
    // A new sample resets the offsets and the duration; the fades follow the offsets.
    ZUtils::Ptr<ZStudio::MultiValueWatcher> watcher;
    if (ZUtils::succeeded(watcher.create(ZStudio::kMultiValueWatcherClass)) && watcher) {
        // Volume is missing on purpose: none of the bounds above uses it, and it does not depend
        // on the sample.
        for (int row : {kSample, kStart, kEnd, kFadeIn, kFadeOut, kDuration})
            watcher->watchValue(values[row].get());
        group->addValue(watcher.get());
    }
    ZUtils::Ptr<ZStudio::Entry> entry = boundEntry(values[kStart].get());
    // The page always leaves the element's context attached.
    findPlay2DAudioCtxt(entry.get());
    // Comes after the lookup above, so that the entry already carries the Play2DAudioCtxt that
    // ToggleHandler is built on.
    addEntryControl(group, mToggle.get(), entry.get());
}

// Ties the two fades to the element's duration, a value described by another page, which is why
// this cannot be done in addWatchers with the values of this page alone. If the group, the
// constraint list or one of the three values is missing, nothing is added and the call still
// succeeds, so the page remains usable without these limits.
ZUtils::Result Play2DAudioElementDescImpl::createConstraints(ZUtils::Unknown*, ZUtils::Unknown* page)
{
    enum { kFadeIn, kFadeOut };
    ZUtils::Ptr<ZStudio::ControlGroup> group;
    ZUtils::Ptr<ZStudio::ConstraintList> constraints;
    ZUtils::Ptr<ZUtils::Unknown> times;
    if (!page || ZUtils::failed(group.query(page)) || ZUtils::failed(constraints.query(page)) ||
        ZUtils::failed(times.create(TimeElementDescImpl::kCLSID)))
        return ZUtils::kSuccess;
    // The created object is known just as an Unknown; the cast gives access to durationDesc(), the
    // key by which the group finds the duration value.
    auto* timePage = dynamic_cast<TimeElementDescImpl*>(times.get());
    ZUtils::Ptr<ZStudio::Value> duration, fades[2];
    if (!timePage || ZUtils::failed(group->findValue(timePage->durationDesc(), duration.put())) ||
        ZUtils::failed(group->findValue(rowDesc(kFadeIn), fades[kFadeIn].put())) ||
        ZUtils::failed(group->findValue(rowDesc(kFadeOut), fades[kFadeOut].put())))
        return ZUtils::kSuccess;
    // Each fade is the target once and watches the duration and the other fade, which 1 - fade
    // selects: for kFadeIn, 0, that is fades[1], and for kFadeOut, 1, it is fades[0]. With a
    // duration of 10 and a fade in of 4, the remainder for the fade out is 6.
    for (int fade : {kFadeIn, kFadeOut}) {
        ZUtils::Ptr<ZStudio::ValueConstraint> constraint;
        // Goes on to the other fade, so that one failure does not cost both limits.
        if (ZUtils::failed(constraint.create(ZStudio::kRemainderConstraintClass)) || !constraint)
            continue;
        constraint->watchValue(duration.get());
        constraint->watchValue(fades[1 - fade].get());
        constraint->setTarget(fades[fade].get());
        constraints->addConstraint(constraint.get());
    }
    return ZUtils::kSuccess;
}

// Reports the sample's entry as the object this element refers to. Without a sample the call
// succeeds and *out is not written.
ZUtils::Result Play2DAudioElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                                ZUtils::Unknown*, ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZIO::MediaObject> sample = sampleOf(object);
    if (!sample)
        return ZUtils::kSuccess;
    // detach gives the set's reference to the caller, who has to release it; otherwise the local
    // pointer would drop it at the end of this block.
    if (ZUtils::Ptr<ZStudio::ObjectSet> set = entrySetOf({ZStudio::findEntry(sample.get())}))
        *out = set.detach();
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
