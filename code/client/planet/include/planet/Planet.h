// The planet as the rest of the system reaches it. Only what the planet manager asks
// of its planets is declared so far; the planet object fills in the rest.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

class Planet : public ZUtils::Unknown {
public:
    Z_INTERFACE(Planet, ZUtils::Unknown, "{0B739EDC-0501-11DB-88F7-00508DE5EA5D}");

    // The planet rebuilds itself and asks for an update when the value changes.
    virtual ZUtils::Result setTessellation(int32_t tessellation) = 0;
    // Drops the chunk trees and rebuilds the chunk grid geometry and the root nodes.
    virtual ZUtils::Result rebuild() = 0;
};

} // namespace HV
