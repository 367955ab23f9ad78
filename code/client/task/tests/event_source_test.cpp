// Event sources: registration, dispatch to handlers of one event or of all events,
// the combined result, and firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEvent.h"
#include "uihelp/EventHandlerBase.h"
#include "zshellext/EventSourceBase.h"
#include "zutils/Uncounted.h"

using TaskTest::TestEvent;
using ZUtils::Ptr;

namespace {

// A handler that records its calls into a shared log and answers a fixed result.
class LoggingHandler : public ZUtils::Implement<ZShellExt::EventHandler> {
public:
    // The log is held by reference and must outlive the handler, which is why the tests declare it
    // before their handlers.
    LoggingHandler(std::string name, std::vector<std::string>& log, ZUtils::Result result = ZUtils::kSuccess)
        : mName(std::move(name)), mLog(log), mResult(result)
    {}
    ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event* event) override
    {
        // One entry a call, such as "a:" and the symbol in decimal, so a comparison of the log
        // checks who was called, for what and in which order.
        mLog.push_back(mName + ":" + std::to_string(event->getSymbol()));
        return mResult;
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
    ZUtils::Result mResult;
};

// A stand-alone source (as a control would embed one).
class Source : public ZUtils::Uncounted<ZShellExt::EventSourceBaseExt<ZShellExt::EventSource>> {
public:
    using EventSourceBaseExt::eventSource;

    // Sends an event without arguments straight to the handlers and returns their combined result.
    // Unlike fireEvent, it makes the event whether or not anybody listens.
    ZUtils::Result dispatch(uint32_t symbol)
    {
        auto event = ZUtils::make<TestEvent>();
        event->setSymbol(symbol);
        return eventSource().dispatchEvent(this, event.get());
    }
};

// Two different symbols, neither of them 0, since 0 registers a handler for every event.
constexpr uint32_t kS = 0x10000B6;
constexpr uint32_t kT = 0x10000B7;

TEST(EventSource, HandlersOfTheSymbolHearItBeforeHandlersOfEveryEvent)
{
    std::vector<std::string> log;
    Source source;
    auto a = ZUtils::make<LoggingHandler>("a", log);
    auto b = ZUtils::make<LoggingHandler>("b", log);
    auto all = ZUtils::make<LoggingHandler>("all", log);
    // Registered first but expected last for each symbol: handlers of every event come after those
    // of the symbol, however early they were added. a and b, which share a symbol, keep the order
    // of their registration.
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(0, all.get()));
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(kS, a.get()));
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(kS, b.get()));
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(kT, b.get()));
    source.dispatch(kS);
    source.dispatch(kT);
    // No handler has this symbol, so only the one for every event hears it.
    source.dispatch(kT + 1);
    std::vector<std::string> expected{"a:" + std::to_string(kS),   "b:" + std::to_string(kS),
                                      "all:" + std::to_string(kS), "b:" + std::to_string(kT),
                                      "all:" + std::to_string(kT), "all:" + std::to_string(kT + 1)};
    EXPECT_EQ(expected, log);
}

TEST(EventSource, AHandlerOfASymbolAndOfEveryEventHearsItTwice)
{
    std::vector<std::string> log;
    Source source;
    auto a = ZUtils::make<LoggingHandler>("a", log);
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(kS, a.get()));
    // Allowed in this order: first the symbol, then every event. The two registrations stay
    // separate and one dispatch calls the handler through both.
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(0, a.get()));
    source.dispatch(kS);
    EXPECT_EQ(2u, log.size());
}

TEST(EventSource, RegisteringForASymbolAfterEveryEventFails)
{
    std::vector<std::string> log;
    Source source;
    auto a = ZUtils::make<LoggingHandler>("a", log);
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(0, a.get()));
    // Once a handler hears every event, it can be added neither for a single symbol nor for every
    // event again. The check is per handler: b can still register for the same symbol below, but
    // only once.
    EXPECT_EQ(ZUtils::kFailure, source.addEventHandler(kS, a.get()));
    EXPECT_EQ(ZUtils::kFailure, source.addEventHandler(0, a.get()));
    auto b = ZUtils::make<LoggingHandler>("b", log);
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(kS, b.get()));
    EXPECT_EQ(ZUtils::kFailure, source.addEventHandler(kS, b.get()));
    source.dispatch(kS);
    // A refused registration leaves nothing behind; had one been kept, the log would hold more
    // than two entries.
    EXPECT_EQ(2u, log.size()); // b once, a once
}

