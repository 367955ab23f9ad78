/*
 * Readies the database, resolves the path to a media object and hands both to a new profile
 * compiler, returning at the first step that fails. The database is left open on return, so the
 * caller can draw with or look up what was compiled.
 */
#include "zrendertoolstest/CompileProfile.h"

#include "zio/URIManager.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/Database.h"

namespace ZRenderToolsTest {

::testing::AssertionResult compileProfile(const char* path, ZStore::Database* shaders,
                                          ZUtils::Ptr<ZRender::ShaderProfile>& profile)
{
    if (!shaders)
        return ::testing::AssertionFailure() << "no database for " << path;
    shaders->setMode(ZStore::ReadWrite);
    if (ZUtils::failed(shaders->open()))
        return ::testing::AssertionFailure() << "the database did not open for " << path;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (ZUtils::failed(uris->resolve(path, source.put())))
        return ::testing::AssertionFailure() << path << " was not found";
    ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
    if (!compiler)
        return ::testing::AssertionFailure() << "no profile compiler";
    // Cleared first, so a profile from an earlier call can't satisfy the null check that follows
    // the compile.
    profile = nullptr;
    if (ZUtils::failed(compiler->compile(source.get(), shaders, profile.put(), ZRender::kImportPrograms)) || !profile)
        return ::testing::AssertionFailure() << path << " did not compile";
    return ::testing::AssertionSuccess();
}

} // namespace ZRenderToolsTest
