// What the input tests share: a message service that records what devices post, a
// fixture that puts the DirectInput and XInput layers back to their plain state (the
// system keyboard and mouse, no pads), a manager of its own that the test initializes,
// and codec round trips.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zinput/Device.h"
#include "zio/Persistent.h"
#include "zmessage/MessageManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zwindow/FakeWindowSystem.h"

namespace InputTest {

// One posted input event.
struct PostedEvent {
    uint32_t type;
    // Not counted: the device holds the queue.
    ZUtils::Unknown* device;
    ZUtils::Ptr<ZShell::Attribute> value;
};

class RecordingQueue final : public ZUtils::Implement<ZMessage::MessageManager> {
public:
    ZUtils::Result send(ZUtils::Unknown* sender, ZMessage::Receiver*, ZMessage::Message* message) override;
    ZUtils::Result postDelayed(ZUtils::Unknown* sender, ZMessage::Receiver*, ZMessage::Message* message,
                               double) override;
    ZUtils::Result post(ZUtils::Unknown* sender, ZMessage::Receiver* receiver, ZMessage::Message* message) override
    {
        return postDelayed(sender, receiver, message, 0.0);
    }
    uint32_t cancelPosted(ZUtils::Unknown*) override { return 0; }
    uint32_t dispatchPosted() override { return 0; }
    uint32_t getPostedCount() override { return static_cast<uint32_t>(events.size()); }
    bool hasSubscribers(ZUtils::Unknown*, uint32_t, const ZUtils::UUID&) override { return true; }
    ZUtils::Result postQuit(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result subscribe(ZUtils::Unknown*, ZMessage::Receiver*, uint32_t, int32_t, const ZUtils::UUID*) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result unsubscribe(ZUtils::Unknown*, ZMessage::Receiver*) override { return ZUtils::kFailure; }
    ZUtils::Result unsubscribeFiltered(ZUtils::Unknown*, ZMessage::Receiver*, uint32_t, int32_t,
                                       const ZUtils::UUID*) override
    {
        return ZUtils::kFailure;
    }

    std::vector<PostedEvent> events;
    // Messages whose interface id was not the device interface's, or that lacked a field.
    int malformed = 0;
};

// Puts the layers back before and after each test.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ZWindow::FakeWindowSystem mWindows;
    ZWindow::ScopedWindowSystem mUseWindows{mWindows};

    // A new manager (not the process's singleton), initialized with window handle 1.
    ZUtils::Ptr<ZInput::InputManager> makeManager(uint32_t window = 1);
    // Sets the queue into the device's event-queue attribute.
    static void giveQueue(ZShell::AttributeProvider* device, ZUtils::Unknown* queue);
    static ZUtils::Ptr<ZShell::Attribute> attribute(ZShell::AttributeProvider* provider, uint32_t id,
                                                    uint32_t slot = 0);
    // Every attribute of the provider, in its order.
    static std::vector<ZUtils::Ptr<ZShell::Attribute>> attributes(ZShell::AttributeProvider* provider);
    // The device of the type from the manager.
    static ZUtils::Ptr<ZInput::Device> device(ZInput::InputManager* manager, uint32_t type);
};

// The I/O layer's round trips (ziotest/CodecRoundTrip.h), the copy told that it was
// loaded.
ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass,
                                       std::string* bytes = nullptr);
ZUtils::Ptr<ZIO::Persistent> readBack(const std::string& bytes, const ZUtils::UUID& codecClass);

} // namespace InputTest
