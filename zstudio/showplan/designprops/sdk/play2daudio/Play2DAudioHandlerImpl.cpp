// The split and merge service: the commands it runs by class id (Step), the values it
// changes through the host, moving connections and making tags; canSplitAt, canMerge,
// split and merge; then the two commands that read their context and call it.
#include "Play2DAudioHandlerImpl.h"

#include <string>
#include <vector>

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "zio/Media.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZShowPlan {

namespace {

// Split and merge leave this much of an element on either side of a cut.
constexpr double kLeast = static_cast<double>(0.001f);

// The getter is passed as a member pointer so that one helper reads the offsets and the fades
// alike. The getter's result is not looked at; the time starts at 0 for the case that nothing is
// written.
Time offsetOf(Play2DAudioElement* element, ZUtils::Result (Play2DAudioElement::*getter)(Time*))
{
    Time time(0);
    (element->*getter)(&time);
    return time;
}

// Null when there is no element, when it is no TimeElement or when it has no connector for the
// point; pointTime turns that null into 0.
ZUtils::Ptr<TimeConnector> timeConnector(ZUtils::Unknown* element, uint32_t pointId)
{
    ZUtils::Ptr<TimeElement> timed;
    ZUtils::Ptr<TimeConnector> connector;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(pointId, connector.put());
    return connector;
}

// The plan time of the element's connector, in seconds (0 without one).
float pointTime(ZUtils::Unknown* element, uint32_t pointId)
{
    Time time(0);
    if (ZUtils::Ptr<TimeConnector> connector = timeConnector(element, pointId))
        connector->getTime(&time);
    return time.toSeconds();
}

// The returned pointer also serves as the sample's identity: canMerge compares two of them to
// learn whether both elements play the same object.
ZUtils::Ptr<ZIO::MediaObject> sampleOf(Play2DAudioElement* element)
{
    ZUtils::Ptr<ZIO::MediaObject> sample;
    element->getSample(sample.put());
    return sample;
}

// One command of the library run by class id with the context's fields; its result.
class Step {
public:
    // The setters return the step itself so that calls can be chained. If no context could be made
    // they do nothing and run answers failure, so callers need only check the result of run.
    explicit Step(const ZUtils::UUID& command) : mCommand(command), mContext(ZStudio::makeCommandContext()) {}
    Step& object(uint32_t id, ZUtils::Unknown* object)
    {
        if (mContext)
            mContext->addObjectField(id, object);
        return *this;
    }
    Step& number(uint32_t id, float value)
    {
        if (mContext)
            mContext->addFloatField(id, value);
        return *this;
    }
    Step& classId(uint32_t id, const ZUtils::UUID& value)
    {
        if (mContext)
            mContext->addUUIDField(id, value);
        return *this;
    }
    Step& integer(uint32_t id, int32_t value)
    {
        if (mContext)
            mContext->addIntField(id, value);
        return *this;
    }
    // Text travels as an object field holding a TextValue. A null text adds no field at all, which
    // the command can tell apart from an empty name.
    Step& text(uint32_t id, const char* value)
    {
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        if (text && value) {
            text->setText(value);
            object(id, text.get());
        }
        return *this;
    }
    // Runs the command at once. The context stays with the step, so made can read afterwards what
    // the command left in it; before run there is nothing to read.
    ZUtils::Result run()
    {
        if (!mContext)
            return ZUtils::kFailure;
        return ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), mCommand, mContext.get());
    }
    // What the command left in the context's new-entry field, as I.
    template <class I>
    ZUtils::Ptr<I> made()
    {
        return contextPlanObject<I>(mContext.get(), ZStudio::kNewEntryField);
    }

private:
    ZUtils::UUID mCommand;
    ZUtils::Ptr<ZMessage::Message> mContext;
};

// Changes the entry's page value of the key through the host (an undo step, or a part
// of the open one); a value the element refuses is logged by the host and left.
void changeValue(ZStudio::Entry* entry, const char* key, ZStudio::Variant* variant)
{
    ZUtils::Ptr<ZStudio::Value> value;
    ZUtils::Ptr<ZStudio::ValueChangeService> changes(ZStudio::kValueChangeServiceClass);
    if (entry && variant && changes && ZUtils::succeeded(entry->getValue(key, value.put())) && value)
        changes->requestChange(entry, value.get(), variant);
}

