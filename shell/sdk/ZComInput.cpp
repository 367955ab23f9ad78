#include "ZComInput.h"

#include <limits.h>
#include <stdlib.h>

#include "zio/MediaLists.h"
#include "zutils/FactoryManager.h"

namespace ZShell {

ZUtils::Result ZComProvider::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                              ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != ApplicationArgument::kIID)
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(kZComLoaderClass, kMimeType, classIds, mimeTypes);
}

ZUtils::Result ZComLoader::apply(Application*)
{
    if (!mMedia)
        return ZUtils::kFailure;
    // The manager looks for the registry's libraries in its folder: an absolute,
    // canonical path keeps that folder exactly the file's own.
    char canonical[PATH_MAX];
    const char* path = realpath(mMedia->path(), canonical) ? canonical : mMedia->path();
    ZUtils::CFactoryManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->loadRegistry(path, nullptr, nullptr);
}

} // namespace ZShell
