/*
 * Publishes two fixed tables through string and UUID collectors: one maps file extensions to MIME
 * types, the other maps MIME types to the class ids of a source and a destination. Both methods
 * answer with a pair of parallel lists, where entry i of one belongs to entry i of the other. They
 * keep no state, so the order of calls does not matter.
 */
#include "MimeProviderImpl.h"

#include "J2kCodec.h"
#include "JpegCodec.h"
#include "PngCodec.h"
#include "zimagetools/ImageTools.h"

namespace ZImageTools {

namespace {

struct Handler {
    const char* mimeType;
    ZUtils::UUID source;
    ZUtils::UUID destination;
};

const Handler kHandlers[] = {
    {"image/png", kCLSIDPngSource, kCLSIDPngDestination},
    {"image/jpeg", kCLSIDJpegSource, kCLSIDJpegDestination},
    {"image/j2k", kCLSIDJ2kSource, kCLSIDJ2kDestination},
};

// A type may repeat, as image/jpeg does for jpg and jpeg; its spelling has to match a kHandlers
// row to lead to a handler.
const char* const kExtensions[][2] = {
    {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"j2k", "image/j2k"}, {"j2c", "image/j2k"},
};

} // namespace

ZUtils::Result MimeProviderImpl::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                  ZUtils::StringCollector** mimeTypes)
{
    ZUtils::CStringCollector names;
    ZUtils::CStringCollector types;
    if (!names || !types)
        return ZUtils::kFailure;
    for (const auto& entry : kExtensions) {
        names->add(1, &entry[0]);
        types->add(1, &entry[1]);
    }
    *extensions = names.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MimeProviderImpl::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                  ZUtils::UUIDCollector** classIds, ZUtils::StringCollector** mimeTypes)
{
    // One flag picks the column for the whole loop; an interface other than Source and Destination
    // fails with the outputs untouched.
    bool source = handlerInterface == Source::kIID;
    if (!source && handlerInterface != Destination::kIID)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector types;
    if (!classes || !types)
        return ZUtils::kFailure;
    for (const auto& handler : kHandlers) {
        classes->add(1, source ? &handler.source : &handler.destination);
        types->add(1, &handler.mimeType);
    }
    *classIds = classes.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