TEST(EventSource, RemovingAHandlerRemovesItEverywhere)
{
    std::vector<std::string> log;
    Source source;
    auto a = ZUtils::make<LoggingHandler>("a", log);
    source.addEventHandler(kS, a.get());
    source.addEventHandler(kT, a.get());
    source.addEventHandler(0, a.get());
    // One call clears all three registrations, those for the two symbols and the one for every
    // event. The second call finds nothing to remove and still succeeds.
    EXPECT_EQ(ZUtils::kSuccess, source.removeEventHandler(a.get()));
    EXPECT_EQ(ZUtils::kSuccess, source.removeEventHandler(a.get()));
    // With no handler left, the result is "not handled" rather than success.
    EXPECT_EQ(ZShellExt::kEventNotHandled, source.dispatch(kS));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(source.eventSource().hasHandlers(kS));
    EXPECT_FALSE(source.eventSource().hasHandlers(kT));
}

TEST(EventSource, ResultsCombineWithTheFirstFailureSticking)
{
    // What the two handlers answer, in the order they are called, and what dispatch must make of
    // it.
    struct Case {
        ZUtils::Result first, second, expected;
    };
    // A plain success or "not handled" gives way to the later answer: "not handled" then 7 gives
    // 7. The success code 5 holds against a later success or "not handled" but yields to a
    // failure. A failure stays, even when a success follows.
    const Case cases[] = {
        {ZUtils::kSuccess, ZShellExt::kEventNotHandled, ZShellExt::kEventNotHandled},
        {ZUtils::kFailure, ZUtils::kSuccess, ZUtils::kFailure},
        {5, ZUtils::kSuccess, 5},
        {5, ZShellExt::kEventNotHandled, 5},
        {5, ZUtils::kNotImplemented, ZUtils::kNotImplemented},
        {ZShellExt::kEventNotHandled, 7, 7},
    };
    for (const Case& c : cases) {
        // Names the pair in a failure message, since all cases share the same checks.
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        std::vector<std::string> log;
        Source source;
        auto first = ZUtils::make<LoggingHandler>("1", log, c.first);
        auto second = ZUtils::make<LoggingHandler>("2", log, c.second);
        source.addEventHandler(kS, first.get());
        // Registered for every event so that it is sure to be called after the handler of the
        // symbol; the order decides the result.
        source.addEventHandler(0, second.get());
        EXPECT_EQ(c.expected, source.dispatch(kS));
        // Both handlers are called in every case: a failure from the first does not end the
        // dispatch.
        EXPECT_EQ(2u, log.size());
    }
}

TEST(EventSource, FiringMakesAnEventOnlyWhenSomebodyListens)
{
    std::vector<std::string> log;
    Source source;
    // Earlier tests in the run may have made events too, so only the change from this value
    // counts.
    int created = TestEvent::created;
    EXPECT_EQ(ZShellExt::kEventNotHandled, source.fireEvent(kS, ZMath::Vec2<float>(1.0f, 2.0f), 3));
    EXPECT_EQ(created, TestEvent::created);

    auto a = ZUtils::make<LoggingHandler>("a", log);
    source.addEventHandler(kS, a.get());
    // A handler is present now, but for another symbol, and that is not enough to make an event.
    EXPECT_EQ(ZShellExt::kEventNotHandled, source.fireEvent(kT, ZMath::Vec2<float>(1.0f, 2.0f)));
    EXPECT_EQ(created, TestEvent::created);

    // The event's arguments in the order given.
    class Inspector : public ZUtils::Implement<ZShellExt::EventHandler> {
    public:
        ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event* event) override
        {
            // The cast holds because the test program installs TestEvent under the toolkit's event
            // class id, so fireEvent makes one of these. The arguments are copied, as the test
            // reads them after the firing is over.
            arguments = static_cast<TestEvent*>(event)->arguments;
            return ZUtils::kSuccess;
        }
        std::vector<TestEvent::Argument> arguments;
    };
    auto inspector = ZUtils::make<Inspector>();
    source.addEventHandler(kS, inspector.get());
    EXPECT_EQ(ZUtils::kSuccess, source.fireEvent(kS, ZMath::Vec2<float>(1.0f, 2.0f), 3));
    // Two handlers listen for the symbol, yet they share a single event.
    EXPECT_EQ(created + 1, TestEvent::created);
    ASSERT_EQ(2u, inspector->arguments.size());
    // The point comes first as type 4 with y 2, then the whole number 3 as type 1, stored as 3.0
    // in x.
    EXPECT_EQ(4, inspector->arguments[0].type);
    EXPECT_EQ(2.0f, inspector->arguments[0].y);
    EXPECT_EQ(1, inspector->arguments[1].type);
    EXPECT_EQ(3.0f, inspector->arguments[1].x);
    // Only the last of the three firings reached this handler.
    EXPECT_EQ(std::vector<std::string>{"a:" + std::to_string(kS)}, log);
}

} // namespace