// The entry may be null, as when an element has no entry; changeValue then does nothing.
void changeNumber(ZStudio::Entry* entry, const char* key, float number)
{
    changeValue(entry, key, ZStudio::createFloatVariant(number).get());
}

void changeObject(ZStudio::Entry* entry, const char* key, ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    if (variant)
        variant->setObject(object);
    changeValue(entry, key, variant.get());
}

// Moves every connection of the connector to the target, one change-point command each.
ZUtils::Result moveConnections(Connector* from, Connector* to)
{
    // Each move detaches a connection from `from`: read them all first.
    for (const auto& [connection, end] : connectionsOf(from)) {
        // `end` tells which of the connection's two points sits on `from`. Only that point is
        // moved to the target; the other keeps its connector.
        const ZUtils::Result result = Step(kChangePointCmdClass)
                                          .object(kConnectionArg, connection.get())
                                          .integer(kConnectionPointArg, static_cast<int32_t>(end))
                                          .object(kNewConnectorArg, to)
                                          .run();
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// A tag on the element's entry at seconds from its start (named by the taggable
// element's rule without a name): the create-connector command's result and its tag.
ZUtils::Result createTag(ZStudio::Entry* entry, const char* name, float offset, ZUtils::Ptr<Connector>* out)
{
    Step create(kCreateConnectorCmdClass);
    create.object(0, entry).number(2, offset);
    if (name)
        create.text(1, name);
    const ZUtils::Result result = create.run();
    if (ZUtils::succeeded(result))
        *out = create.made<Connector>();
    // A command that succeeded but left no connector counts as a failure, so after success the
    // callers can use *out without a check.
    return ZUtils::succeeded(result) && !*out ? ZUtils::kFailure : result;
}

ZUtils::Result removeConnector(Connector* connector)
{
    return Step(kRemoveConnectorCmdClass).object(kConnectorArg, connector).run();
}

// The set's elements sorted by start (an element starting with one already placed goes
// before it); empty when an entry holds none.
std::vector<ZUtils::Ptr<Play2DAudioElement>> sortedElements(ZStudio::ObjectSet* set, bool* allAudio)
{
    std::vector<ZUtils::Ptr<Play2DAudioElement>> sorted;
    *allAudio = set != nullptr;
    // A null set and an empty one both give an empty list, but only the null one clears *allAudio;
    // canMerge tells them apart by that flag.
    const uint32_t count = set ? set->getCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZUtils::Ptr<Play2DAudioElement> element;
        if (ZUtils::failed(set->getEntry(i, entry.put())) ||
            !(element = ZStudio::entryObject<Play2DAudioElement>(entry.get()))) {
            *allAudio = false;
            return {};
        }
        const float start = pointTime(element.get(), kStartPoint);
        // Binary search for the first placed element that does not start earlier. With starts 0
        // and 5 placed and another 5 to insert, the range 0..2 shrinks to 0..1 and then to 1..1,
        // so the new element goes to index 1, before the 5 already there.
        size_t low = 0;
        size_t high = sorted.size();
        while (low < high) {
            const size_t middle = (low + high) / 2;
            if (pointTime(sorted[middle].get(), kStartPoint) < start)
                low = middle + 1;
            else
                high = middle;
        }
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(low), element);
    }
    return sorted;
}

// Removes the connections that lead to the start of a merged element (the second on)
// from another merged element.
ZUtils::Result removeChains(const std::vector<ZUtils::Ptr<Play2DAudioElement>>& merged)
{
    // A connection gives its end as Element while the list holds Play2DAudioElement pointers, so
    // the element is queried for that interface before the pointers are compared.
    auto isMerged = [&merged](Element* element) {
        ZUtils::Ptr<Play2DAudioElement> audio;
        if (!element || ZUtils::failed(audio.query(element)))
            return false;
        for (const auto& each : merged)
            if (each.get() == audio.get())
                return true;
        return false;
    };
    // Begins at 1 because the first element survives the merge and the connections at its start
    // keep their place.
    for (size_t i = 1; i < merged.size(); ++i) {
        ZUtils::Ptr<TimeConnector> start = timeConnector(merged[i].get(), kStartPoint);
        std::vector<ZUtils::Ptr<Connection>> chains;
        for (const auto& [connection, end] : connectionsOf(start.get())) {
            ZUtils::Ptr<Element> other;
            uint32_t connectorId = 0;
            // `end` is the side on this start connector, so the opposite point is asked for: 1 for
            // 0, and 0 for 1.
            if (ZUtils::succeeded(connection->getPoint(end == 0 ? 1 : 0, other.put(), &connectorId)) &&
                isMerged(other.get()))
                chains.push_back(connection);
        }
        // Removal waits until the connector has been scanned completely, since each removal
        // changes the connections it holds.
        for (const ZUtils::Ptr<Connection>& chain : chains) {
            const ZUtils::Result result = Step(kRemoveConnectionCmdClass).object(kConnectionArg, chain.get()).run();
            if (ZUtils::failed(result))
                return result;
        }
    }
    return ZUtils::kSuccess;
}

} // namespace

