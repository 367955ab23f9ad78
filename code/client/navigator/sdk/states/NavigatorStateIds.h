// The state and event identifiers of the navigator's machine: each event that leads
// to a state bears that state's identifier; the benchmark's request is an event only.
#pragma once

#include <stdint.h>

namespace HV {

inline constexpr uint32_t kStateStarting = 0x1000006;
inline constexpr uint32_t kStateLoading = 0x1000007;
inline constexpr uint32_t kStateInteractive = 0x1000008;
inline constexpr uint32_t kStateAttract = 0x1000009;
inline constexpr uint32_t kStateFlying = 0x100000A;
inline constexpr uint32_t kStateFading = 0x100000B;
inline constexpr uint32_t kEventBenchmark = 0x100000D;
inline constexpr uint32_t kStateBenchmarkPreparing = 0x100000E;
inline constexpr uint32_t kStateBenchmarkRunning = 0x100000F;
inline constexpr uint32_t kStateBenchmarkResult = 0x1000010;
inline constexpr uint32_t kStateDocumentary = 0x1000011;
inline constexpr uint32_t kStateIdle = 0x1000012;

} // namespace HV
