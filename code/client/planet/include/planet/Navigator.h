// What the planet asks of the navigator (the scene controller), which the planet
// manager hands out. Only the planet's two operations are declared so far.
#pragma once

#include "zscene/Node.h"
#include "zutils/Unknown.h"

namespace HV {

class Navigator : public ZUtils::Unknown {
public:
    Z_INTERFACE(Navigator, ZUtils::Unknown, "{AB94D2F0-27B6-11DB-8F00-000FEA25C2F5}");

    // True once the navigator has set its scene up.
    virtual bool isSceneSetUp() = 0;
    // The navigator's camera node, with a reference.
    virtual ZUtils::Result getCamera(ZScene::Node** out) = 0;
};

} // namespace HV