namespace {

// A handler whose member functions take pointer events.
class Clicks : public ZUtils::Implement<ZShellExt::EventHandler>, public ZShellExt::EventHandlerBase<Clicks> {
public:
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override
    {
        // The base class picks the delegate by symbol and unpacks the arguments into the
        // parameters of the member function.
        return dispatch(source, event);
    }
    uint32_t first(ZUtils::Unknown*, ZShellExt::Event*, ZMath::Vec2<float> point, int32_t button)
    {
        // Logs the x of the point and the button, so a test can see that the arguments arrived
        // unpacked: a point at 7 and button 2 give "first(7,2)".
        log += "first(" + std::to_string(int(point.x)) + "," + std::to_string(button) + ")";
        return firstResult;
    }
    uint32_t second(ZUtils::Unknown*, ZShellExt::Event*, ZMath::Vec2<float>, int32_t)
    {
        log += "second";
        return secondResult;
    }
    uint32_t fallBack(ZUtils::Unknown*, ZShellExt::Event*, ZMath::Vec2<float>, int32_t)
    {
        log += "fallback";
        return fallBackResult;
    }

    std::string log;
    // A test sets these to choose what each member function answers.
    uint32_t firstResult = 0, secondResult = 0, fallBackResult = 0;
};

// Makes an event with a point and a whole number. By default the point comes first, as the member
// functions of Clicks take them; with intFirst the order is turned round and the arguments no
// longer fit.
Ptr<TestEvent> pointerEvent(uint32_t symbol, bool intFirst = false)
{
    auto event = ZUtils::make<TestEvent>();
    event->setSymbol(symbol);
    if (intFirst)
        event->addIntArgument(1);
    event->addVec2fArgument(ZMath::Vec2<float>(7.0f, 8.0f));
    if (!intFirst)
        event->addIntArgument(2);
    return event;
}

TEST(EventHandlerBase, TheLatestDelegatorOfTheSymbolIsTriedFirst)
{
    auto clicks = ZUtils::make<Clicks>();
    clicks->addDelegate(kS, &Clicks::first);
    clicks->addDelegate(kS, &Clicks::second);
    // The answer 5 settles the event, so the delegate added earlier is not called at all.
    clicks->secondResult = 5;
    EXPECT_EQ(5, clicks->handleEvent(nullptr, pointerEvent(kS).get()));
    EXPECT_EQ("second", clicks->log);
}

TEST(EventHandlerBase, EventsThatDoNotFitAreDeclinedAndFallBack)
{
    auto clicks = ZUtils::make<Clicks>();
    clicks->addDelegate(kS, &Clicks::first);
    // An int first: the member delegator declines without a call.
    EXPECT_EQ(ZShellExt::kEventDeclined, clicks->handleEvent(nullptr, pointerEvent(kS, true).get()));
    // The empty log shows that the decline came from the arguments and not from the member
    // function.
    EXPECT_EQ("", clicks->log);

    // A fall-back that does not take the event leaves the decline standing.
    clicks->addDelegate(0, &Clicks::fallBack);
    clicks->fallBackResult = ZShellExt::kEventNotHandled;
    EXPECT_EQ(ZShellExt::kEventDeclined, clicks->handleEvent(nullptr, pointerEvent(kS, true).get()));
    EXPECT_EQ("", clicks->log); // the fall-back declines the same arguments

    // An event of another symbol goes to the fall-back.
    EXPECT_EQ(ZShellExt::kEventNotHandled, clicks->handleEvent(nullptr, pointerEvent(kT).get()));
    // No delegate has this symbol, and the answer of the fall-back comes back unchanged.
    EXPECT_EQ("fallback", clicks->log);
    clicks->log.clear();
    // The fall-back is still registered, but a delegate of the symbol that takes the event leaves
    // it no turn. The log was emptied first, so it would show such a call.
    EXPECT_EQ(0, clicks->handleEvent(nullptr, pointerEvent(kS).get()));
    EXPECT_EQ("first(7,2)", clicks->log);
}

TEST(EventHandlerBase, WithoutDelegatorsNothingIsHandled)
{
    auto clicks = ZUtils::make<Clicks>();
    // Having no delegates at all counts as "not handled", whereas a delegate whose arguments do
    // not fit gives "declined".
    EXPECT_EQ(ZShellExt::kEventNotHandled, clicks->handleEvent(nullptr, pointerEvent(kS).get()));
}

} // namespace
