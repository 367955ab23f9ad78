// NavigatorState: one state of the navigator's machine as an object of its own. The
// machine enters, updates and leaves it (HV::State); a state answers each with kStay,
// or with the result of posting the event that leads on. What the states share (the
// camera, the controllers, the shots and plans, the fader and the cursor, the user's
// input of the frame) stays the navigator's: a state reaches it only through
// NavigatorStateContext, the navigator's face towards its states.
#pragma once

#include <stdint.h>

#include "NavigatorStateContext.h"
#include "NavigatorStateIds.h"
#include "navigator/StateMachine.h"
#include "zutils/Implement.h"

namespace HV {

class NavigatorState : public ZUtils::Implement<State> {
public:
    explicit NavigatorState(NavigatorStateContext& navigator) : mNavigator(navigator) {}

    // State
    ZUtils::Result enter(StateMachine*) final { return onEnter(); }
    ZUtils::Result update(StateMachine*, float elapsed) final { return onUpdate(elapsed); }
    // The given result when the state stays, else the state's answer.
    ZUtils::Result exit(StateMachine*, ZUtils::Result result) final
    {
        const ZUtils::Result answer = onLeave();
        return answer == kStay ? result : answer;
    }

    // What the state does when it is entered, on each frame it runs (`elapsed`: the
    // frame's time in seconds) and when it is left.
    virtual ZUtils::Result onEnter() { return kStay; }
    virtual ZUtils::Result onUpdate(float) { return kStay; }
    virtual ZUtils::Result onLeave() { return kStay; }

protected:
    static constexpr ZUtils::Result kStay = ZUtils::kWorkNotFinished;
    // Seconds the cursor stays visible after the last input, in the states that hide it.
    static constexpr float kHintSeconds = 5.0f;

    // The answer of a state that posts the event.
    ZUtils::Result post(uint32_t event);
    // The cursor hint on the state's timer (seconds): any input of the frame shows the
    // cursor for kHintSeconds, after which it fades out.
    void cursorHint(float& timer, float elapsed);
    // What the states ask outside the navigator: whether the progress monitor reports
    // pending work (background work included when asked).
    static bool isBusy(bool includeBackground);

    NavigatorStateContext& mNavigator;
};

} // namespace HV
