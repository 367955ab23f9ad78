/*
 * Holds the fixed table that maps a requested pixel format to what GL stores, and hands it out to
 * lookupPixelFormatRow, which scans it from the top and stops at the first usable row. Row order
 * is therefore behaviour: where several rows share a requested id, the earlier one is preferred
 * and the later ones serve as fallbacks for other extensions. The first row doubles as the answer
 * for a null format or an unmatched id, so it names no extension and must stay first. Texture code
 * passes a row's format, internal format and type to GL together, so the three must form a valid
 * combination.
 */
#include "GLPixelFormats.h"

#include <GL/glext.h>

namespace ZDraw {
namespace {

// The first row is the 32-bit colour with alpha (blue, green, red, alpha in memory) that
// the image tools make for its class id, and the row of formats the table lacks.
const GLPixelFormatRow kRows[] = {
    {nullptr, ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"), GL_BGRA, GL_RGBA8, GL_UNSIGNED_BYTE},
    {nullptr, ZUtils::UUID::literal("{0E051BEC-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BEC-C694-11D8-808F-000102AC7283}"), GL_RGBA, GL_RGB5_A1,
     GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {nullptr, ZUtils::UUID::literal("{0E051BED-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BED-C694-11D8-808F-000102AC7283}"), GL_RGBA, GL_RGBA4, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {nullptr, ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"), GL_RGB, GL_RGB8, GL_UNSIGNED_BYTE},
    {nullptr, ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}"), GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE},
    {nullptr, ZUtils::UUID::literal("{0E051BF0-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF0-C694-11D8-808F-000102AC7283}"), GL_RGB, GL_RGB5, GL_UNSIGNED_SHORT_5_6_5},
    {nullptr, ZUtils::UUID::literal("{0E051BF1-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF1-C694-11D8-808F-000102AC7283}"), GL_RGBA, GL_RGB5_A1, GL_UNSIGNED_SHORT_5_5_5_1},
    {nullptr, ZUtils::UUID::literal("{0E051BF2-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF2-C694-11D8-808F-000102AC7283}"), GL_RGBA, GL_RGBA4, GL_UNSIGNED_SHORT_4_4_4_4},
    {nullptr, ZUtils::UUID::literal("{0E051BF3-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF3-C694-11D8-808F-000102AC7283}"), GL_BGR, GL_RGB8, GL_UNSIGNED_BYTE},
    {nullptr, ZUtils::UUID::literal("{0E051BF4-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF4-C694-11D8-808F-000102AC7283}"), GL_BGRA, GL_RGBA8, GL_UNSIGNED_BYTE},
    {nullptr, ZUtils::UUID::literal("{0E051BF5-C694-11D8-808F-000102AC7283}"),
     ZUtils::UUID::literal("{0E051BF5-C694-11D8-808F-000102AC7283}"), GL_LUMINANCE, GL_LUMINANCE8, GL_UNSIGNED_BYTE},
    // One 16-bit channel (heights and cloud maps), drawn into as red.
    {"GL_ARB_texture_rg", ZImageTools::kFormatR16, ZImageTools::kFormatR16, GL_RED, GL_R16, GL_UNSIGNED_SHORT},
    {"GL_ATI_texture_float", ZUtils::UUID::literal("{256D5360-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"), GL_RGB, GL_RGB16F_ARB, GL_FLOAT},
    {"GL_ATI_texture_float", ZUtils::UUID::literal("{256D5361-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"), GL_RGBA, GL_RGBA16F_ARB, GL_FLOAT},
    {"GL_ATI_texture_float", ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"), GL_RGB, GL_RGB32F_ARB, GL_FLOAT},
    {"GL_ATI_texture_float", ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"), GL_RGBA, GL_RGBA32F_ARB, GL_FLOAT},
    {"GL_NV_texture_shader", ZUtils::UUID::literal("{256D5360-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"), GL_RGB, GL_SIGNED_RGB8_NV, GL_FLOAT},
    {"GL_NV_texture_shader", ZUtils::UUID::literal("{256D5361-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"), GL_RGBA, GL_SIGNED_RGBA8_NV, GL_FLOAT},
    {"GL_NV_texture_shader", ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"), GL_RGB, GL_SIGNED_RGB8_NV, GL_FLOAT},
    {"GL_NV_texture_shader", ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"), GL_RGBA, GL_SIGNED_RGBA8_NV, GL_FLOAT},
    // Four 32-bit words a texel: one texel a block of a block-compressed texture.
    {"GL_EXT_texture_integer", ZImageTools::kFormatRGBA32UI, ZImageTools::kFormatRGBA32UI, GL_RGBA_INTEGER, GL_RGBA32UI,
     GL_UNSIGNED_INT},
    // Blocks of 4 x 4 texels, uploaded and read back as they are.
    {"GL_EXT_texture_compression_s3tc", ZImageTools::kFormatDXT5, ZImageTools::kFormatDXT5, GL_RGBA,
     GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_UNSIGNED_BYTE},
    {"GL_ARB_depth_texture", ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5366-17A2-11D9-B851-0050DADF7A2A}"), GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT32,
     GL_FLOAT},
    {"GL_ARB_depth_texture", ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}"),
     ZUtils::UUID::literal("{256D5366-17A2-11D9-B851-0050DADF7A2A}"), GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT24,
     GL_FLOAT},
    // 32-bit float depth (the ocean's environment map draws with it).
    {"GL_ARB_depth_buffer_float", ZImageTools::kFormatD32F, ZImageTools::kFormatD32F, GL_DEPTH_COMPONENT,
     GL_DEPTH_COMPONENT32F, GL_FLOAT},
};

} // namespace

// The rows have static storage, so the references that lookups return and that buffers keep stay
// valid after the call. As an example of the search, a request for
// {256D5360-17A2-11D9-B851-0050DADF7A2A} gives GL_RGB16F_ARB when GL_ATI_texture_float is present,
// GL_SIGNED_RGB8_NV when only GL_NV_texture_shader is, and the first row's GL_RGBA8 when neither
// is. The requested and actual ids may differ, as they do here: the actual one ends its first
// group in 5362, in step with the GL_FLOAT components exchanged with GL.
const GLPixelFormatRow* pixelFormatRows(uint32_t& count)
{
    // Taken from the array itself, so a row added to the table is searched without any other
    // change. A new row for an id already listed has an effect only if the rows above it for that
    // id can be skipped for want of their extension.
    count = sizeof(kRows) / sizeof(kRows[0]);
    // The array decays to a pointer to its first row, which lookups return without checking the
    // count, so the table may never be empty.
    return kRows;
}

} // namespace ZDraw
