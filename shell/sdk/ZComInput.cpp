#include "ZComInput.h"

#include <limits.h>
#include <stdlib.h>

#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"

namespace ZShell {

ZUtils::Result ZComProvider::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                              ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != ApplicationArgument::kIID)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector types;
    if (!classes || !types)
        return ZUtils::kFailure;
    const char* type = kMimeType;
    classes->add(1, &kZComLoaderClass);
    types->add(1, &type);
    *classIds = classes.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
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

ZUtils::Result ZComLoader::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result ZComLoader::getMediaObject(ZIO::MediaObject** object)
{
    *object = mMedia.get();
    if (*object)
        (*object)->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZShell
