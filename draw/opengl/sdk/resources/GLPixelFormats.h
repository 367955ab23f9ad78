// The pixel formats the device gives GL: for a requested image-tools format, the row
// of the table that says what GL stores (the actual format, the GL pixel format,
// internal format and component type), chosen by the extensions present.
#pragma once

#include <stdint.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The image-tools formats the device makes when init is given none (8-bit RGB; 24-bit
// depth with 8-bit stencil), and the 16-bit depth format.
inline constexpr ZUtils::UUID kRGB8PixelFormatClass = ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}");
inline constexpr ZUtils::UUID kDepth24Stencil8PixelFormatClass =
    ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");
inline constexpr ZUtils::UUID kDepth16PixelFormatClass =
    ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}");

struct GLPixelFormatRow {
    const char* extension; // null: always usable
    ZUtils::UUID requested;
    ZUtils::UUID actual;
    GLenum format;
    GLenum internalFormat;
    GLenum type;
};

// Whether the row stores 4 x 4 texel blocks (its images hold the blocks).
constexpr bool isBlockCompressed(const GLPixelFormatRow& row)
{
    return row.internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

// The first row for the format's class id whose extension is present; row 0 (8-bit
// BGRA) when none matches. `hasExtension` answers for an extension name.
template <typename HasExtension>
const GLPixelFormatRow& lookupPixelFormatRow(PixelFormat* format, HasExtension&& hasExtension);

// The rows, in order.
const GLPixelFormatRow* pixelFormatRows(uint32_t& count);

template <typename HasExtension>
const GLPixelFormatRow& lookupPixelFormatRow(PixelFormat* format, HasExtension&& hasExtension)
{
    uint32_t count = 0;
    const GLPixelFormatRow* rows = pixelFormatRows(count);
    ZUtils::UUID classId{};
    if (format && ZUtils::succeeded(format->getClassId(classId))) {
        for (uint32_t i = 0; i < count; ++i)
            if (rows[i].requested == classId && (!rows[i].extension || hasExtension(rows[i].extension)))
                return rows[i];
    }
    return rows[0];
}

} // namespace ZDraw
