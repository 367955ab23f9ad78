/*
 * Codes the stored fields that makers have in common, with one sequence of calls for both
 * directions: the codec either fills the variables it is handed or writes them out, so the order
 * of the calls is the stored order. GPUMakerBase::code runs the sources, the destination's id, its
 * pixel format and its two extents, and a failure skips what follows it.
 */
#include "MakerFields.h"

#include "planetcreatorbase/GPUTaskBase.h"

namespace HV {

ZUtils::Result codeAssetId(ZIO::Codec* codec, AssetId& id)
{
    codec->codeSymbol("name", &id.name);
    codec->codeSymbol("category", &id.category);
    return ZUtils::kSuccess;
}

ZUtils::Result codeSources(ZIO::Codec* codec, std::map<uint32_t, AssetId>& sources)
{
    ZUtils::Result result = codec->beginGroup("sources");
    if (ZUtils::failed(result))
        return result;
    uint32_t count = uint32_t(sources.size());
    result = codec->codeUInt32("size", &count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The map is emptied only once the size has been read, so an earlier failure leaves the
        // held sources as they were.
        sources.clear();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t key = 0;
            const ZUtils::Result keyRead = codec->codeUInt32("key", &key);
            // A damaged count must not drive the loop past the stored sources.
            if (ZUtils::failed(keyRead))
                break;
            AssetId id;
            codeAssetId(codec, id);
            // A key stored twice keeps the later id.
            sources[key] = id;
        }
    } else {
        for (auto& [index, id] : sources) {
            // The codec takes a pointer it may write through, and a map's key is const, so a copy
            // is passed.
            uint32_t key = index;
            codec->codeUInt32("key", &key);
            codeAssetId(codec, id);
        }
    }
    return codec->endGroup("sources");
}

ZUtils::Result GPUMakerBase::code(ZIO::Codec* codec, uint32_t& name, uint32_t& category, NullFormatRead nullFormat)
{
    AssetId destination{name, category};
    ZUtils::Result result = codeSources(codec, sources);
    if (ZUtils::succeeded(result))
        result = codeAssetId(codec, destination);
    name = destination.name;
    category = destination.category;
    ZUtils::Ptr<ZImageTools::PixelFormat> read = format;
    if (ZUtils::succeeded(result))
        result = codePixelFormat(codec, "destinationFormatType", read);
    // When writing, `read` is still the held format and this changes nothing. When reading, a
    // stored null id leaves `read` empty, and the caller's choice decides whether that drops the
    // held format or leaves it.
    if (ZUtils::succeeded(result) && (read || nullFormat == NullFormatRead::Clears))
        format = read;
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("destinationExtentX", &width);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("destinationExtentY", &height);
    return result;
}

} // namespace HV
