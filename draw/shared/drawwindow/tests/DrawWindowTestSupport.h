// The draw window's tests: a fake window system installed for each test, and a
// receiver that records the messages of the draw device's channel with their fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "ztest/TestSupport.h"
#include "zwindow/FakeWindowSystem.h"

namespace DrawWindowTest {

// One message as a receiver saw it.
struct Received {
    ZUtils::Unknown* sender;
    uint32_t kind;
    std::optional<bool> active;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
};

class Recorder : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    std::vector<Received> received;
    // Runs after the message is recorded (a device's resize, for example).
    std::function<void(const Received&)> onReceive;
};

// Kinds only, for comparisons.
std::vector<uint32_t> kinds(const std::vector<Received>& received);

class DrawWindowTest : public ::testing::Test {
protected:
    DrawWindowTest();
    void SetUp() override;
    void TearDown() override;

    ZUtils::Ptr<ZDraw::DrawWindow> makeWindow(const ZDraw::WindowSetup* setup, const ZWindow::Rect& rect,
                                              bool fullscreen = false, bool show = true);
    // The fake window of a draw window.
    ZWindow::FakeWindow& fakeOf(ZDraw::DrawWindow& window);
    // Pumps the fake system's events and returns the messages received meanwhile.
    std::vector<Received> pump();

    ZWindow::FakeWindowSystem fake;
    ZWindow::ScopedWindowSystem use;
    ZMessage::CMessageManager messages;
    ZUtils::Ptr<Recorder> recorder;
};

} // namespace DrawWindowTest
