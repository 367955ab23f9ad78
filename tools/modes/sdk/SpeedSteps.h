// How the viewer steps its speeds (the navigator's flight, the animations' clock) up
// and down: a stopped speed stepped up starts again from 0.1, and none goes below zero.
#pragma once

namespace ZScene {

inline float steppedSpeed(float speed, float factor)
{
    if (speed <= 0.0f && factor > 1.0f)
        speed = 0.1f;
    speed *= factor;
    return speed < 0.0f ? 0.0f : speed;
}

} // namespace ZScene
