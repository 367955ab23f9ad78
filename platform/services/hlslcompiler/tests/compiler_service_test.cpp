// The HLSL compiler service made by class id: a stage compiled with the caller's macros
// into the stream as the Direct3D 11 stand-in's code, and compile errors, unknown
// profiles and missing sources failing with the compiler's messages logged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "zhlslcompiler/ShaderCompiler.h"
#include "zio/Media.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Each test writes its HLSL with source(), which returns the file as a media object, and passes
// that to compile(), which returns the service's result and collects the emitted bytes. The files
// live in a temporary folder owned by the fixture.
class ShaderCompilerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the compiler
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(compiler); }

    // The name may hold subfolders, as in "profile/main.hlsl"; the test that uses them creates the
    // folders first.
    Ptr<ZIO::MediaObject> source(const char* name, const char* text)
    {
        const std::string path = folder / name;
        ZTest::writeFile(path, std::vector<unsigned char>(text, text + std::strlen(text)));
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> media;
        EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        return media;
    }
    // Compiles into a new memory stream; its bytes go to `code`.
    ZUtils::Result compile(ZIO::MediaObject* from, const char* profile, std::vector<uint8_t>& code,
                           uint32_t macroCount = 0, const ZRender::CompilerMacro* macros = nullptr)
    {
        ZIO::CDataStream buffer;
        Ptr<ZIO::WriteStream> out;
        Ptr<ZIO::ReadStream> in;
        // Both streams are interfaces of the same buffer, so what the compiler writes through one
        // is read back through the other.
        EXPECT_EQ(out.query(buffer.get()), ZUtils::kSuccess);
        EXPECT_EQ(in.query(buffer.get()), ZUtils::kSuccess);
        const ZUtils::Result result =
            compiler->compile(from, profile, "main", macroCount, macros, ZRender::kCompileOptimize, out.get());
        buffer->close();
        uint8_t piece[256];
        uint32_t count = 0;
        // Runs after a failed compile too, so an empty result shows that nothing was written, not
        // that nobody looked.
        while (ZUtils::succeeded(in->read(piece, sizeof piece, &count, true)) && count > 0)
            code.insert(code.end(), piece, piece + count);
        return result;
    }

    ZRender::CShaderCompiler compiler;
    ZTest::TempFolder folder;
};

TEST_F(ShaderCompilerTest, CompilesAStageWithTheCallersMacrosIntoTheStream)
{
    auto pixel = source("tint.hlsl", "float4 main() : SV_Target { return TINT * HLSL; }\n");
    // The source uses both names without defining them, so it compiles only if both entries reach
    // the compiler.
    const ZRender::CompilerMacro macros[] = {{"TINT", "float4(1, 0.5, 0, 1)"}, {"HLSL", "5"}};
    std::vector<uint8_t> code;
    ASSERT_EQ(compile(pixel.get(), "ps_5_0", code, 2, macros), ZUtils::kSuccess);
    // Fatal, because the copy below reads four bytes and must not run on an empty vector.
    ASSERT_GE(code.size(), 20u);
    uint32_t magic = 0;
    std::memcpy(&magic, code.data(), sizeof magic);
    EXPECT_EQ(magic, 0x07230203u) << "the stand-in's code";
}

