// HLSL programs of shader model 4.0: made by the device, compiled from files with
// includes resolved relative to the including file, compile errors told with the file
// and line the compiler names, and compiled code set directly.
#include <filesystem>
#include <string>
#include <vector>

#include "DX10ProgramImpl.h"
#include "DX10TestSupport.h"
#include "zio/URIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace DX10Test {

namespace {

// Turns a path into the media object that the compiler reads from. The object has to outlive the
// manager, which is gone when this returns.
ZUtils::Ptr<ZIO::MediaObject> mediaOf(const std::filesystem::path& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    EXPECT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess);
    return object;
}

// The stage's Direct3D shader, or null without the group or the stage.
ID3D10DeviceChild* shaderOf(const ZDraw::DX10ShaderGroup* group, uint32_t stage)
{
    // Both steps can be null, since a group may lack the stage, so the tests can ask for any stage
    // without checking first.
    const ZDraw::DX10ShaderStage* made = group != nullptr ? group->stage(stage) : nullptr;
    return made != nullptr ? made->shader() : nullptr;
}

class ProgramTest : public DX10SmallDeviceTest {
protected:
    void SetUp() override
    {
        DX10SmallDeviceTest::SetUp();
        void* made = nullptr;
        ASSERT_EQ(device->createShader(ZDraw::DX10Program::kIID, &made), ZUtils::kSuccess);
        // The void pointer has to go back to the interface type it was made from before the
        // downcast, because a direct cast to the implementation would skip any base offset. attach
        // takes over the reference that createShader returned, so no extra one is left behind.
        program.attach(static_cast<ZDraw::DX10ProgramImpl*>(static_cast<ZDraw::DX10Program*>(made)));
    }

    ZUtils::Ptr<ZDraw::DX10ProgramImpl> program;
    ZTest::TempFolder folder;
};

TEST_F(ProgramTest, TheDeviceMakesProgramsByTheProgramInterfaceOnly)
{
    // The one object is the program from SetUp.
    EXPECT_EQ(device->shaderObjectCount(), 1u);
    ZUtils::Ptr<ZDraw::Program> asProgram;
    EXPECT_EQ(asProgram.query(static_cast<ZDraw::DX10Program*>(program.get())), ZUtils::kSuccess);
    void* other = nullptr;
    // An id that isn't the program interface is refused, and the output stays null.
    EXPECT_EQ(device->createShader(ZDraw::kDX10RendererClass, &other), ZUtils::kFailure);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(program->reservedProgramOperation(0, 0, 0), ZUtils::kNotImplemented);
    // The query added a second reference, so both pointers have to go before the device's count
    // can fall to 0.
    asProgram = nullptr;
    program = nullptr;
    EXPECT_EQ(device->shaderObjectCount(), 0u);
}

