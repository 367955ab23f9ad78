// The HLSL 4 and Direct3D 9 style HLSL programs: stages checked by number, preparation
// on a device that makes Direct3D 10 programs (code compiled on demand through the HLSL
// compiler service and handed over by stage, textures and samplers bound by name), the
// value of the macro "HLSL" by profile, and the older stored versions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../tests/RenderTestSupport.h"
#include "zdraw/DX10Program.h"
#include "zdrawnull/ForwardingRenderer.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zrender/ShaderPrograms.h"
#include "zstore/Clip.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace ShaderTest {
namespace {

using namespace ZDraw;
using ZUtils::Ptr;

// A Direct3D 10 program that records what it is handed, as lines of text.
class RecordingDX10Program final : public ZUtils::Implement<DX10Program> {
public:
    ZUtils::Result getRenderer(Renderer**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    // Only the variable's name is recorded. The symbol it is bound to is ignored, so the tests
    // cannot tell which entry was passed.
    ZUtils::Result setSamplerEntry(const char* name, uint32_t) override
    {
        calls.push_back(std::string("sampler ") + name);
        return ZUtils::kSuccess;
    }
    ZUtils::Result logDisassembly() override { return ZUtils::kSuccess; }
    // Null code is refused and leaves no record. Anything above 20 bytes counts as compiled, so
    // stage 1 with a 20-byte object is recorded as "code 1 empty" and with 21 bytes as "code 1
    // compiled".
    ZUtils::Result setSourceClip(uint32_t stage, ZIO::MediaObject* code) override
    {
        if (!code)
            return ZUtils::kFileNotFound;
        calls.push_back("code " + std::to_string(stage) + (code->size() > 20 ? " compiled" : " empty"));
        return ZUtils::kSuccess;
    }
    // This call and the two compile calls below refuse, so code can reach the program only as a
    // media object through setSourceClip.
    ZUtils::Result setCompiledProgram(uint32_t, const void*, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result compileClip(uint32_t, ZIO::MediaObject*, const char*, uint32_t, const DX10Macro*) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result compileString(uint32_t, const char*, const char*, uint32_t, const DX10Macro*) override
    {
        return ZUtils::kNotImplemented;
    }
    // Records the name and index, as in "texture glow[1]"; the last two values are dropped.
    ZUtils::Result setGroupValues(const char* name, uint32_t index, uint32_t, uint32_t) override
    {
        calls.push_back(std::string("texture ") + name + "[" + std::to_string(index) + "]");
        return ZUtils::kSuccess;
    }
    std::vector<std::string> calls;
};

// Makes Direct3D 10 programs; everything else is the null device's.
class DX10Device final : public ForwardingRenderer<Renderer> {
public:
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override
    {
        // Requests for another interface go on to the wrapped device unchanged.
        if (id != DX10Program::kIID)
            return mInner->createShader(id, shader);
        auto program = ZUtils::make<RecordingDX10Program>();
        // The list keeps a reference of its own while detach passes the other one to the caller,
        // so a test can read the calls even after the caller has released the program.
        programs.push_back(program);
        *shader = static_cast<DX10Program*>(program.detach());
        return ZUtils::kSuccess;
    }
    std::vector<Ptr<RecordingDX10Program>> programs;
};

// Uses the macro HLSL as a value, so the source compiles only if the program defines it; kPixel
// does the same.
const char* const kVertex =
    "float4 main(float3 position : POSITION) : SV_Position { return float4(position, HLSL); }\n";
const char* const kPixel = "float4 main() : SV_Target { return HLSL; }\n";

class HLSLProgramTest : public ::testing::Test {
protected:
    // A new device for each test, so indices into `programs` start at 0.
    void SetUp() override { device = ZUtils::make<DX10Device>(); }

    // Writes the text to a file and resolves it to a media object. Reusing a name replaces the
    // file's contents, as the profile test does for each of its cases.
    Ptr<ZIO::MediaObject> text(const char* name, const std::string& contents)
    {
        const std::string path = folder / name;
        ZTest::writeText(path, contents);
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> media;
        EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        return media;
    }

    ZUtils::CSymbolManager symbols;
    Ptr<DX10Device> device;
    ZTest::TempFolder folder;
};

TEST_F(HLSLProgramTest, AnHLSL4ProgramCompilesOnDemandAndFillsTheDirect3D10Program)
{
    ZRender::CHLSL4ShaderProgram program;
    ASSERT_TRUE(program);
    program->setSource(ZRender::kVertexStage, text("v.hlsl", kVertex).get());
    program->setSource(ZRender::kPixelStage, text("p.hlsl", kPixel).get());
    // The sampler and the texture are bound to the same symbol under different shader names, so
    // the record below tells them apart by name.
    program->addSampler("glowSampler", symbols->intern("glowMap"));
    program->addTexture("glow", 1, symbols->intern("glowMap"));
    // Support is tested by making a program, which becomes programs[0]; the one that prepare fills
    // is programs[1].
    EXPECT_TRUE(program->isSupported(device.get()));
    ZTest::LogRecorder log;
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Compiling HLSL4 shader program"), 1u);
    ASSERT_EQ(device->programs.size(), 2u) << "one for the support test, one prepared";
    // The order matters too: code by rising stage number, then samplers, then textures.
    EXPECT_EQ(device->programs[1]->calls, (std::vector<std::string>{"code 0 compiled", "code 1 compiled",
                                                                    "sampler glowSampler", "texture glow[1]"}));
    Ptr<ZIO::MediaObject> code;
    ASSERT_EQ(program->getCompiled(ZRender::kPixelStage, code.put()), ZUtils::kSuccess);
    Ptr<ZStore::Clip> clip;
    EXPECT_EQ(clip.query(code.get()), ZUtils::kSuccess) << "compiled code is kept in a clip";

    // Stage 3 is the compute stage that GLSL programs accept; here it is refused. The source is
    // null as well, but the message is about the stage.
    EXPECT_EQ(program->setSource(3, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Unrecognised shader type 3"), 1u);

    // A geometry stage alone is no program.
    ZRender::CHLSL4ShaderProgram geometryOnly;
    geometryOnly->setSource(ZRender::kGeometryStage, text("g.hlsl", kPixel).get());
    EXPECT_EQ(geometryOnly->prepare(device.get()), ZUtils::kFalse);
    // The count is unchanged, so the lone geometry stage was turned down before a device program
    // was made.
    EXPECT_EQ(device->programs.size(), 2u);

    Ptr<ZDraw::Renderer> null;
    ASSERT_EQ(ZDraw::createNullRenderer(null.put()), ZUtils::kSuccess);
    // The plain null device lacks DX10Device's override, so it has no Direct3D 10 program to
    // offer.
    EXPECT_FALSE(program->isSupported(null.get()));
    null->shutdown();
}

TEST_F(HLSLProgramTest, TheDirect3D9StyleProgramCompilesEachStageWithItsProfilesShaderModel)
{
    ZRender::CHLSLShaderProgram program;
    ASSERT_TRUE(program);
    EXPECT_STREQ(program->getProfile(ZRender::kVertexStage), "vs_2_0");
    EXPECT_STREQ(program->getProfile(ZRender::kPixelStage), "ps_2_0");
    ZTest::LogRecorder log;
    // A bad stage gives an empty string rather than null, so the result can still be compared as
    // text.
    EXPECT_STREQ(program->getProfile(2), "");
    EXPECT_EQ(log.count("Unrecognised shader type 2"), 1u);
    EXPECT_FALSE(program->isSupported(device.get())) << "no device makes its program";
    EXPECT_EQ(program->prepare(device.get()), ZUtils::kFalse);

    // Each stage fails to compile unless it sees the expected value.
    auto expecting = [&](const char* name, const char* source, int value) {
        return text(name, "#if HLSL != " + std::to_string(value) + "\n#error wrong shader model\n#endif\n" + source);
    };
    // In the last case the vertex stage gets 1 although it had 3 in the case before, so the value
    // does not carry over from one compile to the next.
    struct Case {
        const char* vertexProfile;
        const char* pixelProfile;
        int vertexValue;
        int pixelValue;
    } cases[] = {
        {"vs_3_0", "ps_2_0", 3, 2},
        {"vs_3_0", "ps_4_0", 3, 3}, // a pixel profile of another family keeps the vertex stage's value
        {"vs_4_0", "ps_3_0", 1, 3},
    };
    for (const Case& c : cases) {
        program->setProfile(ZRender::kVertexStage, c.vertexProfile);
        program->setProfile(ZRender::kPixelStage, c.pixelProfile);
        program->setSource(ZRender::kVertexStage, expecting("v.hlsl", kVertex, c.vertexValue).get());
        program->setSource(ZRender::kPixelStage, expecting("p.hlsl", kPixel, c.pixelValue).get());
        // Calls compile directly, because prepare returns kFalse on this device and would prove
        // nothing about the macro.
        EXPECT_EQ(program->compile(2), ZUtils::kSuccess) << c.vertexProfile << " " << c.pixelProfile;
    }
}

TEST_F(HLSLProgramTest, OlderStoredVersionsAreRead)
{
    // Stored objects: the programs code their media objects in full.
    ZStore::CClip source;
    // Both clips stay empty: the test asks only whether a media object comes back, not what it
    // contains.
    ZStore::CClip compiled;

    ZRender::CHLSL4ShaderProgram four;
    four->setSource(ZRender::kVertexStage, source.get());
    // This stage has an entry point but no source, so the two settings must be stored
    // independently.
    four->setEntryPoint(ZRender::kGeometryStage, "expand");
    four->addTexture("glow", 0, 7);
    ZRender::CHLSLShaderProgram nine;
    nine->setCompiled(ZRender::kVertexStage, compiled.get());
    nine->setSource(ZRender::kPixelStage, source.get());
    nine->setProfile(ZRender::kPixelStage, "ps_3_0");
    // The copies are made anew for each version, so a value read from version 1 cannot pass for
    // one read from version 2.
    for (uint32_t version : {1u, 2u}) {
        ZRender::CHLSL4ShaderProgram fourCopy;
        ZRender::CHLSLShaderProgram nineCopy;
        // Both programs are handled as Unknown pointers, so one loop can store and reload the two
        // classes.
        for (auto [from, to] : {std::pair<ZUtils::Unknown*, ZUtils::Unknown*>{four.get(), fourCopy.get()},
                                {nine.get(), nineCopy.get()}}) {
            ASSERT_EQ(ZIOTest::persistInto(from, to, version), ZUtils::kSuccess) << version;
        }
        Ptr<ZIO::MediaObject> got;
        ASSERT_EQ(fourCopy->getSource(ZRender::kVertexStage, got.put()), ZUtils::kSuccess);
        EXPECT_TRUE(got) << "version " << version;
        EXPECT_STREQ(fourCopy->getEntryPoint(ZRender::kGeometryStage), "expand");
        ASSERT_EQ(nineCopy->getCompiled(ZRender::kVertexStage, got.put()), ZUtils::kSuccess);
        EXPECT_TRUE(got) << "precompiled media become compiled code, version " << version;
        // A stage without a source is no error: the call succeeds and overwrites `got` with null,
        // although it held the compiled code a moment ago.
        ASSERT_EQ(nineCopy->getSource(ZRender::kVertexStage, got.put()), ZUtils::kSuccess);
        EXPECT_FALSE(got);
        ASSERT_EQ(nineCopy->getSource(ZRender::kPixelStage, got.put()), ZUtils::kSuccess);
        EXPECT_TRUE(got);
        EXPECT_STREQ(nineCopy->getProfile(ZRender::kPixelStage), "ps_3_0");
    }
    // Also sends the program through the binary and the XML codec, without naming a version.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::HLSLShaderProgram> copy = ZIOTest::roundTripAs<ZRender::HLSLShaderProgram>(nine.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_STREQ(copy->getProfile(ZRender::kPixelStage), "ps_3_0");
    }
    // 0 and 3 lie just outside the versions 1 and 2 read above, so both ends of the range are
    // tested.
    ZIOTest::expectVersionsRefused(four.get(), {0u, 3u});
}

} // namespace
} // namespace ShaderTest
