// The value descriptions of the numbers on the editors' pages: each names the value
// (its key, title, tip and HTML help), labels it with the title, sets its option and
// hands it its minimum, maximum and step as host variants. An angle is kept in
// radians and shown in degrees, from 0 to a half or a whole turn in steps of one
// degree. Null when the host makes no numeric descriptions.
//
//     auto clip = ZStudio::createFloatValueDesc(kFrontClipKey, "Front Clip", tip, help, 1, 0.0f,
//                                               3.4028235e38f, 1.0f);
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Turns in radians, and the factor that shows an angle in radians in degrees.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kHalfTurn = 3.1415927f;
constexpr float kWholeTurn = 6.2831855f;
constexpr float kDegreesPerRadian = 57.295776f;

ZUtils::Ptr<ValueRangeDesc> createFloatValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 int32_t option, float minimum, float maximum, float step);
// Option 1; up to pi with `halfTurn`, else two pi.
ZUtils::Ptr<ValueRangeDesc> createAngleValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 bool halfTurn);
// A distance, size or time: option 1, from 0 up to the largest float in steps of 1.
ZUtils::Ptr<ControlDesc> createNonNegativeValueDesc(const char* key, const char* title, const char* tip,
                                                    const char* help);
// A volume in decibels: option 4, from -100 (silence) up to 0 (full) in steps of 1.
ZUtils::Ptr<ControlDesc> createVolumeValueDesc(const char* key, const char* title, const char* tip, const char* help);

} // namespace ZStudio
