// The animation controller ("HV::CAnimationController"): the camera controller that
// plays a recorded camera animation. The animation drives the attributes of two nodes
// it addresses by slot, a rig and a camera mounted on it; their combined pose, with
// positions scaled, becomes the camera's. The screen can fade in from black at the
// start and out to black before the end:
//
//     ZUtils::Ptr<HV::AnimationController> player(HV::CAnimationController::kCLSID);
//     rig->setController(player, camera);            // attaches it
//     player->play(flight, 1, 2, 1.0f, 2.0f, 3.0f);  // rig slot 1, mount slot 2
//     // each scene update calls player->update(timeStep) until isPlaying() is false
#pragma once

#include <stdint.h>

#include "navigator/Clickables.h"
#include "zanimation/Animation.h"

namespace HV {

class AnimationController : public CameraPatroller {
public:
    Z_INTERFACE(AnimationController, CameraPatroller, "{66B36348-7BEB-11DB-8CCE-00FF24BAA2A3}");

    // kFailure while playing, without an animation or detached, or when the animator
    // refuses it.
    virtual ZUtils::Result play(ZAnimation::Animation* animation, uint32_t rigSlot, uint32_t mountSlot,
                                float positionScale, float fadeInSeconds, float fadeOutSeconds) = 0;
    virtual bool isPlaying() = 0;
    // kFailure while idle; clears the screen's fade at once.
    virtual ZUtils::Result stop() = 0;
    // Animation seconds per second.
    virtual void setSpeed(float speed) = 0;
    virtual float getSpeed() = 0;
};

struct CAnimationController {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9337CBC0-7BEB-11DB-8CCE-00FF24BAA2A3}");
};

} // namespace HV
