// The rows that the render textures share: the absolute extent as a pair of whole
// numbers (the host's two-float vector) and the extent scale, with their checks.
//
//     addExtentRows<ZRender::RenderTexture, int32_t>(mPage, kExtentKey, kScaledKey, &getScale, &setScale);
#pragma once

#include <stdint.h>

#include <cmath>

#include "zmath/Vector.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zutils/Result.h"

namespace ZStudio {

// The engine keeps each side in 16 bits.
inline constexpr float kLargestTextureSide = 65535.0f;
inline constexpr float kLargestExtentScale = 100.0f;

// A side that is a whole number from 0 to 65535.
inline bool isTextureSide(float side)
{
    return side >= 0.0f && side <= kLargestTextureSide && std::floor(side) == side;
}

// The extent of a texture I whose getExtent fills two sides of type S.
template <class I, class S>
ZUtils::Result readTextureExtent(int, I* texture, ZMath::Vec2<float>& out)
{
    S width = 0, height = 0;
    const ZUtils::Result result = texture->getExtent(width, height);
    out = {static_cast<float>(width), static_cast<float>(height)};
    return result;
}

// Sides that are no whole numbers from 0 to 65535 are refused (the engine would keep
// their low 16 bits).
template <class I, class S>
ZUtils::Result writeTextureExtent(int, I* texture, const ZMath::Vec2<float>& extent)
{
    if (!isTextureSide(extent.x) || !isTextureSide(extent.y))
        return ZUtils::kInvalidData;
    return texture->setExtent(static_cast<S>(extent.x), static_cast<S>(extent.y));
}

// The extent scale of a texture or buffer I, for its "ExtentScaled" row.
template <class I>
float readExtentScale(int, I* texture)
{
    return texture->getExtentScale();
}

// A scale from 0 to 100.
inline bool isExtentScale(float scale)
{
    return scale >= 0.0f && scale <= kLargestExtentScale;
}

// The rows "Extent" (sides of type S) and "ExtentScaled" (through the texture's own
// functions, which check the scale) of a render texture I, keyed `extentKey` and
// `scaleKey`.
template <class I, class S>
void addExtentRows(ValueGroupTable& page, const char* extentKey, const char* scaleKey,
                   typename AdaptArgFnValueImpl<I, float, int>::Getter getScale,
                   typename AdaptArgFnValueImpl<I, float, int>::Setter setScale)
{
    page.addRow(
        makePlainValueDesc({extentKey, "Extent", "The absolute extent of the texture", nullptr}, 1),
        bindValue<AdaptRefFnValueImpl<I, ZMath::Vec2<float>, int>>(&readTextureExtent<I, S>, &writeTextureExtent<I, S>,
                                                                   RefArgumentAccess<I, ZMath::Vec2<float>, int>{}));
    page.addRow(makeFloatValueDesc({scaleKey, "ExtentScaled",
                                    "The extent of the buffer as a multiple of the extent of the back buffer when the "
                                    "buffer is used.",
                                    nullptr},
                                   1, 0.0f, kLargestExtentScale, 10.0f),
                bindValue<AdaptArgFnValueImpl<I, float, int>>(getScale, setScale, ArgumentAccess<I, float, int>{}));
}

} // namespace ZStudio
