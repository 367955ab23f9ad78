// The primitive nodes: a closed cylinder between the positions of two linked world
// matrices, and a sphere at its parent transform. Each builds its geometry once, as a
// mesh data of the unit shape (the cylinder: radius 1, axis from z = 0 to z = 1; the
// sphere: radius 1 about the origin), and places it with a local matrix; the geometry
// is built again after the rings or sections change.
//
//     ZUtils::Ptr<ZScene::Cylinder> bone(ZScene::CCylinder::kCLSID);
//     bone->setInput(ZScene::kAttrWorldMatrix, 0, hip, ZScene::kAttrWorldMatrix, 0);
//     bone->setInput(ZScene::kAttrWorldMatrix, 1, knee, ZScene::kAttrWorldMatrix, 0);
//     bone->setRadius(0.1f);
//
// Without a shader of their own they draw with a simple shader of the fixed-function
// class.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/UUID.h"

namespace ZRender {
class Shader;
}

namespace ZScene {

// Attributes of the primitives (all writable).
inline constexpr uint32_t kAttrRadius = 0x30009;
inline constexpr uint32_t kAttrRings = 0x30014;
inline constexpr uint32_t kAttrSections = 0x30015;

class Cylinder : public Node {
public:
    Z_INTERFACE(Cylinder, Node, "{C9885501-AA95-11DA-839E-00A0C9302C7B}");

    // The length follows from the two linked positions: kNotImplemented.
    virtual ZUtils::Result setLength(float length) = 0;
    virtual float getLength() = 0;
    virtual ZUtils::Result setRadius(float radius) = 0;
    virtual float getRadius() = 0;
    virtual ZUtils::Result setRings(uint32_t rings) = 0;
    virtual uint32_t getRings() = 0;
    virtual ZUtils::Result setSections(uint32_t sections) = 0;
    virtual uint32_t getSections() = 0;
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    // Null in *out when there is none.
    virtual ZUtils::Result getShader(ZRender::Shader** out) = 0;
};

class Sphere : public Node {
public:
    Z_INTERFACE(Sphere, Node, "{C9885500-AA95-11DA-839E-00A0C9302C7B}");

    virtual ZUtils::Result setRadius(float radius) = 0;
    virtual float getRadius() = 0;
    virtual ZUtils::Result setRings(uint32_t rings) = 0;
    virtual uint32_t getRings() = 0;
    virtual ZUtils::Result setSections(uint32_t sections) = 0;
    virtual uint32_t getSections() = 0;
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    virtual ZUtils::Result getShader(ZRender::Shader** out) = 0;
};

struct CCylinder {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{489A1A34-D09A-48FC-81BC-C8296BDD1DF2}");
};

struct CSphere {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FA28B2D7-C669-42D5-A7CE-982FABD3B1F1}");
};

} // namespace ZScene
