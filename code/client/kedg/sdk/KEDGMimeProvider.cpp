/*
 * Announces the tile image type to the media system: its file extension and MIME type, and the
 * class that reads or writes it.
 */
#include "KEDGMimeProvider.h"

#include "KEDGHeader.h"
#include "zimagetools/ImageTools.h"
#include "zio/MediaLists.h"

namespace HV {

namespace {

const char* const kExtension = "kedg";
const char* const kMimeType = "image/kedg";

} // namespace

ZUtils::Result KEDGMimeProvider::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                  ZUtils::StringCollector** mimeTypes)
{
    return ZIO::listFileType(kExtension, kMimeType, extensions, mimeTypes);
}

// The requested interface picks the class: Source gives the reader, Destination the writer. Other
// interfaces fail before either collector is touched.
ZUtils::Result KEDGMimeProvider::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                  ZUtils::UUIDCollector** classIds, ZUtils::StringCollector** mimeTypes)
{
    const ZUtils::UUID* classId = nullptr;
    if (handlerInterface == ZImageTools::Source::kIID)
        classId = &kCLSIDKEDGSource;
    else if (handlerInterface == ZImageTools::Destination::kIID)
        classId = &kCLSIDKEDGDestination;
    else
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(*classId, kMimeType, classIds, mimeTypes);
}

} // namespace HV
