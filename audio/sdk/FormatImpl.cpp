/*
 * Reads and writes format fields that may be unset: an unset field answers kValueNotSet, which
 * keeps it apart from a field set to 0.
 */
#include "FormatImpl.h"

#include <string.h>

#include <algorithm>

namespace ZAudio {

ZUtils::Result FormatImpl::get(const std::optional<uint32_t>& field, uint32_t* out)
{
    if (!out)
        return ZUtils::kInvalidData;
    if (!field)
        return kValueNotSet;
    *out = *field;
    return ZUtils::kSuccess;
}

ZUtils::Result FormatImpl::getExtraData(void* destination, uint32_t* size)
{
    if (!mExtraData)
        return kValueNotSet;
    uint32_t held = static_cast<uint32_t>(mExtraData->size());
    if (!destination) {
        if (!size)
            return ZUtils::kInvalidData;
        *size = held;
        return ZUtils::kSuccess;
    }
    // Without a size all held bytes are copied; with 18 held and *size 10, only the first 10 are.
    uint32_t count = size ? std::min(held, *size) : held;
    if (count)
        memcpy(destination, mExtraData->data(), count);
    return ZUtils::kSuccess;
}

ZUtils::Result FormatImpl::setExtraData(const void* source, uint32_t size)
{
    if (size && !source)
        return ZUtils::kInvalidData;
    const auto* bytes = static_cast<const uint8_t*>(source);
    // Size 0 keeps an empty block that counts as set, so getExtraData() then reports 0 bytes
    // rather than kValueNotSet.
    mExtraData.emplace(bytes, bytes + size);
    return ZUtils::kSuccess;
}

uint32_t formatValue(Format* format, ZUtils::Result (Format::*getter)(uint32_t*))
{
    uint32_t value = 0;
    if (!format || ZUtils::failed((format->*getter)(&value)))
        return 0;
    return value;
}

} // namespace ZAudio
