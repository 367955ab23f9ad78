// The base of the editors' message receivers: it remembers the sources it subscribed
// to through the host's message service and unsubscribes from all of them when it is
// destroyed. It keeps no source alive: a source must outlive the subscription. A
// receiver component contains one and names itself as the receiver:
//
//     class Watcher final : public ZUtils::Implement<ZMessage::Receiver> {
//         ZStudio::ReceiverBase mSubscriptions{this};
//         ...
//     };
#pragma once

#include <vector>

#include "zmessage/Receiver.h"
#include "zutils/Result.h"

namespace ZStudio {

class ReceiverBase {
public:
    // `self`: the receiver subscribed (not held).
    explicit ReceiverBase(ZMessage::Receiver* self) : mSelf(self) {}
    ReceiverBase(const ReceiverBase&) = delete;
    ReceiverBase& operator=(const ReceiverBase&) = delete;
    ~ReceiverBase();

    // 0x80000003 for a null source and kFailure for one subscribed already (nothing
    // changes then); else the message service's result.
    ZUtils::Result subscribe(ZUtils::Unknown* source);
    // true is subscribe; false unsubscribes (kFailure when the source is not there).
    ZUtils::Result setSubscribed(ZUtils::Unknown* source, bool on);
    const std::vector<ZUtils::Unknown*>& sources() const { return mSources; }

private:
    ZMessage::Receiver* mSelf;
    std::vector<ZUtils::Unknown*> mSources;
};

} // namespace ZStudio
