/*
 * Compiles a profile given as a command line argument by handing mMedia and the loader's own
 * database to a newly created compiler, while the provider answers the queries that tie the file
 * type to that loader.
 */
#include "ProfileLoader.h"

#include "zio/MediaLists.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/DatabaseManager.h"

namespace ZScene {

// mDatabase is set only when create, setMode and open have all succeeded; otherwise it stays null,
// and the compile in apply fails with "No writable database available".
ProfileLoader::ProfileLoader()
{
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(database.create(ZStore::CMemoryDatabase::kCLSID)) && database &&
        ZUtils::succeeded(database->setMode(ZStore::ReadWrite)) && ZUtils::succeeded(database->open()))
        mDatabase = database;
}

ZUtils::Result ProfileLoader::apply(ZShell::Application*)
{
    ZUtils::Ptr<ZRender::ProfileCompiler> compiler;
    ZUtils::Result result = compiler.create(ZRender::kProfileCompilerClass);
    if (ZUtils::failed(result) || !compiler)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    // No profile is asked for and no flags are set, so the results stay in mDatabase and program
    // files are linked, not imported.
    return compiler->compile(mMedia.get(), mDatabase.get(), nullptr, 0);
}

ZUtils::Result ProfileProvider::getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** types)
{
    return ZIO::listFileType("profile", kProfileMimeType, extensions, types);
}

ZUtils::Result ProfileProvider::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                                 ZUtils::StringCollector** types)
{
    if (handlerInterface != ZShell::ApplicationArgument::kIID)
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(kProfileLoaderClass, kProfileMimeType, classIds, types);
}

} // namespace ZScene