TEST_F(ProgramTest, StagesCompileFromFilesWithNestedIncludes)
{
    std::filesystem::create_directories(folder / "lib");
    ZTest::writeText(folder / "main.hlsl", "#include \"lib/colour.hlsli\"\n"
                                           "float4 vsMain(float4 p : POSITION) : SV_Position { return p; }\n"
                                           "float4 psMain() : SV_Target { return COLOUR; }\n");
    // Found next to colour.hlsli, not next to main.hlsl.
    ZTest::writeText(folder / "lib/inner.hlsli", "#define INNER float4(0, 1, 0, 1)\n");
    // A trap: were the nested include looked up next to main.hlsl, this file would stop the
    // compilation.
    ZTest::writeText(folder / "inner.hlsli", "#error wrong inner\n");
    ZTest::writeText(folder / "lib/colour.hlsli", "#include \"inner.hlsli\"\n#define COLOUR INNER\n");
    ZUtils::Ptr<ZIO::MediaObject> source = mediaOf(folder / "main.hlsl");
    ZTest::LogRecorder log;
    ASSERT_EQ(program->compileClip(ZDraw::kVertexStage, source.get(), "vsMain", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->compileClip(ZDraw::kPixelStage, source.get(), "psMain", 0, nullptr), ZUtils::kSuccess);
    // Both compilations must pass without a word, so any logged message counts as a failure and is
    // shown.
    for (const auto& message : log.messages) {
        ADD_FAILURE() << message.text;
    }
    ZDraw::DX10ShaderGroup* group = program->group(0);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(shaderOf(group, ZDraw::kVertexStage), nullptr);
    EXPECT_NE(shaderOf(group, ZDraw::kPixelStage), nullptr);
    EXPECT_EQ(shaderOf(group, ZDraw::kGeometryStage), nullptr);

    // The kept code makes the stage again, also as compiled code of its own.
    const std::vector<uint8_t> code = group->stage(ZDraw::kPixelStage)->code();
    // Drops the Direct3D shaders but keeps the groups, so the group pointer taken above stays
    // usable.
    program->releaseDeviceObjects();
    EXPECT_EQ(shaderOf(group, ZDraw::kPixelStage), nullptr);
    ASSERT_EQ(program->setCompiledProgram(ZDraw::kPixelStage, code.data(), static_cast<uint32_t>(code.size())),
              ZUtils::kSuccess);
    EXPECT_NE(shaderOf(group, ZDraw::kPixelStage), nullptr);
    // Code of one stage makes no shader in another; the failure is logged.
    log.messages.clear();
    // Pixel code is stored for the vertex stage and the call succeeds, although no shader comes of
    // it. Callers can't rely on the result alone; the log and the null shader tell of the failure.
    EXPECT_EQ(program->setCompiledProgram(ZDraw::kVertexStage, code.data(), static_cast<uint32_t>(code.size())),
              ZUtils::kSuccess);
    EXPECT_EQ(shaderOf(group, ZDraw::kVertexStage), nullptr);
    EXPECT_NE(log.matching("setCompiledShader"), "") << "the failed creation is reported";
    // Stage 3 isn't one that takes compiled code, so here the call itself fails.
    EXPECT_EQ(program->setCompiledProgram(3, code.data(), static_cast<uint32_t>(code.size())), ZUtils::kFailure);
}

TEST_F(ProgramTest, ASyntaxErrorIsToldWithTheFileAndLineOfTheInclude)
{
    ZTest::writeText(folder / "main.hlsl",
                     "#include \"broken.hlsli\"\nfloat4 psMain() : SV_Target { return tint(); }\n");
    ZTest::writeText(folder / "broken.hlsli", "// tint\n\nfloat4 tint() { return float4(1, 1, 1, 1) }\n");
    ZUtils::Ptr<ZIO::MediaObject> source = mediaOf(folder / "main.hlsl");
    const ZDraw::DX10Macro macros[] = {{"LIGHTS", "2"}};
    ZTest::LogRecorder log;
    EXPECT_EQ(program->compileClip(ZDraw::kPixelStage, source.get(), "psMain", 1, macros), ZUtils::kFailure);
    std::vector<std::string> texts;
    for (const auto& message : log.messages) {
        texts.push_back(message.text);
    }
    // Five messages in a fixed order: where it failed, the source, the compiler's own text, the
    // title of the macros and one line for the single macro. The count is asserted first because
    // the checks below index into the list.
    ASSERT_EQ(texts.size(), 5u) << log.matching("");
    EXPECT_NE(texts[0].find("in setSourceProgram"), std::string::npos);
    EXPECT_EQ(texts[1], std::string("Error compiling ") + source->path() + ":");
    EXPECT_NE(texts[2].find("broken.hlsli:3:"), std::string::npos) << texts[2];
    EXPECT_EQ(texts[3], "Macros: ");
    EXPECT_EQ(texts[4], "LIGHTS = 2");
    // The group exists after a failed compilation, but its pixel stage has no shader.
    EXPECT_EQ(shaderOf(program->group(0), ZDraw::kPixelStage), nullptr);
}

TEST_F(ProgramTest, RefusedSourcesAndStages)
{
    ZTest::LogRecorder log;
    const char* pixel = "float4 main() : SV_Target { return 1; }\n";
    // This source is valid on its own, so the refusals below come from the stage and the include,
    // not from the text.
    EXPECT_EQ(program->compileString(ZDraw::kPixelStage, pixel, "main", 0, nullptr), ZUtils::kSuccess);
    // Stage 3 has the empty profile, which the compiler refuses.
    EXPECT_EQ(program->compileString(3, pixel, "main", 0, nullptr), ZUtils::kFailure);
    // Without a source object there is no include handler.
    EXPECT_EQ(program->compileString(ZDraw::kPixelStage, "#include \"a.hlsli\"\n", "main", 0, nullptr),
              ZUtils::kFailure);
    // Both calls that take a source object answer a null one with the same code.
    EXPECT_EQ(program->compileClip(ZDraw::kPixelStage, nullptr, "main", 0, nullptr), ZUtils::resultCode(0x80040001));
    EXPECT_EQ(program->setSourceClip(ZDraw::kPixelStage, nullptr), ZUtils::resultCode(0x80040001));
}

TEST_F(ProgramTest, TheDisassemblyIsLoggedOneLineAMessageUnderItsStage)
{
    const char* vertex = "float4 main(float4 p : POSITION) : SV_Position { return p; }\n";
    const char* pixel = "float4 main() : SV_Target { return 1; }\n";
    // The pixel stage is compiled first on purpose: the log must list the vertex program first, so
    // its order follows the stages and not the compilations.
    ASSERT_EQ(program->compileString(ZDraw::kPixelStage, pixel, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->compileString(ZDraw::kVertexStage, vertex, "main", 0, nullptr), ZUtils::kSuccess);

    ZTest::LogRecorder log;
    ASSERT_EQ(program->logDisassembly(), ZUtils::kSuccess);
    std::vector<std::string> titles;
    for (const auto& message : log.messages) {
        EXPECT_EQ(message.text.find('\n'), std::string::npos) << message.text;
        if (message.text.ends_with(" program:")) {
            titles.push_back(message.text);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Vertex program:", "Pixel program:"}));
    // Two of the messages are titles, so more than four means that lines of code were logged as
    // well.
    EXPECT_GT(log.messages.size(), 4u);
}

TEST_F(ProgramTest, AProgramOutlivingItsDeviceDoesNoDeviceWork)
{
    const char* pixel = "float4 main() : SV_Target { return 1; }\n";
    device->shutdown();
    // Compiling needs no device, so it still succeeds after the shutdown; what is missing is the
    // shader object, which only a device can make.
    EXPECT_EQ(program->compileString(ZDraw::kPixelStage, pixel, "main", 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(shaderOf(program->group(0), ZDraw::kPixelStage), nullptr);
    // Unlike compiling, the disassembly fails once the device is gone.
    EXPECT_EQ(program->logDisassembly(), ZUtils::kFailure);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    EXPECT_EQ(program->getRenderer(renderer.put()), ZUtils::kFailure);
}

} // namespace

} // namespace DX10Test
