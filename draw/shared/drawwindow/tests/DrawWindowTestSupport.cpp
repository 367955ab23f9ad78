/*
 * Captures draw window messages so that tests can compare them by kind and field. SetUp subscribes
 * one recorder without a source window, so a test tells windows apart by the recorded sender.
 * Pumping the fake system turns its queued events into messages, which the recorder stores in
 * arrival order.
 */
#include "DrawWindowTestSupport.h"

#include "zutils/Symbol.h"

namespace DrawWindowTest {
namespace {

// Empty when the lookup fails, so an absent field stays distinct from false or 0: a size message
// leaves active empty.
std::optional<ZUtils::Ptr<ZMessage::Field>> fieldOf(ZMessage::Message* message, const char* name)
{
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZMessage::Field> field;
    if (ZUtils::failed(message->getField(symbols->lookup(name), field.put())))
        return std::nullopt;
    return field;
}

} // namespace

ZUtils::Result Recorder::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    Received seen{sender, message->getType(), {}, {}, {}};
    if (auto field = fieldOf(message, "active"))
        seen.active = (*field)->getBool();
    if (auto field = fieldOf(message, "width"))
        seen.width = (*field)->getInt();
    if (auto field = fieldOf(message, "height"))
        seen.height = (*field)->getInt();
    // Stored before the callback runs, so messages the callback triggers land after this one.
    received.push_back(seen);
    if (onReceive)
        onReceive(seen);
    return ZUtils::kSuccess;
}

std::vector<uint32_t> kinds(const std::vector<Received>& received)
{
    std::vector<uint32_t> out;
    for (const Received& r : received)
        out.push_back(r.kind);
    return out;
}

// The fake is declared before the scope that installs it, so it is built first and destroyed last.
DrawWindowTest::DrawWindowTest() : use(fake), recorder(ZUtils::make<Recorder>()) {}

void DrawWindowTest::SetUp()
{
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->subscribe(nullptr, recorder.get(), 0, 0, &ZDraw::kDrawDeviceChannel), ZUtils::kSuccess);
}

void DrawWindowTest::TearDown()
{
    // TearDown runs even when the assertion in SetUp failed.
    if (messages)
        messages->unsubscribe(nullptr, recorder.get());
}

ZUtils::Ptr<ZDraw::DrawWindow> DrawWindowTest::makeWindow(const ZDraw::WindowSetup* setup, const ZWindow::Rect& rect,
                                                          bool fullscreen, bool show)
{
    return ZUtils::make<ZDraw::DrawWindow>(setup, "Draw window", rect.left, rect.top, rect.width(), rect.height(),
                                           fullscreen, show);
}

// Needs a live window made by the fake system; after destroyWindow the pointer is null.
ZWindow::FakeWindow& DrawWindowTest::fakeOf(ZDraw::DrawWindow& window)
{
    return *static_cast<ZWindow::FakeWindow*>(window.window());
}

std::vector<Received> DrawWindowTest::pump()
{
    // Drops messages from earlier steps, such as window creation. Pumping the fake directly works
    // even when the window's own pumping is off, and skips fitWhenFramed.
    recorder->received.clear();
    fake.pumpEvents();
    return recorder->received;
}

} // namespace DrawWindowTest
