/*
 * Moves one vertex field between the mesh data and a vector of four floats, whatever type the
 * field is stored as. Both read and write first ask the mesh for the stored element type through
 * elementTypeOf, then switch on it to reach the matching typed getter or setter. Byte types travel
 * as whole numbers from 0 to 255, the normalized one included, and packed colors as alpha, red,
 * green and blue in x to w. What read returns can therefore be given back to write.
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

// The element type of the accessor's field: kInvalidArgument without mesh data, the
// mesh data's failure when it has no such field.
ZUtils::Result elementTypeOf(const VertexFieldAccessor& field, uint8_t& type)
{
    if (!field.mesh)
        return kInvalidArgument;
    return field.mesh->findField(field.semantic, field.semanticIndex, type);
}

// Reads the field as the stored type T and, when that succeeds, has `convert` put its
// components into `out`; the read's result.
template <class T, class Convert>
ZUtils::Result readAs(const VertexFieldAccessor& field, ZMath::Vec4f& out, Convert convert)
{
    T value{};
    const ZUtils::Result result = field.mesh->getVertexField(field.vertex, field.semantic, field.semanticIndex, value);
    // A failed read leaves `out` as the caller had it.
    if (ZUtils::succeeded(result))
        convert(value, out);
    return result;
}

} // namespace

ZUtils::Result VertexFieldAccessor::read(ZMath::Vec4f& out) const
{
    uint8_t type = 0;
    if (const ZUtils::Result found = elementTypeOf(*this, type); ZUtils::failed(found))
        return found;
    switch (type) {
    case ZScene::kElementFloat:
        // Types with fewer than four components leave the rest of the vector alone: here y, z and
        // w keep the caller's values. readFieldValue clears them beforehand.
        return readAs<float>(*this, out, [](float value, ZMath::Vec4f& to) { to.x = value; });
    case ZScene::kElementVec2f:
        return readAs<ZMath::Vec2<float>>(*this, out, [](const ZMath::Vec2<float>& value, ZMath::Vec4f& to) {
            to.x = value.x;
            to.y = value.y;
        });
    case ZScene::kElementVec3f:
        return readAs<ZMath::Vec3<float>>(*this, out, [](const ZMath::Vec3<float>& value, ZMath::Vec4f& to) {
            to.x = value.x;
            to.y = value.y;
            to.z = value.z;
        });
    case ZScene::kElementVec4f:
        // The stored type is the type of `out`, so no conversion is needed.
        return mesh->getVertexField(vertex, semantic, semanticIndex, out);
    case ZScene::kElementVec4b:
    case ZScene::kElementVec4bNormalized:
        return readAs<ZDraw::Vec4b>(*this, out, [](const ZDraw::Vec4b& value, ZMath::Vec4f& to) {
            to = bytes(value.x, value.y, value.z, value.w);
        });
    case ZScene::kElementColor4b:
        return readAs<ZMath::Color4b>(*this, out, [](const ZMath::Color4b& value, ZMath::Vec4f& to) {
            // The top byte lands in x: 0xFF102030 becomes (255, 16, 32, 48).
            const uint32_t packed = value.value();
            to = bytes(packed >> 24, packed >> 16 & 0xFF, packed >> 8 & 0xFF, packed & 0xFF);
        });
    default:
        return kInvalidArgument;
    }
}

namespace {

bool isByte(float value)
{
    // The range tests come first because converting a float that does not fit an int is undefined.
    // NaN fails the first comparison, and 12.5 fails the last one since it truncates to 12.
    return value >= 0.0f && value <= 255.0f && value == static_cast<float>(static_cast<int>(value));
}

} // namespace

ZUtils::Result VertexFieldAccessor::write(const ZMath::Vec4f& value) const
{
    uint8_t type = 0;
    if (const ZUtils::Result found = elementTypeOf(*this, type); ZUtils::failed(found))
        return found;
    // Worked out before the type is looked at, but only the byte types below ask for it; a Vec3f
    // field may hold -1.5.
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
        // A component that is no whole byte is refused before the mesh is touched, not rounded or
        // clamped.
        if (!bytesTaken)
            return kInvalidArgument;
        return mesh->setVertexField(vertex, semantic, semanticIndex,
                                    ZDraw::Vec4b{byte(value.x), byte(value.y), byte(value.z), byte(value.w)});
    case ZScene::kElementColor4b:
        // The components are then reordered: (255, 16, 32, 48) reaches Color4b as 16, 32, 48, 255,
        // with x passed last as alpha.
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
    // Components the stored type lacks come out as 0: a Vec2f holding 3 and 4 reads as (3, 4, 0,
    // 0).
    out = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    return field.read(out);
}

} // namespace ZStudio
