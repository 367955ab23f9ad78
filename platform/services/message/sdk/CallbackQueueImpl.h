// The callback queue: posted callbacks, invoked from a poll callback of the engine
// system library or by dispatch.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"

namespace ZMessage {

class CallbackQueueImpl : public ZUtils::Implement<CallbackQueue> {
public:
    CallbackQueueImpl();
    ~CallbackQueueImpl() override;

    ZUtils::Result post(Callback* callback) override;
    uint32_t dispatch() override;

private:
    static int pollCallback(void* self);

    std::vector<ZUtils::Ptr<Callback>> mPending; // in posting order
};

} // namespace ZMessage
