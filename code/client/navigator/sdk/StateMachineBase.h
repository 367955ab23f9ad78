// StateMachineBaseExt<Impl>: the implementation of HV::StateMachine, a base of its
// owner object. It keeps no reference count: `Impl` is the owner's component base,
// which lists StateMachine (or an interface derived from it) among its interfaces.
//
//     class Owner final : public HV::StateMachineBaseExt<ZUtils::Implement<HV::StateMachine>> {
//         unsigned int stateIdle(HV::StateMode mode, float elapsed);
//     };
//     HV::addMemberState(owner, kIdle, owner, &Owner::stateIdle);
//     owner->addTransition(0, kIdle, kIdle);
//     owner->enter(nullptr);
//     owner->setState(kIdle);
//     ...  // every frame
//     owner->update(nullptr, timeStep);
//
// Requests made between two updates (setState, postEvent) take effect at the next
// update; requests made by a state from inside an update are followed in the same call.
#pragma once

#include <stdint.h>

#include <map>

#include "navigator/StateMachine.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Impl>
class StateMachineBaseExt : public Impl {
public:
    template <class... Args>
    explicit StateMachineBaseExt(Args&&... args) : Impl(static_cast<Args&&>(args)...)
    {
        mStates[kAnyState].id = kAnyState;
    }

    ZUtils::Result addState(uint32_t id, State* state) override
    {
        auto found = mStates.find(id);
        if (found != mStates.end() && found->second.state)
            return ZUtils::kFailure;
        Entry& entry = mStates[id];
        entry.state = state;
        entry.id = id;
        return ZUtils::kSuccess;
    }

    ZUtils::Result getState(uint32_t id, State** out) override
    {
        auto found = mStates.find(id);
        if (found == mStates.end() || !found->second.state)
            return ZUtils::kFailure;
        if (out)
            *out = ZUtils::Ptr<State>(found->second.state).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result addTransition(uint32_t from, uint32_t event, uint32_t to) override
    {
        Entry& entry = mStates[from];
        entry.id = from;
        entry.transitions[event] = to;
        return ZUtils::kSuccess;
    }

    uint32_t getTransition(uint32_t from, uint32_t event) override
    {
        auto found = mStates.find(from);
        if (found != mStates.end()) {
            auto target = found->second.transitions.find(event);
            if (target != found->second.transitions.end())
                return target->second;
        }
        const Entry& any = mStates[kAnyState];
        auto target = any.transitions.find(event);
        return target == any.transitions.end() ? 0 : target->second;
    }

    // 0 without a current state.
    uint32_t getCurrentState() override { return mCurrent ? mCurrent->id : 0; }
    float getStateTime() override { return mTimeInState; }

    ZUtils::Result postEvent(uint32_t event) override
    {
        uint32_t target = getTransition(getCurrentState(), event);
        if (target == 0)
            return ZUtils::kFailure;
        ZUtils::Result result = setState(target);
        mLastEvent = event;
        return result;
    }

    ZUtils::Result setState(uint32_t id) override
    {
        mLastEvent = 0;
        if (!mEnterPending)
            mExiting = mCurrent;
        auto found = mStates.find(id);
        if (found == mStates.end() || !found->second.state) {
            mCurrent = nullptr;
            return ZUtils::kFailure;
        }
        mCurrent = &found->second;
        mChangeRequested = true;
        mEnterPending = true;
        return ZUtils::kWorkNotFinished;
    }

    // The event that led to the current state; 0 after a direct setState.
    uint32_t getLastEvent() const { return mLastEvent; }

    // Restarts the machine; the current state is kept and entered by the next update
    // only when it is requested again.
    ZUtils::Result enter(StateMachine*) override
    {
        mTimeInState = 0.0f;
        mExiting = nullptr;
        mLastEvent = 0;
        mChangeRequested = false;
        mEnterPending = false;
        return ZUtils::kWorkNotFinished;
    }

    // Leaves the state being left, enters a requested one and updates the current
    // one, following every request made meanwhile. kFailure when there is no state
    // to update.
    ZUtils::Result update(StateMachine*, float elapsed) override
    {
        mTimeInState += elapsed;
        ZUtils::Result result = ZUtils::kWorkNotFinished;
        do {
            if (mExiting) {
                Entry* leaving = mExiting;
                mExiting = nullptr;
                result = leaving->state->exit(this, result);
            }
            if (result != ZUtils::kWorkNotFinished) {
                mCurrent = nullptr;
                mChangeRequested = false;
                mEnterPending = false;
                return result;
            }
            if (mEnterPending) {
                mTimeInState = 0.0f;
                mChangeRequested = false;
                mEnterPending = false;
                result = mCurrent->state->enter(this);
                if (result != ZUtils::kWorkNotFinished) {
                    mCurrent = nullptr;
                    return result;
                }
            }
            if (!mCurrent)
                return ZUtils::kFailure;
            Entry* updated = mCurrent;
            result = updated->state->update(this, elapsed);
            if (result != ZUtils::kWorkNotFinished) {
                if (!mExiting)
                    mExiting = updated;
                mCurrent = nullptr;
                mChangeRequested = false;
                mEnterPending = false;
            }
        } while (mChangeRequested || mExiting);
        return result;
    }

    ZUtils::Result exit(StateMachine*, ZUtils::Result result) override { return result; }

private:
    static constexpr uint32_t kAnyState = 0;

    struct Entry {
        ZUtils::Ptr<State> state;
        uint32_t id = 0;
        std::map<uint32_t, uint32_t> transitions;
    };

    std::map<uint32_t, Entry> mStates;
    Entry* mExiting = nullptr;
    Entry* mCurrent = nullptr;
    uint32_t mLastEvent = 0;
    float mTimeInState = 0.0f;
    bool mChangeRequested = false;
    bool mEnterPending = false;
};

} // namespace HV