// `time` is plan time in seconds and must lie more than kLeast inside both ends. For an element
// from 2 to 5, 2.5 is accepted, while 2, 2.0005 and 5 are refused. An element shorter than two
// such margins has no valid cut.
bool Play2DAudioElementHandlerImpl::canSplitAt(Play2DAudioElement* element, float time)
{
    if (!element)
        return false;
    const double start = pointTime(element, kStartPoint);
    const double end = pointTime(element, kEndPoint);
    return time > start + kLeast && end - kLeast > time;
}

// Uses the connector's own plan time as the cut. The element's start and end connectors are
// therefore refused by the margin in canSplitAt without a test of their own.
bool Play2DAudioElementHandlerImpl::canSplitAtConnector(Connector* connector)
{
    ZUtils::Ptr<TimeConnector> timed;
    ZUtils::Ptr<Element> owner;
    ZUtils::Ptr<Play2DAudioElement> element;
    if (!connector || ZUtils::failed(timed.query(connector)) || ZUtils::failed(connector->getElement(owner.put())) ||
        !owner || ZUtils::failed(element.query(owner.get())))
        return false;
    Time time(0);
    timed->getTime(&time);
    return canSplitAt(element.get(), time.toSeconds());
}

// In order of plan time, the pieces must play the same sample object, and neither their start
// offsets nor their end offsets may go back. Pieces covering 0 to 4 and 4 to 9 of one sample pass;
// if the second piece comes first in the plan, they fail. One element or an empty set passes, as
// there is no pair to compare.
bool Play2DAudioElementHandlerImpl::canMerge(ZStudio::ObjectSet* set)
{
    bool allAudio = false;
    std::vector<ZUtils::Ptr<Play2DAudioElement>> sorted = sortedElements(set, &allAudio);
    if (!allAudio)
        return false;
    for (size_t i = 1; i < sorted.size(); ++i) {
        Play2DAudioElement* a = sorted[i - 1].get();
        Play2DAudioElement* b = sorted[i].get();
        if (offsetOf(b, &Play2DAudioElement::getStartOffset) < offsetOf(a, &Play2DAudioElement::getStartOffset) ||
            offsetOf(b, &Play2DAudioElement::getEndOffset) < offsetOf(a, &Play2DAudioElement::getEndOffset) ||
            sampleOf(a).get() != sampleOf(b).get())
            return false;
    }
    return true;
}

