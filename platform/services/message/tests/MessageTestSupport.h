// Test doubles and helpers shared by the message service tests. Every class of the
// service is created by class id, as the engine's libraries create it: the foundation
// finds it in the generated registry and loads the zmessage plug-in on first use.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "zmessage/CallbackQueue.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace MessageTest {

using ZTest::make;
using ZTest::pollUntil;
using ZTest::refCount;

// A message of the type and source interface, made by class id.
ZUtils::Ptr<ZMessage::Message> makeMessage(uint32_t type, const ZUtils::UUID& interfaceId);

// A plain component that stands for a sender; sets the flag when destroyed.
class Sender : public ZUtils::Implement<ZUtils::Unknown> {
public:
    explicit Sender(bool* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Sender() override
    {
        if (mDestroyed)
            *mDestroyed = true;
    }

private:
    bool* mDestroyed;
};

// Records every message it receives and runs an optional action on each.
class RecordingReceiver : public ZUtils::Implement<ZMessage::Receiver> {
public:
    struct Delivery {
        ZMessage::MessageManager* service;
        ZUtils::Unknown* sender;
        ZMessage::Message* message;
        uint32_t type;
        double time; // zero-based seconds
    };

    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    std::vector<Delivery> deliveries;
    std::function<void(ZMessage::Message*)> onReceive;
};

// Records every tick and runs an optional action on each.
class RecordingListener : public ZUtils::Implement<ZMessage::TickListener> {
public:
    struct Tick {
        ZMessage::TickBroadcaster* broadcaster;
        uint32_t tag;
        float seconds;
    };

    ~RecordingListener() override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    std::vector<Tick> ticks;
    std::function<void(ZMessage::TickBroadcaster*)> onTick;
    std::function<void()> onDestroy;
};

// Counts its invokes and runs an optional action on each.
class CountingCallback : public ZUtils::Implement<ZMessage::Callback> {
public:
    ~CountingCallback() override;
    ZUtils::Result invoke() override;

    int invoked = 0;
    std::function<void()> onInvoke;
    bool* destroyed = nullptr;
};

} // namespace MessageTest
