// The scale-option word of the render buffer and the render textures as a page shows
// it: two fields of two bits, each edited as a choice of three. Bits 0-1 say how a
// back-buffer-relative extent is rounded (bit 0 up to the next power of 2, bit 1
// down), bits 2-3 how it is made square (bit 2 the smaller side takes the larger, bit
// 3 the larger the smaller); the lower bit of a field wins when both are set.
#pragma once

#include <stdint.h>

#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStudio {

inline constexpr unsigned kScaleRoundingShift = 0;
inline constexpr unsigned kScaleSquaringShift = 2;

// The choice (0 nothing, 1, 2) of the field at `shift`.
uint32_t scaleChoiceOf(uint32_t options, unsigned shift);
// The word with the field set to the choice (any other choice clears it); the other
// bits are kept.
uint32_t withScaleChoice(uint32_t options, unsigned shift, uint32_t choice);

// A page row's access to the field at `shift` (the row's argument) of the scale
// options of an object I, through its getScaleOptions and setScaleOptions.
template <class I>
uint32_t readScaleChoice(int shift, I* object)
{
    return scaleChoiceOf(object->getScaleOptions(), static_cast<unsigned>(shift));
}

template <class I>
ZUtils::Result writeScaleChoice(int shift, I* object, uint32_t choice)
{
    return object->setScaleOptions(withScaleChoice(object->getScaleOptions(), static_cast<unsigned>(shift), choice));
}

// The two choices' descriptions under the keys, with their three texts each.
ZUtils::Ptr<ControlDesc> makeScaleRoundingDesc(const char* key);
ZUtils::Ptr<ControlDesc> makeScaleSquaringDesc(const char* key);

} // namespace ZStudio
