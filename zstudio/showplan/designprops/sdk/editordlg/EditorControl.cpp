/*
 * Drives the preview of a single plan element and turns tag edits into commands. Times come in
 * three scales: dialog time for the selection, element time (dialog time less startOffset) and
 * plan time (element time plus elementStart), which the executor takes. play starts the executor,
 * onTick then moves both it and the selection forward, and stop puts the selection back at the
 * element's start. Edits leave through runCommand, while the on...() slots turn the resulting
 * changes into signals in element time.
 */
#include "EditorControl.h"

#include "common/PlanContext.h"
#include "zmessage/TickBroadcaster.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/AnimationPlayback.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"

namespace ZStudio::EditorDlgHelpers {

namespace {

// Seconds as a plan time, negative ones as the unset time.
ZShowPlan::Time planTime(float seconds)
{
    return seconds < 0.0f ? ZShowPlan::Time::unset() : ZShowPlan::Time::fromSeconds(seconds);
}

// Null for a null element or one whose object offers no executor factory, so callers test the
// result. The control stores no executor: starting, stopping and ticking each ask the factory
// anew.
ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executorOf(ZShowPlan::Element* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutorFactory> factory;
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    if (element && ZUtils::succeeded(factory.query(element)))
        factory->createExecutor(executor.put());
    return executor;
}

} // namespace

Abstract::Abstract(ZShowPlan::Element* element) : mElement(element) {}

// Does not stop playback, so the owner calls stop first: stop needs startOffset, which is pure
// virtual here and can no longer be called once the derived part is gone.
Abstract::~Abstract() = default;

// Falls back to 0 when there is no element, it has no timing interface or its start connector is
// missing; element times and plan times then coincide.
float Abstract::elementStart()
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> start;
    ZShowPlan::Time time(0);
    if (mElement && ZUtils::succeeded(timed.query(mElement.get())) &&
        ZUtils::succeeded(timed->getTimeConnector(ZShowPlan::kStartPoint, start.put())) && start)
        start->getTime(&time);
    return time.toSeconds();
}

// Also 0 when the element is not timed, in which case onTick ends playback at the first successful
// tick that reaches element time 0.
float Abstract::elementDuration()
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZShowPlan::Time duration(0);
    if (mElement && ZUtils::succeeded(timed.query(mElement.get())))
        timed->getDuration(&duration);
    return duration.toSeconds();
}

// A connector lying before the element's start gives a negative result too, so a negative value
// does not prove that the connector is missing; play treats both as time 0.
float Abstract::tagTime(uint32_t id)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    ZShowPlan::Time time(0);
    if (!mElement || ZUtils::failed(mElement->getConnector(id, connector.put())) || !connector ||
        ZUtils::failed(timed.query(connector.get())))
        return -1.0f;
    timed->getTime(&time);
    return time.toSeconds() - elementStart();
}

// The sign is tested before the start is added, since the sum can hide it: with the element at 10
// s and a time of -1.5, adding first would give a plausible 8.5 instead of the unset time.
void Abstract::startExecutor(float elementTime)
{
    // The executor resumes at a plan time: the element's start plus the time into it.
    if (ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor = executorOf(mElement.get()))
        executor->resume(elementTime < 0.0f ? ZShowPlan::Time::unset() : planTime(elementStart() + elementTime));
}

void Abstract::stopExecutor()
{
    if (ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor = executorOf(mElement.get()))
        executor->stop();
}

void Abstract::onConnectionsMade()
{
    const float start = elementStart();
    for (const ZUtils::Ptr<ZShowPlan::Connector>& connector : ZShowPlan::connectorsOf(mElement.get())) {
        ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
        const uint32_t id = connector->getPointId();
        if (!isTagConnector(id) || ZUtils::failed(timed.query(connector.get())))
            continue;
        ZShowPlan::Time time(0);
        timed->getTime(&time);
        emit timeConnectorAdded(id, time.toSeconds() - start, QString::fromLatin1(connector->getName()));
    }
    // Clears the old selection before stop, which then moves the selected time on to startOffset,
    // so that is where it ends up rather than at 0.
    setSelectedTime(0.0f);
    // setSelectedTime clears a tag only if one was selected; writing and emitting here tells
    // listeners "no tag" in either case.
    mSelectedTag = 0;
    emit selectedTagChanged(0);
    stop();
}

