// A value of N floats that is set at once or faded linearly in time towards a target,
// ending exactly on it. The screen fader fades a colour (N = 4), the mouse cursor an
// alpha (N = 1).
#pragma once

#include <array>

namespace HV {

template <int N>
struct LinearFade {
    using Value = std::array<float, N>;

    Value current{};
    Value target{};
    // Seconds left; 0 or less when no fade is under way.
    float remaining = 0.0f;

    void set(const Value& value)
    {
        current = value;
        target = value;
        remaining = 0.0f;
    }
    // Starts from what is shown now; a duration of 0 or less applies the target at once.
    void fadeTo(const Value& value, float duration)
    {
        if (duration <= 0.0f) {
            set(value);
            return;
        }
        target = value;
        remaining = duration;
    }
    bool isFading() const { return remaining > 0.0f; }
    // Advances the fade by `seconds`.
    void advance(float seconds)
    {
        if (remaining <= 0.0f)
            return;
        if (seconds >= remaining) {
            current = target;
            remaining = 0.0f;
            return;
        }
        const float step = seconds / remaining;
        for (int i = 0; i < N; ++i)
            current[i] += (target[i] - current[i]) * step;
        remaining -= seconds;
    }
};

using FadeState = LinearFade<4>;
using AlphaFade = LinearFade<1>;

} // namespace HV
