/*
 * Codes the tile header with one sequence of calls for both directions, so the order of fields
 * cannot differ between writer and reader. Each call either writes the variable it is given or
 * replaces it with what the file holds, and the checks in between stop at the first bad field.
 * After a failed read the header may be partly filled.
 */
#include "KEDGHeader.h"

#include <cstring>
#include <vector>

#include "KEDGCategory.h"
#include "zimagetools/ImageTools.h"

namespace HV {

ZUtils::Result codeHeader(ZIO::Codec* codec, KEDGHeader& header)
{
    bool reading = codec->isReading();
    // When writing, these two presets go out and pass their checks; when reading, they are
    // overwritten before being tested.
    ZUtils::UUID classId = kCLSIDKEDGDestination;
    uint32_t version = kKEDGVersion;
    ZUtils::Result result = codec->codeUUID("clsid", &classId);
    if (ZUtils::failed(result))
        return result;
    if (classId != kCLSIDKEDGDestination)
        return ZUtils::raiseError(ZUtils::kFailure, "Not a tile image", gKEDGCategory.id());
    if (ZUtils::failed(result = codec->codeUInt32("version", &version)))
        return result;
    if (version > kKEDGVersion)
        return ZUtils::raiseErrorf(ZUtils::kFailure, gKEDGCategory.id(), "Tile image version %u is not known", version);
    if (ZUtils::failed(result = codec->codeUInt32("width", &header.width)) ||
        ZUtils::failed(result = codec->codeUInt32("height", &header.height)) ||
        ZUtils::failed(result = codec->codeUInt32("boundary", &header.boundary)) ||
        ZUtils::failed(result = codec->codeUUID("pixelFormat", &header.pixelFormat)))
        return result;
    if (reading && (header.width == 0 || header.height == 0 || header.width > ZImageTools::kMaxStoredExtent ||
                    header.height > ZImageTools::kMaxStoredExtent))
        return ZUtils::raiseErrorf(ZUtils::kFailure, gKEDGCategory.id(), "A tile image of %ux%u is refused",
                                   header.width, header.height);
    if (ZUtils::failed(result = codec->beginGroup("main")))
        return result;
    size_t size = header.main.size();
    if (ZUtils::failed(result = codec->codeSizeT("size", &size)))
        return result;
    // Checked before the buffer is made, so a length from the file cannot cause a large
    // allocation.
    if (size > kMaxMainTypeLength)
        return ZUtils::raiseError(ZUtils::kFailure, "A tile image's main type is too long", gKEDGCategory.id());
    if (size != 0) {
        std::vector<char> text(size + 1, 0);
        if (!reading)
            header.main.copy(text.data(), size);
        // The text and its terminating zero, size + 1 bytes as they stand.
        if (ZUtils::failed(result = codec->codeData("value", uint32_t(size + 1), text.data())))
            return result;
        // The last byte is tested first, so strlen stays inside the buffer. A zero within the text
        // is refused as well: "image/j2k" must have size 9 and ten bytes.
        if (reading && (text[size] != 0 || std::strlen(text.data()) != size))
            return ZUtils::raiseError(ZUtils::kFailure, "A tile image's main type is damaged", gKEDGCategory.id());
        if (reading)
            header.main.assign(text.data(), size);
    } else if (reading) {
        header.main.clear();
    }
    if (ZUtils::failed(result = codec->endGroup("main")))
        return result;
    // Earlier versions end before the value range, so nothing more is read and both limits become
    // 0.
    if (version >= 2) {
        if (ZUtils::failed(result = codec->codeInt64("min value", &header.minValue)) ||
            ZUtils::failed(result = codec->codeInt64("max value", &header.maxValue)))
            return result;
    } else {
        header.minValue = header.maxValue = 0;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