// The given element becomes the first half and a new one the second. Everything is wired and moved
// while the first half still has its full length; it is shortened and chained to the second half
// at the end. A failing command cancels the whole step, and `out` stays null unless the split was
// committed.
ZUtils::Result Play2DAudioElementHandlerImpl::split(Play2DAudioElement* element, float time, bool before,
                                                    Play2DAudioElement** out)
{
    if (out)
        *out = nullptr;
    if (!canSplitAt(element, time))
        return refuseArgument("The element cannot be split there");
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(element);
    ZUtils::Ptr<Element> first;
    first.query(element);
    ZStudio::CompoundStep step("Split Play 2D Audio element");
    const float start = pointTime(element, kStartPoint);
    const float startOffset = offsetOf(element, &Play2DAudioElement::getStartOffset).toSeconds();
    // Turns the plan time of the cut into a position in the sample. An element that starts at 10
    // with start offset 3 and is cut at 14 gives 14 - 10 + 3 = 7: the first half ends at 7 in the
    // sample and the second begins there.
    const float cut = time - start + startOffset;

    const std::string name = (entry ? ZStudio::entryDisplayName(entry.get()) : std::string()) + "2";
    // The new element goes into the same group as the original, and its start point is asked to
    // lie at the cut.
    Step create(kCreateTimeElementCmdClass);
    create.classId(0, CPlay2DAudioElement::kCLSID)
        .text(1, name.c_str())
        .object(3, ZStudio::findEntry(parentOf(first.get()).get()).get())
        .integer(4, static_cast<int32_t>(kStartPoint))
        .number(5, time);
    ZUtils::Result result = create.run();
    ZUtils::Ptr<Play2DAudioElement> second = create.made<Play2DAudioElement>();
    // A command that succeeded without leaving an element is treated as a failure too, since
    // everything below needs the second half.
    if (ZUtils::failed(result) || !second) {
        step.cancel();
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    ZUtils::Ptr<ZStudio::Entry> secondEntry = ZStudio::findEntry(second.get());
    // The second half plays the same sample from the cut to the original end. The end offset is
    // read from the first element, so these lines must run before that element is shortened
    // further down.
    changeObject(secondEntry.get(), kPlay2DAudioSampleKey, sampleOf(element).get());
    changeNumber(secondEntry.get(), kPlay2DAudioStartOffsetKey, cut);
    changeNumber(secondEntry.get(), kPlay2DAudioEndOffsetKey,
                 offsetOf(element, &Play2DAudioElement::getEndOffset).toSeconds());
    changeNumber(secondEntry.get(), kPlay2DAudioFadeInKey,
                 offsetOf(element, &Play2DAudioElement::getFadeIn).toSeconds());
    changeNumber(secondEntry.get(), kPlay2DAudioFadeOutKey,
                 offsetOf(element, &Play2DAudioElement::getFadeOut).toSeconds());
    changeNumber(secondEntry.get(), kPlay2DAudioVolumeKey, element->getVolume());

    // Read back from the new element, because the tags recreated below are placed relative to its
    // actual start.
    const float secondStart = pointTime(second.get(), kStartPoint);
    ZUtils::Ptr<TimeConnector> secondStartConnector = timeConnector(second.get(), kStartPoint);
    ZUtils::Ptr<TimeConnector> secondEnd = timeConnector(second.get(), kEndPoint);
    ZUtils::Ptr<TimeConnector> firstEnd = timeConnector(element, kEndPoint);
    // Hands out the connectors of the original: what lies at or after the cut goes to one of the
    // new points, what lies before it stays. The first failure ends the loop.
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(first.get())) {
        if (ZUtils::failed(result))
            break;
        const uint32_t id = connector->getPointId();
        // What is connected to the start stays with the first half, which keeps that start. Points
        // 2 and 3 are left alone as well.
        if (id == kStartPoint || id == 2 || id == 3)
            continue;
        if (id == kEndPoint) {
            // The original end is now the second half's end. The connections must move before the
            // first half is shortened, or whatever hangs on that end would be drawn back to the
            // cut.
            result = moveConnections(connector.get(), secondEnd.get());
            continue;
        }
        ZUtils::Ptr<TimeConnector> tag;
        // A connector that is no TimeConnector has no plan time to compare with the cut and stays
        // on the first half.
        if (ZUtils::failed(tag.query(connector.get())))
            continue;
        Time at(0);
        tag->getTime(&at);
        const double tagTime = at.toSeconds();
        // A tag within kLeast of the cut counts as lying on it; with a cut at 14, one at 13.9995
        // does. It would coincide with the new boundary, so its connections go to one side of that
        // boundary, chosen by `before`, and the tag itself is removed.
        if (tagTime >= time - kLeast && tagTime <= time + kLeast) {
            result = moveConnections(connector.get(), before ? static_cast<Connector*>(secondStartConnector.get())
                                                             : static_cast<Connector*>(firstEnd.get()));
            if (ZUtils::succeeded(result))
                result = removeConnector(connector.get());
        } else if (tagTime > time) {
            // A later tag is made anew on the second half under its old name. With the second half
            // starting at 14, a tag at plan time 16 gets offset 2 and so keeps its plan time. The
            // old tag goes only after its connections have moved.
            ZUtils::Ptr<Connector> moved;
            result =
                createTag(secondEntry.get(), connector->getName(), static_cast<float>(tagTime) - secondStart, &moved);
            if (ZUtils::succeeded(result))
                result = moveConnections(connector.get(), moved.get());
            if (ZUtils::succeeded(result))
                result = removeConnector(connector.get());
        }
    }
    if (ZUtils::succeeded(result)) {
        // Shortens the first half only now that its old end is free of the original connections.
        // In the example, end offset 7 with start offset 3 leaves 4 seconds, so the end lies at
        // 14, where the second half starts, when the two are connected.
        changeNumber(entry.get(), kPlay2DAudioEndOffsetKey, cut);
        result =
            Step(kCreateTimeConnectionCmdClass).object(2, firstEnd.get()).object(3, secondStartConnector.get()).run();
    }
    // Cancelling also takes back the new element and all moves made so far.
    if (ZUtils::failed(result)) {
        step.cancel();
        return result;
    }
    step.commit();
    // The reference passes to the caller only after the commit; a caller that gave no `out` simply
    // lets it go.
    if (out)
        *out = second.detach();
    return ZUtils::kSuccess;
}

