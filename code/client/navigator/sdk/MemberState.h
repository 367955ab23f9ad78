// MemberState: the state that forwards enter, update and exit to one member function
// of an owner, with the StateMode. Two forms, by the member's signature:
//
//     unsigned int Owner::timed(HV::StateMode mode, float elapsed);  // 0.0 on enter and exit
//     unsigned int Owner::plain(HV::StateMode mode);
//
// The owner is not counted: it outlives its machine's states. addMemberState makes one
// and registers it under an identifier (a refused state is destroyed at once).
#pragma once

#include <stdint.h>

#include "navigator/StateMachine.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Owner, class Member>
class MemberState final : public ZUtils::Implement<State> {
public:
    MemberState(Owner* owner, Member member) : mOwner(owner), mMember(member) {}

    ZUtils::Result enter(StateMachine*) override { return call(StateModeEnter, 0.0f); }
    ZUtils::Result update(StateMachine*, float elapsed) override { return call(StateModeUpdate, elapsed); }
    // The given result when the member answers kWorkNotFinished, else the member's answer.
    ZUtils::Result exit(StateMachine*, ZUtils::Result result) override
    {
        ZUtils::Result answer = call(StateModeExit, 0.0f);
        return answer == ZUtils::kWorkNotFinished ? result : answer;
    }

private:
    ZUtils::Result call(StateMode mode, float elapsed)
    {
        if constexpr (requires { (mOwner->*mMember)(mode, elapsed); })
            return static_cast<ZUtils::Result>((mOwner->*mMember)(mode, elapsed));
        else
            return static_cast<ZUtils::Result>((mOwner->*mMember)(mode));
    }

    Owner* mOwner;
    Member mMember;
};

template <class Owner>
using TimedMember = unsigned int (Owner::*)(StateMode mode, float elapsed);
template <class Owner>
using PlainMember = unsigned int (Owner::*)(StateMode mode);

template <class Owner>
ZUtils::Result addMemberState(StateMachine* machine, uint32_t id, Owner* owner, TimedMember<Owner> member)
{
    ZUtils::Ptr<State> state = ZUtils::make<MemberState<Owner, TimedMember<Owner>>>(owner, member);
    return machine->addState(id, state.get());
}

template <class Owner>
ZUtils::Result addMemberState(StateMachine* machine, uint32_t id, Owner* owner, PlainMember<Owner> member)
{
    ZUtils::Ptr<State> state = ZUtils::make<MemberState<Owner, PlainMember<Owner>>>(owner, member);
    return machine->addState(id, state.get());
}

} // namespace HV
