// Tracking of node pairs: a receiver asks to be told when the world boxes of two nodes
// start (message type kPairOverlapBegins) or stop (kPairOverlapEnds) overlapping. The
// pair is unordered: (a, b) and (b, a) are one pair. Each message carries the pair's
// first object as field 0 and its second as field 1, with this interface's id as its
// source interface; it is handed straight to `receive`, the tracker as sender.
//
//     ZUtils::Ptr<ZUtils::Unknown> any;
//     screen->getPairTracker(any.put());
//     ZUtils::Ptr<ZScene::PairTracker> tracker;
//     tracker.query(any.get());
//     tracker->trackPair(door, player, this);
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZMessage {
class Receiver;
}

namespace ZScene {

inline constexpr uint32_t kPairOverlapBegins = 1;
inline constexpr uint32_t kPairOverlapEnds = 2;

class PairTracker : public ZUtils::Unknown {
public:
    Z_INTERFACE(PairTracker, ZUtils::Unknown, "{64094510-F1C9-11D8-9088-0000865D8AAC}");

    // Adds the receiver to the pair (each receiver once). 0.
    virtual ZUtils::Result trackPair(ZUtils::Unknown* first, ZUtils::Unknown* second, ZMessage::Receiver* receiver) = 0;
    // Forgets the pair; receivers of an overlapping pair get an overlap-ends message.
    // kFailure (raised) for a pair that is not tracked.
    virtual ZUtils::Result untrackPair(ZUtils::Unknown* first, ZUtils::Unknown* second) = 0;
    // Takes one receiver off the pair (the pair goes with its last receiver); the
    // receiver of an overlapping pair gets an overlap-ends message. kFailure (raised)
    // when the pair or the receiver is not tracked.
    virtual ZUtils::Result untrackReceiver(ZUtils::Unknown* first, ZUtils::Unknown* second,
                                           ZMessage::Receiver* receiver) = 0;
};

} // namespace ZScene
