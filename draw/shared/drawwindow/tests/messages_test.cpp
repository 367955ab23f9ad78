// The draw window's messages: which events of the window send which kinds, with which
// fields, and from which sender.
#include "DrawWindowTestSupport.h"

namespace DrawWindowTest {
namespace {

using ZDraw::kMessageActivation;
using ZDraw::kMessageClose;
using ZDraw::kMessageDisplayChange;
using ZDraw::kMessageMove;
using ZDraw::kMessageSize;
using ZWindow::Rect;
using Kinds = std::vector<uint32_t>;

// Gives each test a shown, active window of 800 by 600 and an empty event queue, so that what a
// test pumps comes from its own actions alone.
class DrawWindowMessages : public DrawWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first, because makeWindow and the recorder belong to it.
        DrawWindowTest::SetUp();
        window = makeWindow(nullptr, Rect::fromSize(100, 100, 800, 600));
        // A fatal failure in SetUp keeps the test's body from running, so the tests may use
        // native() without checking for null.
        ASSERT_TRUE(window->window());
        fake.userActivate(*window->window());
        ASSERT_TRUE(pump().empty()) << "a new window counts as active";
    }
    // The reference is good only while the draw window still has its window.
    ZWindow::Window& native() { return *window->window(); }

    ZUtils::Ptr<ZDraw::DrawWindow> window;
};

TEST_F(DrawWindowMessages, ActivationChangesSendKindOneWithTheActiveField)
{
    fake.userDeactivate(native());
    std::vector<Received> lost = pump();
    ASSERT_EQ(kinds(lost), Kinds{kMessageActivation});
    EXPECT_EQ(lost[0].active, false);
    EXPECT_EQ(lost[0].sender, window.get());
    EXPECT_FALSE(window->isActive());

    fake.userActivate(native());
    std::vector<Received> gained = pump();
    ASSERT_EQ(kinds(gained), Kinds{kMessageActivation});
    EXPECT_EQ(gained[0].active, true);
    EXPECT_TRUE(window->isActive());

    // A second activation of an active window says nothing.
    ZWindow::Event again;
    // Queued by hand, so that a gain of focus reaches the window although it is active already.
    // The draw window has to compare it with its own state and drop it.
    again.type = ZWindow::EventType::FocusGained;
    again.windowId = native().id();
    fake.queue(again);
    EXPECT_TRUE(pump().empty());
}

TEST_F(DrawWindowMessages, MinimisingSendsOneDeactivationAndRestoringNoSizeOrMove)
{
    fake.userMinimize(native());
    std::vector<Received> minimised = pump();
    // However many events minimising brings, exactly one message comes out, and it is the loss of
    // activation, not a change of size.
    ASSERT_EQ(kinds(minimised), Kinds{kMessageActivation});
    EXPECT_EQ(minimised[0].active, false);

    fake.userRestore(native());
    std::vector<Received> restored = pump();
    ASSERT_EQ(kinds(restored), Kinds{kMessageActivation});
    EXPECT_EQ(restored[0].active, true);
}

TEST_F(DrawWindowMessages, SizeAndMoveChangesSendKindsTwoAndThreeOnce)
{
    struct Case {
        const char* what;
        std::function<void(ZWindow::Window&)> act;
        Kinds expected;
        // Looked at only when a size message comes first; a case without one leaves them empty.
        std::optional<int32_t> width, height;
    } cases[] = {
        {"resized by the user", [&](ZWindow::Window& w) { fake.userResize(w, 1024, 700); }, {kMessageSize}, 1024, 700},
        {"moved by the user", [&](ZWindow::Window& w) { fake.userMove(w, 300, 200); }, {kMessageMove}, {}, {}},
        {"moved and resized (two events)",
         [&](ZWindow::Window& w) {
             // The move is queued before the resize, yet the size message is expected first: the
             // messages follow a fixed order and not that of the events.
             fake.userMove(w, 20, 40);
             fake.userResize(w, 640, 480);
         },
         {kMessageSize, kMessageMove},
         640,
         480},
        {"moved there and back",
         [&](ZWindow::Window& w) {
             // Both moves are queued before the pump, and the window ends where it began. Changes
             // are judged by where the window stands after the events, so nothing is sent.
             Rect at = w.clientRect();
             fake.userMove(w, 500, 500);
             fake.userMove(w, at.left, at.top);
         },
         {},
         {},
         {}},
    };
    // The cases share one window, and its state carries over. After the first it is 1024 by 700
    // while the kept rectangle still says 800 by 600, yet the second case reports a move alone. So
    // a change is measured from what was last reported, not from the kept rectangle.
    for (const Case& c : cases) {
        Rect before = window->clientRect();
        c.act(native());
        std::vector<Received> received = pump();
        EXPECT_EQ(kinds(received), c.expected) << c.what;
        if (!received.empty() && received[0].kind == kMessageSize) {
            EXPECT_EQ(received[0].width, c.width) << c.what;
            EXPECT_EQ(received[0].height, c.height) << c.what;
        }
        for (const Received& r : received)
            EXPECT_EQ(r.sender, window.get()) << c.what;
        EXPECT_EQ(window->clientRect(), before) << c.what << ": only the device's resize stores the rectangle";
    }
}

