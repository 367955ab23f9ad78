#include "ProfileLoader.h"

#include "zrendertools/ProfileCompiler.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"

namespace ZScene {

ProfileLoader::ProfileLoader()
{
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(database.create(ZStore::CMemoryDatabase::kCLSID)) && database &&
        ZUtils::succeeded(database->setMode(ZStore::ReadWrite)) && ZUtils::succeeded(database->open()))
        mDatabase = database;
}

ZUtils::Result ProfileLoader::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileLoader::getMediaObject(ZIO::MediaObject** object)
{
    *object = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileLoader::apply(ZShell::Application*)
{
    ZUtils::Ptr<ZRender::ProfileCompiler> compiler;
    ZUtils::Result result = compiler.create(ZRender::kProfileCompilerClass);
    if (ZUtils::failed(result) || !compiler)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return compiler->compile(mMedia.get(), mDatabase.get(), nullptr, 0);
}

ZUtils::Result ProfileProvider::getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** types)
{
    ZUtils::CStringCollector extensionList;
    ZUtils::CStringCollector typeList;
    if (!extensionList || !typeList)
        return ZUtils::kFailure;
    const char* extension = "profile";
    const char* type = kProfileMimeType;
    extensionList->add(1, &extension);
    typeList->add(1, &type);
    *extensions = extensionList.detach();
    *types = typeList.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileProvider::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                                 ZUtils::StringCollector** types)
{
    if (handlerInterface != ZShell::ApplicationArgument::kIID)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector typeList;
    if (!classes || !typeList)
        return ZUtils::kFailure;
    const char* type = kProfileMimeType;
    classes->add(1, &kProfileLoaderClass);
    typeList->add(1, &type);
    *classIds = classes.detach();
    *types = typeList.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
