// What the profile compiler's tests share: profile texts written into a temporary
// folder and compiled into a fresh memory database, with the log recorded (the
// compiler's messages among it) and stored objects fetched by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zio/URIManager.h"
#include "zrender/ShaderProfile.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Ptr.h"

namespace ProfileTest {

class CompileTest {
public:
    CompileTest()
    {
        EXPECT_EQ(database.create(ZStore::CMemoryDatabase::kCLSID), ZUtils::kSuccess);
        if (database) {
            EXPECT_EQ(database->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
            EXPECT_EQ(database->open(), ZUtils::kSuccess);
        }
    }

    void write(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        ZTest::writeText(folder / name, text);
    }
    ZUtils::Ptr<ZIO::MediaObject> media(const std::string& name)
    {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> object;
        EXPECT_EQ(uris->resolve((folder / name).c_str(), object.put()), ZUtils::kSuccess);
        return object;
    }
    // Compiles the text as "main.profile" with a new compiler.
    ZUtils::Result compile(const std::string& text, uint32_t flags = ZRender::kImportPrograms)
    {
        write("main.profile", text);
        return compileFile("main.profile", flags);
    }
    ZUtils::Result compileFile(const std::string& name, uint32_t flags = ZRender::kImportPrograms)
    {
        ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
        EXPECT_TRUE(compiler);
        profile = nullptr;
        return compiler ? compiler->compile(media(name).get(), database.get(), profile.put(), flags) : ZUtils::kFailure;
    }
    // The compiler's messages ("shaderProfile" errors), one a line.
    std::string messages() const
    {
        std::string text;
        for (const auto& message : log.messages)
            if (message.category == "shaderProfile" && message.level == 1)
                text += message.text;
        return text;
    }
    // The URI the compiler names "main.profile" by.
    std::string uriOf(const std::string& name) { return media(name)->uri(); }

    template <class I>
    ZUtils::Ptr<I> object(const char* name)
    {
        return ZStore::findNamedObject<I>(name);
    }

    ZTest::TempFolder folder;
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
};

} // namespace ProfileTest
