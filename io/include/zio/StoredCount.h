// Counts and sizes read from stored data: one bound for every stored form. Stored data
// may come from downloads, so a count (elements of a list, records of a table) or a size
// (bytes of a text) read back is checked before it drives a loop or sizes anything:
//
//     size_t size = mItems.size();
//     ZUtils::Result r = ZIO::beginCountedGroup(codec, "items", size);  // "size" inside
//     if (ZUtils::failed(r))
//         return r;
//     if (codec->isReading())
//         mItems.resize(size);
//     for (Item& item : mItems) ...
//     return codec->endGroup("items");
//
// The helpers code exactly the fields they name, as a hand-written persist would: they
// change no stored form.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zio/BinaryFormat.h"
#include "zio/Persistent.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"

namespace ZIO {

// The largest count or size stored data may announce: what one chunk of a binary
// stream holds.
inline constexpr size_t kMaxStoredCount = 0x00FFFFFF;

// kSuccess when the count is at most `limit` (a form whose tables hold fewer entries
// than kMaxStoredCount passes its own bound), else `failure` raised ("Stored count out
// of range", category "io").
inline ZUtils::Result checkStoredCountWithin(size_t count, size_t limit, ZUtils::Result failure = ZUtils::kInvalidData)
{
    if (count <= limit)
        return ZUtils::kSuccess;
    static ZUtils::LogCategory io("io");
    return ZUtils::raiseErrorf(failure, io.id(), "Stored count out of range: %zu", count);
}

// The same against kMaxStoredCount: a library whose readers report damaged data with a
// code of its own passes that code.
inline ZUtils::Result checkStoredCount(size_t count, ZUtils::Result failure = ZUtils::kInvalidData)
{
    return checkStoredCountWithin(count, kMaxStoredCount, failure);
}

// Codes a count or size as the field `name`: the value to write, or the value read,
// which is checked as above.
inline ZUtils::Result codeStoredCount(Codec* codec, const char* name, size_t& count)
{
    ZUtils::Result result = codec->codeSizeT(name, &count);
    if (ZUtils::succeeded(result) && codec->isReading())
        result = checkStoredCount(count);
    return result;
}

// The same for a count stored in 32 bits.
inline ZUtils::Result codeStoredCount(Codec* codec, const char* name, uint32_t& count)
{
    ZUtils::Result result = codec->codeUInt32(name, &count);
    if (ZUtils::succeeded(result) && codec->isReading())
        result = checkStoredCount(count);
    return result;
}

// Opens the group `group` and codes its "size" as above. The caller codes the elements
// and closes the group.
inline ZUtils::Result beginCountedGroup(Codec* codec, const char* group, size_t& size)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = codeStoredCount(codec, "size", size);
    return result;
}

// Whether a failed read of one element of a stored list ends the list: a format error
// means the data is damaged or has ended, so the elements after it cannot be found (a
// damaged count would otherwise make the reader fail once for each element it claims).
// Any other failure (an object of a class not installed, one that failed to load) left
// the stream in step: that element is left out and the next one is read.
inline bool storedListEnds(ZUtils::Result read)
{
    return read == BinaryFormat::kFormatError;
}

} // namespace ZIO
