/*
 * Converts a latitude and longitude in degrees into the orientation lookingDownAt() gives for that
 * direction.
 */
#include "world/GroundShots.h"

#include "world/EarthImage.h"
#include "world/WorldShots.h"

namespace World {

ZMath::Quat4f turnOver(double latitude, double longitude)
{
    return lookingDownAt(directionOf(latitude, longitude).xyz());
}

} // namespace World
