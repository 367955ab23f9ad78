/*
 * Reads and writes one field of one mesh vertex as four floats, whatever element type the mesh
 * stores. Both directions ask the mesh for the type of the field first and then convert to or from
 * it. Byte types use the plain range 0 to 255, the normalized one included, and colors appear as
 * alpha, red, green, blue.
 */
#include "zsframework/VertexFieldValues.h"

#include "zmath/Color.h"
#include "zscenerenderables/MeshData.h"

namespace ZStudio {

namespace {

constexpr ZUtils::Result kInvalidArgument = ZUtils::resultCode(0x80000003);

ZMath::Vec4f bytes(uint8_t x, uint8_t y, uint8_t z, uint8_t w)
{
    return ZMath::Vec4f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}

} // namespace

// Sets only the components that the type has, so a two-component field leaves z and w as the
// caller passed them. readFieldValue clears them beforehand.
ZUtils::Result VertexFieldAccessor::read(ZMath::Vec4f& out) const
{
    if (!mesh)
        return kInvalidArgument;
    uint8_t type = 0;
    ZUtils::Result result = mesh->findField(semantic, semanticIndex, type);
    if (ZUtils::failed(result))
        return result;
    switch (type) {
    case ZScene::kElementFloat: {
        float value = 0.0f;
        if (ZUtils::succeeded(result = mesh->getVertexField(vertex, semantic, semanticIndex, value)))
            out.x = value;
        return result;
    }
    case ZScene::kElementVec2f: {
        ZMath::Vec2<float> value;
        if (ZUtils::succeeded(result = mesh->getVertexField(vertex, semantic, semanticIndex, value))) {
            out.x = value.x;
            out.y = value.y;
        }
        return result;
    }
    case ZScene::kElementVec3f: {
        ZMath::Vec3<float> value;
        if (ZUtils::succeeded(result = mesh->getVertexField(vertex, semantic, semanticIndex, value))) {
            out.x = value.x;
            out.y = value.y;
            out.z = value.z;
        }
        return result;
    }
    case ZScene::kElementVec4f:
        return mesh->getVertexField(vertex, semantic, semanticIndex, out);
    case ZScene::kElementVec4b:
    case ZScene::kElementVec4bNormalized: {
        ZDraw::Vec4b value;
        if (ZUtils::succeeded(result = mesh->getVertexField(vertex, semantic, semanticIndex, value)))
            out = bytes(value.x, value.y, value.z, value.w);
        return result;
    }
    case ZScene::kElementColor4b: {
        ZMath::Color4b value;
        if (ZUtils::succeeded(result = mesh->getVertexField(vertex, semantic, semanticIndex, value))) {
            // The top byte becomes x. A packed value of 0x80FF4020 reads as 128, 255, 64, 32.
            const uint32_t packed = value.value();
            out = bytes(packed >> 24, packed >> 16 & 0xFF, packed >> 8 & 0xFF, packed & 0xFF);
        }
        return result;
    }
    default:
        return kInvalidArgument;
    }
}

namespace {

// Accepts whole numbers from 0 to 255: 200 passes, while 200.5, -1 and 256 do not. The range tests
// come first so that NaN and huge values never reach the cast to int, which is undefined for them.
bool isByte(float value)
{
    return value >= 0.0f && value <= 255.0f && value == static_cast<float>(static_cast<int>(value));
}

} // namespace

ZUtils::Result VertexFieldAccessor::write(const ZMath::Vec4f& value) const
{
    if (!mesh)
        return kInvalidArgument;
    uint8_t type = 0;
    const ZUtils::Result found = mesh->findField(semantic, semanticIndex, type);
    if (ZUtils::failed(found))
        return found;
    // All four components are tested, but the result matters only for the byte types. The float
    // types take any value and ignore components they lack.
    const bool bytesTaken = isByte(value.x) && isByte(value.y) && isByte(value.z) && isByte(value.w);
    const auto byte = [](float component) { return static_cast<uint8_t>(component); };
    switch (type) {
    case ZScene::kElementFloat:
        return mesh->setVertexField(vertex, semantic, semanticIndex, value.x);
    case ZScene::kElementVec2f:
        return mesh->setVertexField(vertex, semantic, semanticIndex, ZMath::Vec2<float>(value.x, value.y));
    case ZScene::kElementVec3f:
        return mesh->setVertexField(vertex, semantic, semanticIndex, ZMath::Vec3<float>(value.x, value.y, value.z));
    case ZScene::kElementVec4f:
        return mesh->setVertexField(vertex, semantic, semanticIndex, value);
    case ZScene::kElementVec4b:
    case ZScene::kElementVec4bNormalized:
        // Rejecting the whole value here keeps byte() from cutting off fractions, and leaves the
        // mesh untouched on bad input.
        if (!bytesTaken)
            return kInvalidArgument;
        return mesh->setVertexField(vertex, semantic, semanticIndex,
                                    ZDraw::Vec4b{byte(value.x), byte(value.y), byte(value.z), byte(value.w)});
    case ZScene::kElementColor4b:
        if (!bytesTaken)
            return kInvalidArgument;
        // Alpha, red, green, blue, as read shows them.
        return mesh->setVertexField(vertex, semantic, semanticIndex,
                                    ZMath::Color4b(byte(value.y), byte(value.z), byte(value.w), byte(value.x)));
    default:
        return kInvalidArgument;
    }
}

ZUtils::Result readFieldValue(const VertexFieldAccessor& field, ZMath::Vec4f& out)
{
    // Missing components come back as 0, and a failed lookup leaves no old values in out.
    out = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    return field.read(out);
}

} // namespace ZStudio
