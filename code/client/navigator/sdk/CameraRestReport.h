// The line the navigator logs when the camera first comes to rest and each time it comes
// to rest after moving (a flight ended, a drag or a zoom run out, a shot's hold reached)
// or after an input that may have left it where it was (a view reset, a drag's end, the
// wheel: one who waits for the input's rest gets a line either way): where it is over the body
// below it, how far its view is from looking straight down, how far the horizon is
// tilted on the screen and how its up leans along the vertical (negative: upside
// down). What a person sees from that pose can be checked from the log alone.
//
//     CameraRestReport report;
//     report.step(elapsed, cameraLocalMatrix, cameraWorldMatrix, body, "London");   // each frame
#pragma once

#include <stdint.h>

#include "navigator/Clickables.h"
#include "zmath/Matrix.h"

namespace HV {

class CameraRestReport {
public:
    // The camera counts as resting once its pose has held for kRestSeconds and at least
    // kRestFrames frames; the line is logged then, once, and again only after it moved.
    static constexpr float kRestSeconds = 0.5f;
    static constexpr uint32_t kRestFrames = 3;

    // One frame: the camera's pose in its parent's frame (which follows the target as
    // the bodies move with the date) and in the world now, the body it is over (its
    // centre and its ground's radius) and the name of what it looks at.
    void step(float elapsed, const ZMath::Matrix4f& local, const ZMath::Matrix4f& camera, Clickable* body,
              const char* target);
    // The camera's next rest is logged even where it does not move before it.
    void reportNextRest();

private:
    ZMath::Matrix4f mLast = ZMath::Matrix4f::identity;
    bool mKnown = false;
    bool mMoved = false;
    float mStillSeconds = 0.0f;
    uint32_t mStillFrames = 0;
};

} // namespace HV
