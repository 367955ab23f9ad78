// The value types, enumerations and result codes shared by every draw device and its
// resources.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZDraw {

using Vec4f = ZMath::Vec4f;
using Vec4i = ZMath::Vec4<int32_t>;
using Matrix4f = ZMath::Matrix4f;

// The draw device's own result codes (the generic ones are in zutils/Result.h).
inline constexpr ZUtils::Result kQueryOutOfOrder = ZUtils::resultCode(0x80040303);
inline constexpr ZUtils::Result kTextureTooSmallForBlocks = ZUtils::resultCode(0x80040305);
inline constexpr ZUtils::Result kStateNotHeld = ZUtils::resultCode(0x80040306);
inline constexpr ZUtils::Result kStateTypeMismatch = ZUtils::resultCode(0x80040307);
inline constexpr ZUtils::Result kStateInvalid = ZUtils::resultCode(0x80040308);
// A resource that could not be allocated.
inline constexpr ZUtils::Result kOutOfMemory = ZUtils::resultCode(0x80040309);

// What a model's indices (or vertices) make.
enum PrimitiveType : uint32_t {
    kPrimitivePoints = 0,
    kPrimitiveLines = 1,
    kPrimitiveTriangles = 2,
    kPrimitiveLineStrip = 3,
    kPrimitiveTriangleStrip = 4,
};

// The meaning of a vertex component.
enum FieldSemantic : uint32_t {
    kSemanticPosition = 0,
    kSemanticBlendWeight = 1,
    kSemanticBlendIndices = 2,
    kSemanticNormal = 3,
    kSemanticTangent = 4,
    kSemanticBinormal = 5,
    kSemanticColor = 6,
    kSemanticFog = 7,
    kSemanticDepth = 8,
    kSemanticTexture = 9,
};

// The element type of a vertex component.
enum FieldType : uint32_t {
    kFieldFloat = 0,
    kFieldVec2f = 1,
    kFieldVec3f = 2,
    kFieldVec4f = 3,
    kFieldVec4b = 4,           // four unsigned bytes
    kFieldVec4bNormalized = 5, // four unsigned bytes read as 0 to 1
    kFieldColor4b = 6,         // four unsigned bytes of a colour
};
inline constexpr uint32_t kFieldTypeCount = 7;

// Components (elements) and bytes of a field type; 0 for a value outside the enumeration.
constexpr uint32_t fieldComponentCount(uint32_t type)
{
    constexpr uint32_t counts[kFieldTypeCount] = {1, 2, 3, 4, 4, 4, 4};
    return type < kFieldTypeCount ? counts[type] : 0;
}
constexpr uint32_t fieldSize(uint32_t type)
{
    constexpr uint32_t sizes[kFieldTypeCount] = {4, 8, 12, 16, 4, 4, 4};
    return type < kFieldTypeCount ? sizes[type] : 0;
}

// How vertex arrays and index lists are locked; only dynamic arrays honour discard and
// no-overwrite.
enum LockMode : uint32_t {
    kLockWrite = 0,
    kLockDiscard = 1,     // the old contents may be thrown away
    kLockNoOverwrite = 2, // data in use is not touched
};

// The usage word of vertex arrays and models; other values go to the driver unchanged.
enum Usage : uint32_t {
    kUsageStatic = 0,
    kUsageDynamic = 1,
    kUsageSkinned = 2,
};

// A sampler's minification and magnification filters.
enum TextureFilter : uint32_t {
    kFilterNearest = 0,
    kFilterLinear = 1,
    kFilterNearestMipNearest = 2,
    kFilterLinearMipNearest = 3,
    kFilterNearestMipLinear = 4,
    kFilterLinearMipLinear = 5,
};

// Per texture coordinate.
enum AddressMode : uint32_t {
    kAddressClamp = 0,
    kAddressBorder = 1,
    kAddressWrap = 2,
    kAddressMirror = 3,
};

// Where a render target holds a buffer.
enum AttachmentKind : uint32_t {
    kAttachColor = 0,
    kAttachDepth = 1,
};

// What clear clears.
enum ClearFlags : uint32_t {
    kClearColor = 1,
    kClearDepth = 2,
    kClearStencil = 4,
    kClearAll = 7,
};

// The value types of the typed states (their codes).
enum StateType : uint32_t {
    kStateBool = 1,
    kStateInt = 2,
    kStateFloat = 3,
    kStateVec4f = 4,
    kStateMatrix = 5,
    kStateVec4i = 6,
};

// The kinds of lights the render layer makes.
enum LightKind : uint32_t {
    kLightPoint = 2,
    kLightSpot = 4,
};

// Class ids of the pixel formats a device makes when init is given none.
inline constexpr ZUtils::UUID kDefaultColorFormatClass =
    ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}");
inline constexpr ZUtils::UUID kDefaultDepthFormatClass =
    ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");

} // namespace ZDraw
