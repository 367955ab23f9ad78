// The shared implementation of an event source, and the template that grafts it onto
// an interface that derives from EventSource:
//
//     class Button : public ZShellExt::EventSourceBaseExt<HV::UIControl> { ... };
//     fireEvent(kPointerClicked, point, button);   // 0x40201 when nobody listens
//
// Handlers are kept in registration order, per symbol and for every event; a handler
// registered for a symbol and for every event hears that symbol's events twice (first
// through the symbol's list). Sources are used on the main task only.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <map>
#include <vector>

#include "zshellext/EventSource.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShellExt {

class EventSourceBaseImpl {
public:
    EventSourceBaseImpl() = default;
    virtual ~EventSourceBaseImpl() = default;
    EventSourceBaseImpl(const EventSourceBaseImpl&) = delete;
    EventSourceBaseImpl& operator=(const EventSourceBaseImpl&) = delete;

    ZUtils::Result addEventHandler(uint32_t symbol, EventHandler* handler)
    {
        if (contains(mAllHandlers, handler))
            return ZUtils::kFailure;
        if (symbol == 0) {
            mAllHandlers.push_back(handler);
            return ZUtils::kSuccess;
        }
        Handlers& handlers = mHandlersBySymbol[symbol];
        if (contains(handlers, handler))
            return ZUtils::kFailure;
        handlers.push_back(handler);
        return ZUtils::kSuccess;
    }

    ZUtils::Result removeEventHandler(EventHandler* handler)
    {
        auto all = std::find(mAllHandlers.begin(), mAllHandlers.end(), handler);
        if (all != mAllHandlers.end())
            mAllHandlers.erase(all);
        // Emptied lists stay in the map.
        for (auto& [symbol, handlers] : mHandlersBySymbol)
            std::erase(handlers, handler);
        return ZUtils::kSuccess;
    }

    bool hasHandlers(uint32_t symbol) const
    {
        if (!mAllHandlers.empty())
            return true;
        auto found = mHandlersBySymbol.find(symbol);
        return found != mHandlersBySymbol.end() && !found->second.empty();
    }

    // Calls every handler of the event's symbol, then every handler of all events;
    // no result stops the walk. The first failure sticks; a positive code other than
    // kEventNotHandled is kept against later 0 and kEventNotHandled results.
    virtual ZUtils::Result dispatchEvent(ZUtils::Unknown* source, Event* event)
    {
        ZUtils::Result combined = kEventNotHandled;
        auto found = mHandlersBySymbol.find(event->getSymbol());
        if (found != mHandlersBySymbol.end())
            for (size_t i = 0; i < found->second.size(); ++i)
                combined = combine(combined, found->second[i]->handleEvent(source, event));
        for (size_t i = 0; i < mAllHandlers.size(); ++i)
            combined = combine(combined, mAllHandlers[i]->handleEvent(source, event));
        return combined;
    }

    static ZUtils::Result combine(ZUtils::Result accumulated, ZUtils::Result result)
    {
        if (accumulated < 0)
            return accumulated;
        if (accumulated == ZUtils::kSuccess || accumulated == kEventNotHandled)
            return result;
        return result < 0 ? result : accumulated;
    }

private:
    using Handlers = std::vector<EventHandler*>;

    static bool contains(const Handlers& handlers, EventHandler* handler)
    {
        return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
    }

    Handlers mAllHandlers;
    std::map<uint32_t, Handlers> mHandlersBySymbol;
};

// T: an interface deriving from EventSource, implemented by the derived class.
template <class T>
class EventSourceBaseExt : public T {
public:
    ZUtils::Result addEventHandler(uint32_t symbol, EventHandler* handler) override
    {
        return mEventSource.addEventHandler(symbol, handler);
    }
    ZUtils::Result removeEventHandler(EventHandler* handler) override
    {
        return mEventSource.removeEventHandler(handler);
    }

    ZUtils::Result fireEvent(uint32_t symbol, const ZMath::Vec2<float>& a)
    {
        return fire(symbol, [&](Event* event) { event->addVec2fArgument(a); });
    }
    ZUtils::Result fireEvent(uint32_t symbol, const ZMath::Vec2<float>& a, const ZMath::Vec2<float>& b)
    {
        return fire(symbol, [&](Event* event) {
            event->addVec2fArgument(a);
            event->addVec2fArgument(b);
        });
    }
    ZUtils::Result fireEvent(uint32_t symbol, const ZMath::Vec2<float>& a, int32_t n)
    {
        return fire(symbol, [&](Event* event) {
            event->addVec2fArgument(a);
            event->addIntArgument(n);
        });
    }

protected:
    EventSourceBaseImpl& eventSource() { return mEventSource; }

private:
    // No event object is made when nobody listens; when none can be made, the
    // creation failure is returned and nothing is dispatched.
    template <class AddArguments>
    ZUtils::Result fire(uint32_t symbol, AddArguments addArguments)
    {
        if (!mEventSource.hasHandlers(symbol))
            return kEventNotHandled;
        ZUtils::Ptr<Event> event;
        ZUtils::Result created = event.create(kEventClass);
        if (!event)
            return ZUtils::failed(created) ? created : ZUtils::kFailure;
        event->setSymbol(symbol);
        addArguments(event.get());
        return mEventSource.dispatchEvent(static_cast<T*>(this), event.get());
    }

    EventSourceBaseImpl mEventSource;
};

} // namespace ZShellExt
