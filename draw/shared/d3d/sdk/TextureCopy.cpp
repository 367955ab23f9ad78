/*
 * Decides whether one texture may be copied into another by comparing shapes and texel layouts.
 * Three ways lead to success: the same format, uncompressed blocks into a block-compressed
 * texture, and two formats of equal texel layout.
 */
#include "zdrawd3d/TextureCopy.h"

#include "zimagetools/ImageTools.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

namespace {

// These two formats pack 4 x 4 texels into 8 bytes; the check below takes any other block format
// as 16.
constexpr ZUtils::UUID kBC1 = ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}");
constexpr ZUtils::UUID kBC4 = ZUtils::UUID::literal("{0324255C-92D2-11DC-8658-001BFC65C205}");
// One 8-byte block (R16G16B16A16_UINT) and one 16-byte block (R32G32B32A32_UINT) a texel.
constexpr ZUtils::UUID kBlocks8 = ZUtils::UUID::literal("{B78A47AC-E96E-11D9-8F00-000FEAE922AD}");
constexpr ZUtils::UUID kBlocks16 = ZUtils::UUID::literal("{46CF3A85-69CA-11E0-A771-90FBA6984601}");

ZUtils::UUID classOf(PixelFormat* format)
{
    ZUtils::UUID id{};
    if (format != nullptr) {
        format->getClassId(id);
    }
    return id;
}

} // namespace

ZUtils::Result checkCopyCompatible(PixelFormat* sourceFormat, const CopyShape& source, PixelFormat* ownFormat,
                                   const CopyShape& own)
{
    if (sourceFormat == nullptr || ownFormat == nullptr) {
        return ZUtils::kFailure;
    }
    const ZUtils::UUID from = classOf(sourceFormat);
    const ZUtils::UUID to = classOf(ownFormat);
    const bool sameCounts = source.slices == own.slices && source.levels == own.levels;
    // Equal formats need the same shape throughout; a mismatch fails without a log line.
    if (from == to) {
        const bool same = source.width == own.width && source.height == own.height && sameCounts;
        return same ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Ptr<ZImageTools::BlockPixelFormat> blocks;
    if (ZUtils::succeeded(ownFormat->queryInterface(ZImageTools::BlockPixelFormat::kIID, blocks.putVoid()))) {
        // Each source texel carries one 4 x 4 block, so the source is a quarter as wide and high:
        // a 256 x 128 BC1 texture takes a 64 x 32 source. Slices and levels must be equal in
        // number on both sides.
        if (source.width != own.width >> 2 || source.height != own.height >> 2 || !sameCounts) {
            Z_LOG_ERROR("draw", "copyFrom - incompatable sizes");
            return ZUtils::kFailure;
        }
        if (to == kBC1 || to == kBC4) {
            if (from != kBlocks8) {
                Z_LOG_ERROR("draw", "Texture::copyFrom incompatable types");
                return ZUtils::kFailure;
            }
        } else if (from != kBlocks16) {
            Z_LOG_ERROR("draw", "copyFrom incompatable types");
            return ZUtils::kFailure;
        }
        return ZUtils::kSuccess;
    }
    // Without block compression one texel goes to one texel, so the sizes must match exactly.
    if (source.width != own.width || source.height != own.height || !sameCounts) {
        Z_LOG_ERROR("draw", "copyFrom incompatable sizes");
        return ZUtils::kFailure;
    }
    // Texel size and component kind stand for the texel layout.
    if (sourceFormat->getBitsPerPixel() != ownFormat->getBitsPerPixel() ||
        sourceFormat->getLayoutIndex() != ownFormat->getLayoutIndex()) {
        Z_LOG_ERROR("draw", "Texture::copyFrom incompatable types");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
