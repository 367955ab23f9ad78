// The 3D markup of a scene: drop poles and simple hoops (markups drawn by the pole and
// hoop drawers), the data those drawers read (a hoop's eight points, a pole's two
// ends, each with its fade), and the classes of the bubbles
// that group the markups around a place and of the markup manager that fades in the
// markups marked in a frame and fades out the others (their interfaces are the
// navigator's, navigator/Clickables.h):
//
//     ZUtils::Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
//     manager->addMarkup(pole);
//     ...                                   // every frame:
//     manager->markVisible(pole);           // those of the bubble around the camera
//     manager->update();
#pragma once

#include <stdint.h>

#include "clickable/Markup.h"
#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zutils/UUID.h"

namespace HV {

// What the hoop drawer draws of one hoop: eight control points (0 to 7) and a centre
// in the local space of the hoop's transform, the transform, a flag for the hoop
// shader and the fade, advanced by the engine's ticks.
class HoopData : public ZUtils::Unknown {
public:
    Z_INTERFACE(HoopData, ZUtils::Unknown, "{CDDEE385-14A4-11DF-8400-00044B03032B}");

    // kFailure for an index above 7 (nothing changes).
    virtual ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) = 0;
    virtual ZUtils::Result setCentre(const ZMath::Vec3<float>& centre) = 0;
    virtual ZUtils::Result setTransform(ZScene::Transform* transform) = 0;
    // kFailure for an index above 7 (nothing given).
    virtual ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result getCentre(ZMath::Vec3<float>& out) = 0;
    // With a reference; null when unset.
    virtual ZUtils::Result getTransform(ZScene::Transform** out) = 0;
    virtual ZUtils::Result setShaderFlag(bool flag) = 0;
    virtual bool getShaderFlag() = 0;
    virtual ZUtils::Result setFade(float value) = 0;
    virtual ZUtils::Result fadeTo(float target, float seconds) = 0;
    virtual float getFade() = 0;
};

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

// The scene nodes that draw every hoop and every pole registered with them (one each
// per process, made by class id).
class HoopRenderer : public ZScene::Node {
public:
    Z_INTERFACE(HoopRenderer, ZScene::Node, "{FEA0AABF-124D-11DF-8400-00044B03032B}");

    // Kept, with a reference, for the drawer's lifetime; twice added, twice drawn.
    virtual ZUtils::Result addHoop(HoopData* hoop) = 0;
    virtual ZUtils::Result setWireframe(bool wireframe) = 0;
    virtual bool isWireframe() = 0;
};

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

struct CHoopRenderer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FEF4700F-124D-11DF-8400-00044B03032B}");
};

struct CPoleRenderer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9DFF7F49-16FB-11DF-8400-00044B03032B}");
};

struct CHoopData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CEB7DE65-14A4-11DF-8400-00044B03032B}");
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
