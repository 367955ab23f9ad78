/*
 * Builds numeric descriptions on createRangeValueDesc: the non-negative and volume forms go
 * through createFloatValueDesc with fixed ranges, while the angle form adds a display scale.
 */
#include "NumericValueDescs.h"

#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"

namespace ZStudio {

namespace {

// Pi / 180, the angle step in radians; times kDegreesPerRadian it shows as 1.
constexpr float kOneDegree = 0.017453292f;
constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kSilentDecibels = -100.0f;

} // namespace

ZUtils::Ptr<ValueRangeDesc> createFloatValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 int32_t option, float minimum, float maximum, float step)
{
    return createRangeValueDesc(key, title, tip, help, option, minimum, maximum, step);
}

ZUtils::Ptr<ValueRangeDesc> createAngleValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 bool halfTurn)
{
    // Limits and step stay in radians and the scale affects the display: the half-turn limit
    // 3.1415927 shows as about 180.
    ZUtils::Ptr<ValueRangeDesc> desc =
        createRangeValueDesc(key, title, tip, help, 1, 0.0f, halfTurn ? kHalfTurn : kWholeTurn, kOneDegree);
    if (desc)
        desc->setDisplayScale(kDegreesPerRadian);
    return desc;
}

ZUtils::Ptr<ControlDesc> createNonNegativeValueDesc(const char* key, const char* title, const char* tip,
                                                    const char* help)
{
    // The temporary range pointer lives until the end of this statement, so get() is still valid
    // while the ControlDesc pointer is built from it.
    return ZUtils::Ptr<ControlDesc>(createFloatValueDesc(key, title, tip, help, 1, 0.0f, kLargestFloat, 1.0f).get());
}

ZUtils::Ptr<ControlDesc> createVolumeValueDesc(const char* key, const char* title, const char* tip, const char* help)
{
    return ZUtils::Ptr<ControlDesc>(createFloatValueDesc(key, title, tip, help, 4, kSilentDecibels, 0.0f, 1.0f).get());
}

} // namespace ZStudio