TEST_F(ShaderCompilerTest, FailuresLogTheCompilersMessages)
{
    auto pixel = source("tint.hlsl", "float4 main() : SV_Target { return TINT; }\n");
    struct Case {
        ZIO::MediaObject* source;
        const char* profile;
        const char* logged;
    } cases[] = {
        {pixel.get(), "ps_5_0", "TINT"},            // the macro is missing
        {pixel.get(), "xs_5_0", "invalid profile"}, // no such profile
        {nullptr, "ps_5_0", nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the count of exactly one covers a single compile.
        ZTest::LogRecorder log;
        std::vector<uint8_t> code;
        EXPECT_TRUE(ZUtils::failed(compile(c.source, c.profile, code))) << c.profile;
        EXPECT_TRUE(code.empty());
        if (c.logged) {
            EXPECT_EQ(log.count("Error compiling"), 1u) << c.profile;
            EXPECT_GE(log.count(c.logged), 1u) << c.profile;
        }
    }
}

// Includes are read relative to the file that names them, from the source's folder
// and below; a name leading anywhere else fails the compile.
TEST_F(ShaderCompilerTest, IncludesAreReadFromTheSourcesFolderOnly)
{
    // The outside file is valid and defines TINT, so reading it by mistake would make the compile
    // succeed and the test fail.
    const char* outsideText = "#define TINT float4(1, 1, 1, 1)\n";
    ZTest::writeFile(folder / "outside.hlsl",
                     std::vector<unsigned char>(outsideText, outsideText + std::strlen(outsideText)));
    std::filesystem::create_directories(std::filesystem::path(folder / "profile/common"));
    auto constants = source("profile/constants.hlsl", "#define TINT float4(1, 0.5, 0, 1)\n");
    // This name climbs out of common but stays within profile. It resolves only if nested names
    // start from the including file's folder, not from the main source's.
    auto nested = source("profile/common/tint.hlsl", "#include \"../constants.hlsl\"\n");
    ASSERT_TRUE(constants && nested);
    struct Case {
        const char* include;
        bool compiles;
    } cases[] = {
        {"common/tint.hlsl", true}, {"common\\tint.hlsl", true},          {"./constants.hlsl", true},
        {"../outside.hlsl", false}, {"common/../../outside.hlsl", false}, {"missing.hlsl", false},
    };
    // The text is the same but for the include, so the expected result depends on that name alone.
    // "missing.hlsl" is the case that stays inside the folder and fails because there is no such
    // file.
    for (const Case& c : cases) {
        const std::string text =
            std::string("#include \"") + c.include + "\"\nfloat4 main() : SV_Target { return TINT; }\n";
        auto pixel = source("profile/main.hlsl", text.c_str());
        ZTest::LogRecorder log;
        std::vector<uint8_t> code;
        EXPECT_EQ(ZUtils::succeeded(compile(pixel.get(), "ps_5_0", code)), c.compiles) << c.include;
        EXPECT_EQ(code.empty(), !c.compiles) << c.include;
    }
    // An absolute name or another scheme is refused even inside the folder.
    const std::string inside = folder / "profile/constants.hlsl";
    // Both names point at a file that a relative name may include, so the spelling is what gets
    // refused: the first starts with a slash, the second holds a colon. The log check tells this
    // refusal from a file that failed to open.
    for (const std::string& name : {inside, "file://" + inside}) {
        const std::string text = "#include \"" + name + "\"\nfloat4 main() : SV_Target { return TINT; }\n";
        auto pixel = source("profile/main.hlsl", text.c_str());
        ZTest::LogRecorder log;
        std::vector<uint8_t> code;
        EXPECT_TRUE(ZUtils::failed(compile(pixel.get(), "ps_5_0", code))) << name;
        EXPECT_GE(log.count("is not inside the folder of"), 1u) << name;
    }
}

// A source or an include past 16 MiB is refused rather than read.
TEST_F(ShaderCompilerTest, SourcesAndIncludesPastTheSizeLimitAreRefused)
{
    const std::string body = "float4 main() : SV_Target { return float4(1, 1, 1, 1); }\n";
    // Padding and body together make 16777217 bytes, one more than the limit, which itself is
    // still accepted. The padding is blanks before a valid body, so size is the reason to fail.
    const std::string padding((16u << 20) + 1 - body.size(), ' ');
    auto large = source("large.hlsl", (padding + body).c_str());
    // This source is small; the limit is met when its include is opened, which exercises the
    // handler's check instead of the one on the main source.
    auto included = source("includes.hlsl", ("#include \"large.hlsl\"\n" + body).c_str());
    for (ZIO::MediaObject* from : {large.get(), included.get()}) {
        ZTest::LogRecorder log;
        std::vector<uint8_t> code;
        EXPECT_TRUE(ZUtils::failed(compile(from, "ps_5_0", code))) << from->path();
        EXPECT_TRUE(code.empty()) << from->path();
    }
}

} // namespace
