/*
 * Keeps one record per unordered pair and turns changes of its overlap flag into begin and end
 * messages. Tracking only registers; the flag is set by the per-frame update, which compares fresh
 * world boxes with it. Untracking reports an end at once if the flag was set. In both paths the
 * records are settled before a receiver is called, since a receiver may call back into the
 * tracker.
 */
#include "PairTrackerImpl.h"

#include <algorithm>

#include "zmath/Box.h"

namespace ZScene {

namespace {

// The node's world box; false when the node has none.
bool worldBox(Node* node, ZMath::Box3f& out)
{
    ZMath::Box3f box;
    // Locals take the answer, so the caller's box is untouched on failure.
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    if (!node || ZUtils::failed(node->getBoundingBox(box, matrix)))
        return false;
    out = box.transform(matrix);
    return true;
}

} // namespace

PairTrackerImpl::Key PairTrackerImpl::keyOf(const ZUtils::Unknown* a, const ZUtils::Unknown* b)
{
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    // Addresses 0x20 and 0x10 give the key (0x10, 0x20) whichever comes first.
    return std::less<const ZUtils::Unknown*>()(a, b) ? Key(a, b) : Key(b, a);
}

ZUtils::Result PairTrackerImpl::trackPair(ZUtils::Unknown* first, ZUtils::Unknown* second, ZMessage::Receiver* receiver)
{
    auto [it, inserted] = mPairs.try_emplace(keyOf(first, second));
    Pair& pair = it->second;
    // The first call fixes the order of the objects in messages: after (A, B), a call with (B, A)
    // finds the same record and A stays in field 0.
    if (inserted) {
        pair.first = first;
        pair.second = second;
        pair.firstNode.query(first);
        pair.secondNode.query(second);
    }
    if (std::find(pair.receivers.begin(), pair.receivers.end(), receiver) == pair.receivers.end())
        pair.receivers.push_back(receiver);
    return ZUtils::kSuccess;
}

ZUtils::Result PairTrackerImpl::untrackPair(ZUtils::Unknown* first, ZUtils::Unknown* second)
{
    auto it = mPairs.find(keyOf(first, second));
    if (it == mPairs.end())
        return ZUtils::raiseError(ZUtils::kFailure);
    // The record leaves the map before anyone is told; the local copy keeps both objects
    // referenced while the messages go out.
    Pair pair = std::move(it->second);
    mPairs.erase(it);
    if (pair.overlapping && !pair.receivers.empty()) {
        ZUtils::Ptr<ZMessage::Message> ends = message(pair, kPairOverlapEnds);
        for (ZMessage::Receiver* receiver : pair.receivers)
            deliver(receiver, ends.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PairTrackerImpl::untrackReceiver(ZUtils::Unknown* first, ZUtils::Unknown* second,
                                                ZMessage::Receiver* receiver)
{
    auto it = mPairs.find(keyOf(first, second));
    if (it == mPairs.end())
        return ZUtils::raiseError(ZUtils::kFailure);
    std::vector<ZMessage::Receiver*>& receivers = it->second.receivers;
    auto found = std::find(receivers.begin(), receivers.end(), receiver);
    if (found == receivers.end())
        return ZUtils::raiseError(ZUtils::kFailure);
    receivers.erase(found);
    Pair pair;
    if (receivers.empty()) {
        pair = std::move(it->second);
        mPairs.erase(it);
    } else {
        // Other receivers remain, so the record stays and only what the message needs is copied;
        // the map entry is not touched once the receiver is called.
        pair.first = it->second.first;
        pair.second = it->second.second;
        pair.overlapping = it->second.overlapping;
    }
    if (pair.overlapping) {
        ZUtils::Ptr<ZMessage::Message> ends = message(pair, kPairOverlapEnds);
        deliver(receiver, ends.get());
    }
    return ZUtils::kSuccess;
}

void PairTrackerImpl::update()
{
    std::vector<std::pair<ZUtils::Ptr<ZMessage::Message>, ZMessage::Receiver*>> deliveries;
    for (auto& [key, pair] : mPairs) {
        ZMath::Box3f first;
        ZMath::Box3f second;
        // An object that is no node, or has no box, counts as not overlapping, so a pair that was
        // overlapping gets its end message when a box disappears.
        bool overlapping = worldBox(pair.firstNode.get(), first) && worldBox(pair.secondNode.get(), second) &&
                           ZMath::Box4f(second).intersects(first);
        if (overlapping == pair.overlapping)
            continue;
        pair.overlapping = overlapping;
        ZUtils::Ptr<ZMessage::Message> changed = message(pair, overlapping ? kPairOverlapBegins : kPairOverlapEnds);
        // The receivers of a pair share one message, and the list holds a counted reference to it
        // until delivery.
        for (ZMessage::Receiver* receiver : pair.receivers)
            deliveries.emplace_back(changed, receiver);
    }
    for (auto& [changed, receiver] : deliveries)
        deliver(receiver, changed.get());
}

ZUtils::Ptr<ZMessage::Message> PairTrackerImpl::message(const Pair& pair, uint32_t type)
{
    ZMessage::CMessage made;
    // If no message could be made the result is empty, and deliver skips it.
    if (made) {
        made->setType(type);
        made->setInterfaceId(PairTracker::kIID);
        made->addObjectField(0, pair.first.get());
        made->addObjectField(1, pair.second.get());
    }
    return made;
}

void PairTrackerImpl::deliver(ZMessage::Receiver* receiver, ZMessage::Message* message)
{
    if (receiver && message)
        receiver->receive(nullptr, this, message);
}

} // namespace ZScene
