#include "KEDGMimeProvider.h"

#include "KEDGHeader.h"
#include "zimagetools/ImageTools.h"

namespace HV {

namespace {

const char* const kExtension = "kedg";
const char* const kMimeType = "image/kedg";

} // namespace

ZUtils::Result KEDGMimeProvider::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                  ZUtils::StringCollector** mimeTypes)
{
    ZUtils::CStringCollector names;
    ZUtils::CStringCollector types;
    if (!names || !types)
        return ZUtils::kFailure;
    names->add(1, &kExtension);
    types->add(1, &kMimeType);
    *extensions = names.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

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
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector types;
    if (!classes || !types)
        return ZUtils::kFailure;
    classes->add(1, classId);
    types->add(1, &kMimeType);
    *classIds = classes.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