// The earliest element survives and is stretched to the end of the last one. The others hand over
// their tags and connections one after another and are then removed. All of it is one compound
// step, cancelled when a command fails.
ZUtils::Result Play2DAudioElementHandlerImpl::merge(ZStudio::ObjectSet* set)
{
    if (!canMerge(set))
        return refuseArgument("The elements cannot be merged");
    bool allAudio = false;
    std::vector<ZUtils::Ptr<Play2DAudioElement>> sorted = sortedElements(set, &allAudio);
    // canMerge accepts an empty set, so it ends here with success before a step is opened and
    // before front and back are used, which need at least one element.
    if (sorted.empty())
        return ZUtils::kSuccess;
    Play2DAudioElement* survivor = sorted.front().get();
    Play2DAudioElement* last = sorted.back().get();
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(survivor);
    ZStudio::CompoundStep step("Merge Play 2D Audio elements");
    // The connections that only chain the merged elements together go first: the
    // survivor's end, moving out over the others, would push the chained ones (and all
    // that follows them) along, away from the plan times their wiring had.
    ZUtils::Result result = removeChains(sorted);
    if (ZUtils::failed(result)) {
        step.cancel();
        return result;
    }
    // The survivor keeps its own start offset, fade-in and volume and takes the end offset and
    // fade-out of the last element. This comes before the tags are made, so that the places they
    // are to take already lie within it.
    if (sorted.size() > 1) {
        changeNumber(entry.get(), kPlay2DAudioEndOffsetKey,
                     offsetOf(last, &Play2DAudioElement::getEndOffset).toSeconds());
        changeNumber(entry.get(), kPlay2DAudioFadeOutKey, offsetOf(last, &Play2DAudioElement::getFadeOut).toSeconds());
    }
    const float survivorOffset = offsetOf(survivor, &Play2DAudioElement::getStartOffset).toSeconds();
    for (size_t i = 1; i < sorted.size() && ZUtils::succeeded(result); ++i) {
        Play2DAudioElement* next = sorted[i].get();
        // With survivor offset 3 and a `next` that starts at 14 with offset 7, a tag at plan time
        // 16 gives 16 - 14 + 7 - 3 = 6 seconds into the survivor. If the survivor starts at 10,
        // that is plan time 16 again.
        const float nextStart = pointTime(next, kStartPoint);
        const float nextOffset = offsetOf(next, &Play2DAudioElement::getStartOffset).toSeconds();
        // Where a time of `next` lies within the survivor.
        auto within = [&](float time) { return time - nextStart + nextOffset - survivorOffset; };
        ZUtils::Ptr<Element> plain;
        plain.query(next);
        for (const ZUtils::Ptr<Connector>& connector : connectorsOf(plain.get())) {
            if (ZUtils::failed(result))
                break;
            // Connectors without a plan time cannot be placed on the survivor, and points 2 and 3
            // are not carried over either.
            const uint32_t id = connector->getPointId();
            ZUtils::Ptr<TimeConnector> timed;
            if (ZUtils::failed(timed.query(connector.get())) || id == 2 || id == 3)
                continue;
            Time at(0);
            timed->getTime(&at);
            ZUtils::Ptr<Connector> target;
            // Only the last element's end has a counterpart, the survivor's own end; the other
            // starts and ends now fall inside the survivor and can continue only as tags.
            if (id == kEndPoint && i + 1 == sorted.size()) {
                target = timeConnector(survivor, kEndPoint);
            } else if (id == kStartPoint || id == kEndPoint) {
                // An inner start or end without connections needs no tag. As removeChains has
                // already run, elements that were merely chained to each other leave no tags at
                // their joins.
                if (connector->getConnectionCount() == 0)
                    continue;
                // No name is given, so the new tag is named by the taggable element's rule; a real
                // tag, below, keeps its name and is recreated even when nothing is connected to
                // it.
                result = createTag(entry.get(), nullptr, within(at.toSeconds()), &target);
            } else {
                result = createTag(entry.get(), connector->getName(), within(at.toSeconds()), &target);
            }
            if (ZUtils::succeeded(result) && target)
                result = moveConnections(connector.get(), target.get());
        }
        // Comes after the moves because deleting an element also removes the connections still on
        // its connectors. Nothing is deleted once a step has failed.
        if (ZUtils::succeeded(result))
            result = Step(kRemoveElementCmdClass).object(kElementArg, ZStudio::findEntry(next).get()).run();
    }
    if (ZUtils::failed(result)) {
        step.cancel();
        return result;
    }
    step.commit();
    return ZUtils::kSuccess;
}