void Abstract::onTick(float elapsed)
{
    if (mState != kPlaying)
        return;
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor = executorOf(mElement.get());
    // Element time after this tick. With startOffset 1, a selected time of 0.5 and 0.25 elapsed it
    // is -0.25: playback is still in the lead-in before the element, and the executor gets the
    // unset time.
    const float into = mSelectedTime + elapsed - startOffset();
    // Without an executor, or on any result other than kSuccess, the selected time stays where it
    // is and the state remains playing, so the next tick tries again.
    if (!executor || executor->tick(planTime(into < 0.0f ? -1.0f : elementStart() + into)) != ZUtils::kSuccess)
        return;
    // While the host's simulation is paused its clock stands still: the preview then
    // advances what the element plays (its animator) by the elapsed time itself.
    if (ZMessage::CTickBroadcaster ticks; ticks && !StdObjAnimationHelpers::hostSimulationRunning())
        ticks->tick(elapsed);
    // Written directly, because setSelectedTime would stop and restart the executor on each tick
    // while playing.
    mSelectedTime += elapsed;
    if (into >= elementDuration())
        stop();
    else
        emit selectedTimeChanged(mSelectedTime);
}

// The new tag becomes the selection, which drops the selected time through setSelectedTag.
void Abstract::onTimeConnectorAdded(uint32_t id)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    if (!mElement || ZUtils::failed(mElement->getConnector(id, connector.put())) || !connector)
        return;
    emit timeConnectorAdded(id, tagTime(id), QString::fromUtf8(connector->getName()));
    setSelectedTag(id);
}

void Abstract::onTimeConnectorRenamed(uint32_t id, QString name)
{
    if (isTagConnector(id))
        emit timeConnectorRenamed(id, name);
}

// Turns plan time into element time: for an element starting at 10 s, a connector moved to 12.5 s
// is announced at 2.5. moveTimeConnector does the reverse.
void Abstract::onTimeConnectorMoved(uint32_t id, float time)
{
    if (isTagConnector(id))
        emit timeConnectorMoved(id, time - elementStart());
}

void Abstract::onTimeConnectorDeleted(uint32_t id)
{
    emit timeConnectorDeleted(id);
}

// Selecting a time drops the selected tag and the reverse, with the two setters calling each
// other. The recursion ends because a negative time returns before touching the tag, and tag 0
// leaves the time alone.
void Abstract::setSelectedTime(float time)
{
    mSelectedTime = time;
    emit selectedTimeChanged(time);
    if (time < 0.0f)
        return;
    if (mState == kPlaying) {
        stopExecutor();
        startExecutor(time - startOffset());
    }
    if (mSelectedTag != 0)
        setSelectedTag(0);
}

void Abstract::selectStart()
{
    setSelectedTime(startOffset());
}

void Abstract::selectEnd()
{
    // Must come before the selection: while playing, setSelectedTime would restart the executor at
    // the end, and stop itself selects the start, which would overwrite the end if it ran later.
    if (mState == kPlaying)
        stop();
    setSelectedTime(startOffset() + elementDuration());
}

void Abstract::setSelectedTag(uint32_t id)
{
    mSelectedTag = id;
    emit selectedTagChanged(id);
    if (id != 0 && mSelectedTime >= 0.0f)
        setSelectedTime(-1.0f);
}

