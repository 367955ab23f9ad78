// The markup the sky objects draw with: the fade of a 3D markup item (markers, drop
// poles, hoops), and the hoop that the markup library's hoop drawer draws (its data:
// eight points about a centre in the frame of a transform, with a fade advanced on the
// engine's ticks; the drawer, one per process, made by class id):
//
//     ZUtils::Ptr<HV::HoopData> hoop(HV::CHoopData::kCLSID);
//     ZUtils::Ptr<HV::HoopRenderer>(HV::CHoopRenderer::kCLSID)->addHoop(hoop);
//     hoop->setPoint(0, point); ... hoop->fadeTo(1.0f, 1.0f);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

// The fade of the 3D markup items (markers, drop poles, hoops): at 0 an item is not
// drawn.
//
//     markup->fadeTo(1.0f, 0.5f);   // fully shown after half a second
class Markup : public ZUtils::Unknown {
public:
    Z_INTERFACE(Markup, ZUtils::Unknown, "{53E9E49E-1F07-11DF-8400-00044B03032B}");

    // Shown at once; a running fade stops.
    virtual ZUtils::Result setFade(float value) = 0;
    // Linearly from the current value to the target over the seconds.
    virtual ZUtils::Result fadeTo(float target, float seconds) = 0;
    virtual float getFade() = 0;
};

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

// The scene node that draws every hoop registered with it (one per process, made by
// class id).
class HoopRenderer : public ZScene::Node {
public:
    Z_INTERFACE(HoopRenderer, ZScene::Node, "{FEA0AABF-124D-11DF-8400-00044B03032B}");

    // Kept, with a reference, for the drawer's lifetime; twice added, twice drawn.
    virtual ZUtils::Result addHoop(HoopData* hoop) = 0;
    virtual ZUtils::Result setWireframe(bool wireframe) = 0;
    virtual bool isWireframe() = 0;
};

struct CHoopRenderer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FEF4700F-124D-11DF-8400-00044B03032B}");
};

struct CHoopData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CEB7DE65-14A4-11DF-8400-00044B03032B}");
};

} // namespace HV
