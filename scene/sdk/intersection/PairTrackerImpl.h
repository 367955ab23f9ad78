// The Screen's pair tracker: pair records in a tree keyed by the unordered pair of
// object addresses; `update`, once per frame after the update nodes, compares each
// pair's world boxes and tells the receivers of the pairs whose overlap changed.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zscene/Node.h"
#include "zscene/PairTracker.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class PairTrackerImpl final : public ZUtils::Implement<PairTracker> {
public:
    ZUtils::Result trackPair(ZUtils::Unknown* first, ZUtils::Unknown* second, ZMessage::Receiver* receiver) override;
    ZUtils::Result untrackPair(ZUtils::Unknown* first, ZUtils::Unknown* second) override;
    ZUtils::Result untrackReceiver(ZUtils::Unknown* first, ZUtils::Unknown* second,
                                   ZMessage::Receiver* receiver) override;

    // Tests every pair and delivers the messages of those whose overlap changed, after
    // the walk, so that receivers may track and untrack pairs while they are told.
    void update();
    size_t pairCount() const { return mPairs.size(); }

private:
    struct Pair {
        ZUtils::Ptr<ZUtils::Unknown> first;
        ZUtils::Ptr<ZUtils::Unknown> second;
        ZUtils::Ptr<Node> firstNode;
        ZUtils::Ptr<Node> secondNode;
        bool overlapping = false;
        std::vector<ZMessage::Receiver*> receivers;
    };
    using Key = std::pair<const ZUtils::Unknown*, const ZUtils::Unknown*>;

    static Key keyOf(const ZUtils::Unknown* a, const ZUtils::Unknown* b);
    ZUtils::Ptr<ZMessage::Message> message(const Pair& pair, uint32_t type);
    void deliver(ZMessage::Receiver* receiver, ZMessage::Message* message);

    std::map<Key, Pair> mPairs;
};

} // namespace ZScene