void Abstract::play()
{
    // Set before the selection changes, because setSelectedTime starts the executor only in this
    // state; the branch for a negative selected time relies on that and returns without starting
    // it itself.
    mState = kPlaying;
    emit playing();
    if (mSelectedTime < 0.0f) {
        // From the selected tag, or the element's start: its place in the dialog's time.
        const float into = mSelectedTag != 0 ? tagTime(mSelectedTag) : 0.0f;
        // With startOffset 2 and a tag 1.5 s into the element, this selects dialog time 3.5 and
        // starts the executor at element time 1.5.
        setSelectedTime(startOffset() + (into < 0.0f ? 0.0f : into));
        mSelectedTag = 0;
        emit selectedTagChanged(0);
        return;
    }
    stopExecutor();
    startExecutor(mSelectedTime - startOffset());
}

void Abstract::stop()
{
    // Leaves the playing state first; otherwise the setSelectedTime call at the end would start
    // the executor again.
    mState = kStopped;
    stopExecutor();
    emit stopped();
    setSelectedTime(startOffset());
}

// Keeps the selected time, unlike stop, so a following play carries on from the same place.
void Abstract::pause()
{
    mState = kPaused;
    stopExecutor();
    emit paused();
}

void Abstract::addTimeConnector()
{
    addTimeConnector(mSelectedTag != 0 ? tagTime(mSelectedTag) : mSelectedTime - startOffset());
}

void Abstract::deleteTimeConnector()
{
    if (mSelectedTag != 0)
        deleteTimeConnector(mSelectedTag);
}

void Abstract::renameTimeConnector()
{
    renameTimeConnector(mSelectedTag);
}

// Can be null when no command context is made; callers check before adding fields, and runCommand
// ignores a null one.
ZUtils::Ptr<ZMessage::Message> Abstract::elementContext()
{
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    if (context)
        context->addObjectField(ZShowPlan::kElementArg, mElement.get());
    return context;
}

void Abstract::runCommand(const ZUtils::UUID& command, ZMessage::Message* context)
{
    // A refused command changes nothing, and so tells nothing.
    if (context)
        executeCommandByClassId(createCommandExecutor().get(), command, context);
}

// The time goes in as given, relative to the element, whereas moveTimeConnector sends a plan time.
void Abstract::addTimeConnector(float time)
{
    ZUtils::Ptr<ZMessage::Message> context = elementContext();
    if (context)
        context->addFloatField(2, time);
    runCommand(ZShowPlan::kCreateConnectorCmdClass, context.get());
}

void Abstract::renameTimeConnector(uint32_t id, QString name)
{
    ZUtils::Ptr<ZMessage::Message> context = elementContext();
    ZUtils::Ptr<TextValue> text(kTextValueClass);
    // Giving up here matters: the same command without a name field is the form that asks the user
    // for one.
    if (!context || !text)
        return;
    context->addIntField(ZShowPlan::kPointArg, static_cast<int32_t>(id));
    text->setText(name.toUtf8().constData());
    context->addObjectField(ZShowPlan::kNameArg, text.get());
    runCommand(ZShowPlan::kRenameConnectorCmdClass, context.get());
}

void Abstract::renameTimeConnector(uint32_t id)
{
    ZUtils::Ptr<ZMessage::Message> context = elementContext();
    if (context)
        context->addIntField(ZShowPlan::kPointArg, static_cast<int32_t>(id));
    runCommand(ZShowPlan::kRenameConnectorCmdClass, context.get());
}

void Abstract::moveTimeConnector(uint32_t id, float time)
{
    ZUtils::Ptr<ZMessage::Message> context = elementContext();
    if (context) {
        context->addIntField(1, static_cast<int32_t>(id));
        context->addFloatField(2, time + elementStart());
    }
    runCommand(ZShowPlan::kChangeTimeCmdClass, context.get());
}

void Abstract::deleteTimeConnector(uint32_t id)
{
    ZUtils::Ptr<ZMessage::Message> context = elementContext();
    if (context)
        context->addIntField(ZShowPlan::kPointArg, static_cast<int32_t>(id));
    runCommand(ZShowPlan::kRemoveConnectorCmdClass, context.get());
}

} // namespace ZStudio::EditorDlgHelpers
