// The handler side: routes events to member functions of the handling class T.
//
//     class Group : public ZUtils::Implement<ZShellExt::EventHandler>,
//                   public ZShellExt::EventHandlerBase<Group> {
//         Group() { addDelegate(kPointerClicked, &Group::clicked); }
//         uint32_t clicked(ZUtils::Unknown* source, ZShellExt::Event* event,
//                          ZMath::Vec2<float> point, int32_t button);
//         ZUtils::Result handleEvent(ZUtils::Unknown* s, ZShellExt::Event* e) override
//         { return dispatch(s, e); }
//     };
//
// The delegators of the event's symbol are tried from the most recently added; one
// that does not fit the event's arguments declines (kEventDeclined) and the next is
// tried. Delegators of symbol 0 are the fall-backs.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include "zshell/Attribute.h"
#include "zshellext/EventSource.h"
#include "zutils/Ptr.h"

namespace ZShellExt {

template <class T>
class EventDelegator {
public:
    virtual ~EventDelegator() = default;
    virtual ZUtils::Result invoke(T* target, ZUtils::Unknown* source, Event* event) = 0;
};

// Calls a member function taking the pointer position and the button: accepts only
// events whose arguments are a Vec2f then an int32.
template <class T, class Member>
class MemberDelegator : public EventDelegator<T> {
public:
    explicit MemberDelegator(Member member) : mMember(member) {}

    ZUtils::Result invoke(T* target, ZUtils::Unknown* source, Event* event) override
    {
        ZUtils::Ptr<ZShell::ValueGenerator> first, second;
        ZMath::Vec2<float> point(0.0f, 0.0f);
        if (ZUtils::failed(event->getArgument(0, first.put())) || !first || first->getType() != kVec2fType ||
            ZUtils::failed(first->getVec2f(point)))
            return kEventDeclined;
        if (ZUtils::failed(event->getArgument(1, second.put())) || !second || second->getType() != kIntType)
            return kEventDeclined;
        return static_cast<ZUtils::Result>((target->*mMember)(source, event, point, second->getInt()));
    }

private:
    static constexpr uint32_t kIntType = 1;
    static constexpr uint32_t kVec2fType = 4;
    Member mMember;
};

template <class T>
class EventHandlerBase {
public:
    using PointerMember = uint32_t (T::*)(ZUtils::Unknown*, Event*, ZMath::Vec2<float>, int32_t);

    // Adds a delegator for the symbol (0: a fall-back); 0.
    ZUtils::Result addDelegate(uint32_t symbol, PointerMember member)
    {
        mDelegatesBySymbol[symbol].push_back(std::make_unique<MemberDelegator<T, PointerMember>>(member));
        return ZUtils::kSuccess;
    }

protected:
    // What handleEvent answers: the symbol's delegators, then the fall-backs when
    // none of them took the event.
    ZUtils::Result dispatch(ZUtils::Unknown* source, Event* event)
    {
        ZUtils::Result result = dispatchToDelegates(source, event, event->getSymbol());
        if (result == kEventNotHandled)
            return dispatchToDelegates(source, event, 0);
        if (result == kEventDeclined) {
            ZUtils::Result fallBack = dispatchToDelegates(source, event, 0);
            return fallBack == kEventNotHandled ? kEventDeclined : fallBack;
        }
        return result;
    }

private:
    ZUtils::Result dispatchToDelegates(ZUtils::Unknown* source, Event* event, uint32_t symbol)
    {
        auto found = mDelegatesBySymbol.find(symbol);
        if (found == mDelegatesBySymbol.end() || found->second.empty())
            return kEventNotHandled;
        auto& delegators = found->second;
        for (size_t i = delegators.size(); i-- > 0;) {
            ZUtils::Result result = delegators[i]->invoke(static_cast<T*>(this), source, event);
            if (result != kEventDeclined)
                return result;
        }
        return kEventDeclined;
    }

    std::map<uint32_t, std::vector<std::unique_ptr<EventDelegator<T>>>> mDelegatesBySymbol;
};

} // namespace ZShellExt
