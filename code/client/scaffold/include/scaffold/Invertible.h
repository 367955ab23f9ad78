// The scene inversion scaffold: invertible nodes whose chains can be turned around so
// that the body next to the camera sits at the world origin, the marker of containers
// that may hold them, and the scene inverter that picks the top of the chain.
//
//     ZUtils::Ptr<ZScene::Transform> body(HV::CInvertibleTransform::kCLSID);
//     body->setInput(ZScene::kAttrWorldMatrix, 0, parentBody, ZScene::kAttrWorldMatrix, 0);
//     ZUtils::Ptr<HV::SimpleSceneInverter> inverter(HV::CSimpleSceneInverter::kCLSID);
//     inverter->setInvertible(body, 0);
//     inverter->setCamera(camera);   // every tick: the nearest body becomes the top
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Camera;
}

namespace HV {

// The inverter's inputs: (kAttrInvertible, i) is the i-th invertible it watches.
inline constexpr uint32_t kAttrInvertible = 0x100013E;

// A joint of the scene that can be made the top of its chain.
class Invertible : public ZUtils::Unknown {
public:
    Z_INTERFACE(Invertible, ZUtils::Unknown, "{8C188438-AF8B-11DB-8C00-000CF1FF8D88}");

    // Makes this invertible the top of its chain: its world matrix becomes the
    // identity and the invertibles above it hang on it in reverse order. 0.
    virtual ZUtils::Result invert() = 0;
    // Hangs this invertible on `target` (null: on nothing). 0.
    virtual ZUtils::Result attachTo(Invertible* target) = 0;
    // The invertible this one hangs on, with a reference, or null. 0.
    virtual ZUtils::Result getAttachedTo(Invertible** out) = 0;
};

// The marker of containers that may hold invertibles.
class InvertibleContainer : public ZUtils::Unknown {
public:
    Z_INTERFACE(InvertibleContainer, ZUtils::Unknown, "{F2E98D0E-E926-11DC-B7C8-A0B1C2D3E4F5}");
};

// The process-wide node that makes the invertible nearest to the camera the top.
class SimpleSceneInverter : public ZScene::Node {
public:
    Z_INTERFACE(SimpleSceneInverter, ZScene::Node, "{CD581777-F5AC-11DC-B7C8-A0B1C2D3E4F5}");

    // setInput(kAttrInvertible, index, node, kAttrWorldMatrix, 0).
    virtual ZUtils::Result setInvertible(ZScene::Node* node, uint32_t index) = 0;
    // Takes the first entry linked to `node` out of the list; kFailure (raised) when
    // none is.
    virtual ZUtils::Result removeInvertible(ZScene::Node* node) = 0;
    virtual ZUtils::Result setCamera(ZScene::Camera* camera) = 0;
    // The camera with a reference; kFailure and null without one.
    virtual ZUtils::Result getCamera(ZScene::Camera** out) = 0;
    // Whether the object's Invertible face is the current top (a null object or one
    // without the face: whether no top has been chosen yet).
    virtual bool isCurrent(ZUtils::Unknown* object) = 0;
};

struct CInvertibleRoot {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{978303C4-EBA1-11DC-98B3-00FFF469CF58}");
};
struct CInvertibleTransform {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9D87B658-AF8B-11DB-8C00-000CF1FF8D88}");
};
struct CInvertibleZone {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CD9597CE-E916-11DC-B7C8-A0B1C2D3E4F5}");
};
class CSimpleSceneInverter : public ZUtils::Ptr<SimpleSceneInverter> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E0F32A47-F5AC-11DC-B7C8-A0B1C2D3E4F5}");
    CSimpleSceneInverter() : Ptr(kCLSID) {}
};

} // namespace HV
