// The dinosaurs as the navigator sees them: the creatures of the dinosaurs library,
// which the navigator's dinosaur key pauses and resumes all at once.
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class Dinosaur : public ZUtils::Unknown {
public:
    Z_INTERFACE(Dinosaur, ZUtils::Unknown, "{B5C24B9A-27A2-11DB-B10F-00508DF77C37}");

    // "gastonia_1" or "acrocanth_1": species and the assets "<body>-assets".
    virtual ZUtils::Result setBody(const char* body) = 0;
    virtual ZUtils::Result setSimulating(bool simulating) = 0;
    virtual ZUtils::Result setMoving(bool moving) = 0;
    virtual bool isMoving() = 0;
    virtual ZUtils::Result setShowFootsteps(bool show) = 0;
    virtual bool isShowingFootsteps() = 0;
    // The blend of the walk and of the run between turning left and right.
    virtual ZUtils::Result setTurnBlend(float blend) = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual float getTurnBlend() = 0;
    virtual float getSpeed() = 0;
    virtual void setUpBody() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isVisible() = 0;
};

} // namespace HV