TEST_F(DrawWindowMessages, ADeviceResizingOnKindTwoStoresTheRectangleAndEndsTheExchange)
{
    // Runs while the message is being delivered, as a device does that resizes in answer to it.
    // The window already has the size asked for, so the call succeeds and only brings the kept
    // rectangle up to date.
    recorder->onReceive = [&](const Received& r) {
        if (r.kind == kMessageSize) {
            EXPECT_TRUE(window->resizeClient(*r.width, *r.height));
        }
    };
    fake.userResize(native(), 1000, 650);
    EXPECT_EQ(kinds(pump()), Kinds{kMessageSize});
    EXPECT_EQ(window->clientRect(), native().clientRect());
    EXPECT_EQ(window->clientRect().width(), 1000);
    // The resize made inside the receiver must not cause another size message, or the two would
    // answer each other without end.
    EXPECT_TRUE(pump().empty());
}

TEST_F(DrawWindowMessages, CloseSendsKindFourAndTheWindowStays)
{
    uint32_t id = native().id();
    fake.userClose(native());
    std::vector<Received> received = pump();
    ASSERT_EQ(kinds(received), Kinds{kMessageClose});
    EXPECT_EQ(received[0].sender, window.get());
    // The close is only reported; whether the window is destroyed is left to the receiver.
    EXPECT_NE(fake.findWindow(id), nullptr);
}

TEST_F(DrawWindowMessages, ADisplayChangeSendsKindSix)
{
    // The same displays are passed back, as the event alone brings the message without any
    // difference in the list.
    fake.changeDisplays(fake.displays());
    EXPECT_EQ(kinds(pump()), Kinds{kMessageDisplayChange});
}

TEST_F(DrawWindowMessages, InFullScreenSizesAndMovesSendNothing)
{
    ASSERT_TRUE(window->setFullscreen(true));
    EXPECT_TRUE(pump().empty()) << "the switch itself";
    // These would send a move and a size message if the window were framed.
    fake.userMove(native(), 10, 10);
    fake.userResize(native(), 800, 600);
    EXPECT_TRUE(pump().empty());
}

TEST_F(DrawWindowMessages, AReceiverSubscribedToOneWindowHearsOnlyThatWindow)
{
    auto other = makeWindow(nullptr, Rect::fromSize(0, 0, 320, 240));
    auto own = ZUtils::make<Recorder>();
    // Naming the window as the sender limits this receiver to it, while the fixture's recorder
    // hears both windows.
    ASSERT_EQ(messages->subscribe(window.get(), own.get(), 0, 0, &ZDraw::kDrawDeviceChannel), ZUtils::kSuccess);
    fake.userClose(*other->window());
    fake.userClose(native());
    std::vector<Received> everyone = pump();
    ASSERT_EQ(everyone.size(), 2u);
    EXPECT_EQ(everyone[0].sender, other.get());
    EXPECT_EQ(everyone[1].sender, window.get());
    ASSERT_EQ(own->received.size(), 1u);
    EXPECT_EQ(own->received[0].sender, window.get());
    // Ends the subscription before the local receiver goes out of scope.
    messages->unsubscribe(window.get(), own.get());
}

TEST_F(DrawWindowMessages, AClickOrTheSystemsOfferGivesTheFocusOnlyWhenAsked)
{
    ZDraw::WindowSetup noFocus{nullptr, nullptr, 1, 0};
    auto passive = makeWindow(&noFocus, Rect::fromSize(0, 0, 320, 240));
    ZWindow::Event click;
    click.type = ZWindow::EventType::MouseButtonDown;
    click.button = ZWindow::kMouseLeft;
    // In this round the fixture's window has the focus already and so asks for nothing, and the
    // passive one never asks. The loop leaves the click addressed to the passive window, its last.
    for (ZDraw::DrawWindow* w : {window.get(), passive.get()}) {
        fake.userOffersFocus(*w->window());
        click.windowId = w->window()->id();
        fake.queue(click);
    }
    fake.userDeactivate(native());
    pump();
    // Still addressed to the passive window, which must not ask for the focus. The next click goes
    // to the fixture's window, which has just lost it, and brings the one request counted below.
    fake.queue(click);
    click.windowId = native().id();
    fake.queue(click);
    pump();
    EXPECT_EQ(fakeOf(*passive).focusRequests(), 0);
    EXPECT_EQ(fakeOf(*window).focusRequests(), 1) << "only when the window lacks the focus";
    EXPECT_TRUE(native().hasFocus());
}

} // namespace
} // namespace DrawWindowTest