SplitCmdImpl::SplitCmdImpl() : ZStudio::ArgumentCommand({3, 0})
{
    setName("zstudio:showplan:split");
    setText("Split");
}

// A connector in field 3 gives both the element and the time and takes precedence. Without one,
// field 0 must hold the element and field 1 the plan time of the cut in seconds.
ZUtils::Result SplitCmdImpl::onExecute(ZMessage::Message* context)
{
    if (!context)
        return refuseArgument("The command has no context");
    ZUtils::Ptr<Play2DAudioElement> element;
    float time = 0.0f;
    if (ZUtils::Ptr<Connector> connector = ZStudio::messageObject<Connector>(context, 3)) {
        ZUtils::Ptr<TimeConnector> timed;
        ZUtils::Ptr<Element> owner;
        if (ZUtils::failed(timed.query(connector.get())) || ZUtils::failed(connector->getElement(owner.put())) ||
            !owner || ZUtils::failed(element.query(owner.get())))
            return refuseArgument("The connector is no time connector of a play-2D-audio element");
        Time at(0);
        timed->getTime(&at);
        time = at.toSeconds();
    } else {
        element = contextPlanObject<Play2DAudioElement>(context, 0);
        ZUtils::Ptr<ZMessage::Field> at = contextField(context, 1);
        if (!element || !at)
            return refuseArgument("The command's context gives no play-2D-audio element or no time");
        time = at->getFloat();
    }
    ZUtils::Ptr<ZMessage::Field> before = contextField(context, kSplitBeforeArg);
    ZUtils::Ptr<Play2DAudioElementHandler> handler(kPlay2DAudioElementHandlerClass);
    ZUtils::Ptr<Play2DAudioElement> second;
    if (!handler)
        return ZUtils::kFailure;
    // Without the field the tag's connections go to the second half's start, as with true.
    const ZUtils::Result result = handler->split(element.get(), time, before ? before->getBool() : true, second.put());
    // The split sets `second` only on success, so a failed command leaves no new object in the
    // context.
    if (second)
        answerNewObject(context, second.get());
    return result;
}

MergeCmdImpl::MergeCmdImpl() : ZStudio::ArgumentCommand({2})
{
    setName("zstudio:showplan:merge");
    setText("Merge");
}

ZUtils::Result MergeCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::ObjectSet> set = contextPlanObject<ZStudio::ObjectSet>(context, 2);
    // An empty set is refused here, although merge itself would accept it and do nothing; a set
    // with one element is passed on.
    if (!set || set->getCount() == 0)
        return refuseArgument("The command's context gives no elements to merge");
    ZUtils::Ptr<Play2DAudioElementHandler> handler(kPlay2DAudioElementHandlerClass);
    return handler ? handler->merge(set.get()) : ZUtils::kFailure;
}

} // namespace ZShowPlan
