// The compile step: includes resolved through the URI manager relative to the file
// that includes them, and compile errors logged verbatim with the macros.
#include <filesystem>
#include <string>
#include <vector>

#include "DX11ShaderCompile.h"
#include "DX11TestSupport.h"
#include "zio/URIManager.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// Follows two levels of include. The first is written with a back slash, and the second has to be
// looked up from lib, the folder of the file that names it.
TEST(DX11Compile, NestedIncludesWithBackSlashesResolveRelativeToTheIncludingFile)
{
    ZTest::TempFolder folder;
    std::filesystem::create_directories(folder / "lib");
    ZTest::writeText(folder / "main.hlsl",
                     "#include \"lib\\colour.hlsli\"\nfloat4 main() : SV_Target { return COLOUR; }\n");
    // Found next to colour.hlsli, not next to main.hlsl.
    ZTest::writeText(folder / "lib/inner.hlsli", "#define INNER float4(0, 1, 0, 1)\n");
    // A decoy: if the lookup started from the folder of main.hlsl, this #error would fail the
    // compile.
    ZTest::writeText(folder / "inner.hlsli", "#error wrong inner\n");
    // COLOUR expands to INNER, so main compiles only when both included files were read.
    ZTest::writeText(folder / "lib/colour.hlsli", "#include \"inner.hlsli\"\n#define COLOUR INNER\n");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve((folder / "main.hlsl").c_str(), object.put()), ZUtils::kSuccess);
    std::vector<char> source;
    ASSERT_EQ(readMediaObject(object.get(), source), ZUtils::kSuccess);
    std::vector<uint8_t> code;
    // Made after the set-up, so what it holds comes from the compile.
    ZTest::LogRecorder log;
    EXPECT_EQ(compileShaderSource(1, object.get(), source.data(), source.size(), "main", 0, nullptr, code),
              ZUtils::kSuccess);
    EXPECT_FALSE(code.empty());
    // Success is not enough: each logged message fails the test and shows its text.
    for (const auto& message : log.messages) {
        ADD_FAILURE() << message.text;
    }

    // Without a source object there is no include handler.
    EXPECT_EQ(compileShaderSource(1, nullptr, source.data(), source.size(), "main", 0, nullptr, code),
              ZUtils::kFailure);
}

TEST(DX11Compile, AMissingIncludeNamesTheResolvedUri)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "main.hlsl", "#include \"absent.hlsli\"\nfloat4 main() : SV_Target { return 0; }\n");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve((folder / "main.hlsl").c_str(), object.put()), ZUtils::kSuccess);
    std::vector<char> source;
    ASSERT_EQ(readMediaObject(object.get(), source), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    std::vector<uint8_t> code;
    EXPECT_EQ(compileShaderSource(1, object.get(), source.data(), source.size(), "main", 0, nullptr, code),
              ZUtils::kFailure);
    // Stops the test here when nothing was logged, since messages[0] would otherwise read past the
    // end.
    ASSERT_FALSE(log.messages.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The folder in the URI differs from run to run, so the start and the tail of the
    // message are checked apart.
    EXPECT_EQ(log.messages[0].text.rfind("Failed to include absent.hlsli via ", 0), 0u) << log.messages[0].text;
    EXPECT_NE(log.messages[0].text.find("absent.hlsli. Is the clip statement in the shader profile?"),
              std::string::npos);
}

TEST(DX11Compile, ErrorsAreLoggedVerbatimWithTheMacros)
{
    // The compiler's text quotes the source, per-cent sign included.
    const std::string source = "float4 main() : SV_Target { return 5 % UNDEFINED_NAME; }\n";
    // The second value holds a per-cent sign as well, so text passed on as a format string would
    // not come out unchanged.
    const ShaderMacro macros[] = {{"LIGHTS", "4"}, {"MODE", "100%"}};
    ZTest::LogRecorder log;
    std::vector<uint8_t> code;
    // The source has no include, so no media object is needed.
    EXPECT_EQ(compileShaderSource(1, nullptr, source.data(), source.size(), "main", 2, macros, code), ZUtils::kFailure);
    std::vector<std::string> texts;
    for (const auto& message : log.messages) {
        texts.push_back(message.text);
    }
    // Two heading lines, the compiler's text, the macro heading and one line per macro, in the
    // order given. The count comes first because the checks below index up to 5.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_NE(texts[0].find("in setSourceProgram"), std::string::npos);
    EXPECT_EQ(texts[1], "Error compiling :");
    EXPECT_NE(texts[2].find("UNDEFINED_NAME"), std::string::npos);
    EXPECT_EQ(texts[3], "Macros: ");
    EXPECT_EQ(texts[4], "LIGHTS = 4");
    EXPECT_EQ(texts[5], "MODE = 100%");

    // A compute stage has no source profile.
    const std::string compute = "[numthreads(1, 1, 1)] void main() {}\n";
    // The source is a valid compute shader, so the failure comes from the stage and not from the
    // text.
    EXPECT_EQ(compileShaderSource(3, nullptr, compute.data(), compute.size(), "main", 0, nullptr, code),
              ZUtils::kFailure);
}

} // namespace
} // namespace DX11Test
