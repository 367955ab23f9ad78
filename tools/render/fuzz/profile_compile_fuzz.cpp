// libFuzzer target: any bytes as a shader profile text, compiled as a minimal build
// (every statement parsed, its objects made in memory) with a fresh memory database
// as the output. The tokenizer and every statement parser see the input; nothing may
// crash, leak or read out of bounds, whatever the statements make of it.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "zio/URIManager.h"
#include "zrender/ShaderProfile.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Log.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/profile_compile_fuzz_" + std::to_string(getpid()) + ".profile";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);

    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (!uris || ZUtils::failed(uris->resolve(path.c_str(), source.put())) || !source)
        return 0;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::failed(database.create(ZStore::CMemoryDatabase::kCLSID)) || !database ||
        ZUtils::failed(database->setMode(ZStore::ReadWrite)) || ZUtils::failed(database->open()))
        return 0;
    ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
    if (!compiler)
        return 0;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    compiler->compile(source.get(), database.get(), profile.put(), ZRender::kMinimalBuild);
    return 0;
}
