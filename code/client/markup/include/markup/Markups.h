// The 3D markup of a scene: drop poles and simple hoops (markups drawn by the pole and
// hoop drawers), the data the pole drawer reads (a pole's two ends, with its fade; the
// hoop's data and drawer are declared in orbit/HoopMarkup.h), and the classes of the
// bubbles that group the markups around a place and of the markup manager that fades
// in the markups marked in a frame and fades out the others (their interfaces, and the
// pole drawer's class, are the navigator's, navigator/Clickables.h):
//
//     ZUtils::Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
//     manager->addMarkup(pole);
//     ...                                   // every frame:
//     manager->markVisible(pole);           // those of the bubble around the camera
//     manager->update();
#pragma once

#include <stdint.h>

#include "navigator/Clickables.h"
#include "orbit/HoopMarkup.h"
#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zutils/UUID.h"

namespace HV {

// What the pole drawer draws of one pole: a line from the world position of the start
// transform to that of the end transform, with its fade, advanced by the engine's ticks.
class PoleData : public ZUtils::Unknown {
public:
    Z_INTERFACE(PoleData, ZUtils::Unknown, "{CFBE0659-16FB-11DF-8400-00044B03032B}");

    virtual ZUtils::Result setStartTransform(ZScene::Transform* transform) = 0;
    virtual ZUtils::Result setEndTransform(ZScene::Transform* transform) = 0;
    // With a reference; null when unset.
    virtual ZUtils::Result getStartTransform(ZScene::Transform** out) = 0;
    virtual ZUtils::Result getEndTransform(ZScene::Transform** out) = 0;
    virtual ZUtils::Result setFade(float value) = 0;
    virtual ZUtils::Result fadeTo(float target, float seconds) = 0;
    virtual float getFade() = 0;
};

// A pole from a point straight down to the plane y = 0 of the point's parent space.
class DropPole : public Markup {
public:
    Z_INTERFACE(DropPole, Markup, "{1BC9D8BE-1F23-11DF-8400-00044B03032B}");

    // The point the pole hangs from; its foot is placed once, now, as a transient node
    // beside it. kFailure when the transform is in no container (it is kept all the
    // same; the pole is unchanged).
    virtual ZUtils::Result setPositionTransform(ZScene::Transform* transform) = 0;
};

// A horizontal ring of the radius around a point.
class SimpleHoop : public Markup {
public:
    Z_INTERFACE(SimpleHoop, Markup, "{DD92AD3E-1F07-11DF-8400-00044B03032B}");

    virtual ZUtils::Result setPositionTransform(ZScene::Transform* transform) = 0;
    virtual ZUtils::Result setRadius(float radius) = 0;
};

// The scene node that draws every pole registered with it (one per process, made by
// class id); the hoop drawer is HV::HoopRenderer (orbit/HoopMarkup.h).
class PoleRenderer : public ZScene::Node {
public:
    Z_INTERFACE(PoleRenderer, ZScene::Node, "{9DB752B9-16FB-11DF-8400-00044B03032B}");

    // Kept, with a reference, for the drawer's lifetime; twice added, twice drawn.
    virtual ZUtils::Result addPole(PoleData* pole) = 0;
    virtual ZUtils::Result setWireframe(bool wireframe) = 0;
    virtual bool isWireframe() = 0;
};

struct CDropPole {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2E013CDE-1F23-11DF-8400-00044B03032B}");
};

struct CSimpleHoop {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{AD9FE3AE-1F42-11DF-8400-00044B03032B}");
};

struct CPoleData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CFF9FDE9-16FB-11DF-8400-00044B03032B}");
};

struct CBubble {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{491A191E-1F37-11DF-8400-00044B03032B}");
};

struct CMarkupManager {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A1CDB46A-1F97-11DF-8400-00044B03032B}");
};

} // namespace HV
