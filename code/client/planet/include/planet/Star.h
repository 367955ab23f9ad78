// The star node a planet holds as its sun. The planet reads the star's world matrix
// through its attribute provider (ZScene::kAttrWorldMatrix); the star declares no
// operation of its own yet.
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class Star : public ZUtils::Unknown {
public:
    Z_INTERFACE(Star, ZUtils::Unknown, "{9D6E0A35-C86D-11DE-8BCB-00044B03032B}");
};

} // namespace HV
