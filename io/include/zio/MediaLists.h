// The lists a library gives the URI manager when it serves one file type or one media
// handler: a file-MIME provider's one extension and MIME type, and a media-handler
// registrar's one handler class and the MIME type it serves.
//
//     return ZIO::listFileType("zcs", "application/x-zcs-script", extensions, mimeTypes);
#pragma once

#include "zutils/Collectors.h"
#include "zutils/UUID.h"

namespace ZIO {

// Two new one-entry lists; kFailure (nothing given) when none can be made.
inline ZUtils::Result listFileType(const char* extension, const char* mimeType, ZUtils::StringCollector** extensions,
                                   ZUtils::StringCollector** mimeTypes)
{
    ZUtils::CStringCollector extensionList;
    ZUtils::CStringCollector typeList;
    if (!extensionList || !typeList)
        return ZUtils::kFailure;
    extensionList->add(1, &extension);
    typeList->add(1, &mimeType);
    *extensions = extensionList.detach();
    *mimeTypes = typeList.detach();
    return ZUtils::kSuccess;
}

inline ZUtils::Result listMediaHandler(const ZUtils::UUID& classId, const char* mimeType,
                                       ZUtils::UUIDCollector** classIds, ZUtils::StringCollector** mimeTypes)
{
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector types;
    if (!classes || !types)
        return ZUtils::kFailure;
    classes->add(1, &classId);
    types->add(1, &mimeType);
    *classIds = classes.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

} // namespace ZIO
