// Render phases: numbers that order drawing within a frame (smaller first). Any
// number but kPhaseQueue and kPhaseInvalid may be queued.
#pragma once

#include <stdint.h>

namespace ZRender {

inline constexpr uint32_t kPhaseQueue = 0;
inline constexpr uint32_t kPhaseDepth = 0x10000;
inline constexpr uint32_t kPhaseOcclusionQuery = 0x20000;
inline constexpr uint32_t kPhaseBackground = 0x30000;
inline constexpr uint32_t kPhaseSimpleLighting = 0x40000;
inline constexpr uint32_t kPhaseAmbientLighting = 0x50000;
inline constexpr uint32_t kPhaseShadowCastPrepare0 = 0x60000;
inline constexpr uint32_t kPhaseShadowCast0 = 0x70000;
inline constexpr uint32_t kPhaseShadowCast0Finish = 0x7FFFF;
inline constexpr uint32_t kPhaseShadowCastPrepare1 = 0x80000;
inline constexpr uint32_t kPhaseShadowCast1 = 0x90000;
inline constexpr uint32_t kPhaseShadowCast1Finish = 0x9FFFF;
inline constexpr uint32_t kPhaseShadowReceivePrepare0 = 0xA0000;
inline constexpr uint32_t kPhaseShadowReceive0 = 0xB0000;
inline constexpr uint32_t kPhaseShadowReceive0Finish = 0xBFFFF;
inline constexpr uint32_t kPhaseShadowFinish = 0x6060000;
inline constexpr uint32_t kPhaseDepthSort = 0x6070000;
inline constexpr uint32_t kPhaseForeground = 0x6080000;
inline constexpr uint32_t kPhaseInvalid = 0xFFFFFFFF;

// Which light list a phase draws with.
enum class PhaseKind : uint32_t {
    Plain = 0,    // none
    Lit = 1,      // the frame's lit list
    Ambient = 2,  // the frame's ambient list
    PerLight = 5, // replayed once per shadow-casting light
};

constexpr PhaseKind phaseKind(uint32_t phase)
{
    if (phase >= kPhaseDepth && phase <= 0x606FFFF)
        phase &= 0xFFFF0000u;
    if (phase == kPhaseSimpleLighting || phase == kPhaseDepthSort)
        return PhaseKind::Lit;
    if (phase == kPhaseAmbientLighting)
        return PhaseKind::Ambient;
    if (phase >= kPhaseShadowCastPrepare0 && phase <= 0x605FFFF)
        return PhaseKind::PerLight;
    return PhaseKind::Plain;
}

} // namespace ZRender
