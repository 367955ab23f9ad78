// The swept ("fat") box a zone registers a node under: the node's world box stretched
// ahead along its velocity and given a margin, so that a moving node is registered
// again only when its world box leaves the fat box.
//
//     ZScene::NodeMotion motion;                 // per node
//     if (motion.step(worldBox, timeStep, force, random01()))
//         ... move the registrations to motion.fatBox ...
#pragma once

#include "zmath/Box.h"

namespace ZScene {

struct NodeMotion {
    // The centre of the world box at the last step, and its change per second.
    ZMath::Vec4f centre{0.0f, 0.0f, 0.0f, 0.0f};
    ZMath::Vec4f velocity{0.0f, 0.0f, 0.0f, 0.0f};
    ZMath::Box4f fatBox;
    bool hasFatBox = false;

    // Follows the node to `box` after `timeStep` seconds. True when the fat box was
    // replaced (the box left it, or `force`); `random01` is uniform in [0, 1) and
    // spreads the stretch by 0.9 to 1.1 so that nodes re-register in different frames.
    bool step(const ZMath::Box4f& box, float timeStep, bool force, float random01);
};

} // namespace ZScene
