// Shader programs on the null device, which makes no device programs: macros and
// sampler bindings, the GLSL program's stage sources and their checks, the Cg
// program's stored description, support and preparation, and the stored forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/Media.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/StoredVersions.h"
#include "zrender/ShaderPrograms.h"
#include "zrendertest/NullRendererTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// Each test gets the null device, an empty GLSL program, an empty Cg program and a temporary
// folder. text turns a string into a source the programs accept. As the device makes no programs,
// the tests look at what a program records, reports and stores, not at anything drawn.
struct ShaderProgramTest : ZRenderTest::NullRendererTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullRendererTest::SetUp());
        ASSERT_TRUE(glsl && cg);
    }

    // Writes the contents to a file in the test's folder and resolves its path, so a program
    // receives a real media object. Names must differ within a test, or a later call would write
    // over an earlier file. If resolving fails, the test is marked failed and the result may be
    // null.
    Ptr<ZIO::MediaObject> text(const char* name, const char* contents)
    {
        const std::string path = folder / name;
        ZTest::writeFile(path, std::vector<unsigned char>(contents, contents + std::strlen(contents)));
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> media;
        EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        return media;
    }

    ZUtils::CSymbolManager symbols;
    ZRender::CGLSLShaderProgram glsl;
    ZRender::CCgShaderProgram cg;
    ZTest::TempFolder folder;
};

TEST_F(ShaderProgramTest, MacrosKeepTheirOrderAndAnIndexPastThemIsLogged)
{
    ASSERT_EQ(glsl->addMacro({"SAMPLES", "4"}), ZUtils::kSuccess);
    // A repeated name is kept as a second entry and does not replace the first. The count becomes
    // 2, and index 1 gives "8".
    glsl->addMacro({"SAMPLES", "8"});
    EXPECT_EQ(glsl->getMacroCount(), 2u);
    ZRender::ShaderMacro macro;
    ASSERT_EQ(glsl->getMacro(1, macro), ZUtils::kSuccess);
    EXPECT_STREQ(macro.value, "8");
    ZTest::LogRecorder log;
    ZRender::ShaderMacro untouched;
    // With two macros the valid indexes are 0 and 1. A refused call leaves the caller's struct as
    // it was, so the name is still null.
    EXPECT_EQ(glsl->getMacro(2, untouched), ZUtils::kInvalidData);
    EXPECT_EQ(untouched.name, nullptr);
    EXPECT_EQ(log.count("Index out of range"), 1u);
    glsl->clearMacros();
    EXPECT_EQ(glsl->getMacroCount(), 0u);
    EXPECT_EQ(glsl->reservedOperation(0, 0, 0), ZUtils::kNotImplemented);
    EXPECT_EQ(glsl->compile(0), ZUtils::kNotImplemented);
}

TEST_F(ShaderProgramTest, GLSLSourcesAreCheckedByStageAndIndex)
{
    auto vertex = text("glow.vert", "void main() { gl_Position = vec4(0.0); }");
    ZTest::LogRecorder log;
    // Both arguments are wrong here, a null source and stage 2, and the message shows which check
    // comes first. The next call has a good source, so the stage is what gets reported.
    EXPECT_EQ(glsl->addSource(2, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attempting to add a null GLSL media object"), 1u) << "the null source is told first";
    EXPECT_EQ(glsl->addSource(2, vertex.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Unrecognised shader type 2"), 1u);
    ASSERT_EQ(glsl->addSource(ZRender::kVertexStage, vertex.get()), ZUtils::kSuccess);
    // The two refused calls left nothing behind, so the count is 1 and not 3.
    EXPECT_EQ(glsl->getSourceCount(ZRender::kVertexStage), 1u);
    EXPECT_EQ(glsl->getSourceCount(ZRender::kPixelStage), 0u);
    Ptr<ZIO::MediaObject> got;
    // Each stage has its own list and its own indexes. Index 0 is out of range for the pixel stage
    // although the vertex stage has a source there.
    EXPECT_EQ(glsl->getSource(ZRender::kPixelStage, 0, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Index 0 out of range"), 1u);
    ASSERT_EQ(glsl->getSource(ZRender::kVertexStage, 0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), vertex.get());
}

TEST_F(ShaderProgramTest, WithoutADeviceProgramNothingIsPreparedOrDrawn)
{
    glsl->addSource(ZRender::kVertexStage, text("a.vert", "void main() {}").get());
    glsl->addSource(ZRender::kPixelStage, text("a.frag", "void main() {}").get());
    EXPECT_FALSE(glsl->isSupported(device.get())) << "the null device makes no GLSL programs";
    EXPECT_EQ(glsl->prepare(device.get()), ZUtils::kFalse);
    Ptr<ZDraw::Shader> drawShader;
    Ptr<ZUtils::Unknown> state;
    // Starts as true so that the false read afterwards proves beginPhase wrote it, even though it
    // had nothing to offer.
    bool rebuilt = true;
    EXPECT_EQ(glsl->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
              ZUtils::kFalse);
    EXPECT_FALSE(rebuilt);
    EXPECT_FALSE(drawShader);
    // Ending a phase succeeds with no state, so a caller may pair it with a beginPhase that
    // answered kFalse.
    EXPECT_EQ(glsl->endPhase(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);

    EXPECT_FALSE(cg->isSupported(device.get()));
    EXPECT_EQ(cg->prepare(device.get()), ZUtils::kFalse);
    // What a new Cg program answers before anything is set: entry point "main" and an empty
    // profile name.
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kVertexStage), "main");
    EXPECT_STREQ(cg->getProfile(ZRender::kPixelStage), "");
    ZTest::LogRecorder log;
    // A stage out of range is logged but still yields the default string and not null.
    EXPECT_STREQ(cg->getEntryPoint(3), "main");
    EXPECT_EQ(log.count("Unrecognised shader type 3"), 1u);
}

TEST_F(ShaderProgramTest, ProgramsAreStoredThroughBothCodecs)
{
    const uint32_t diffuse = symbols->intern("diffuseMap");
    glsl->setPhase(ZRender::kPhaseAmbientLighting);
    glsl->addMacro({"SAMPLES", "4"});
    glsl->addSampler("glowMap", diffuse);
    glsl->addSampler("glowMap", diffuse);
    // Only the pixel stage gets an entry point and only the vertex stage a profile. The copy must
    // keep "shade" where it was set and still answer "main" for the vertex stage, so a mix-up of
    // stages would show.
    cg->setEntryPoint(ZRender::kPixelStage, "shade");
    cg->setProfile(ZRender::kVertexStage, "arbvp1");
    cg->addField("position", 0, 0);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::GLSLShaderProgram> copy = ZIOTest::roundTripAs<ZRender::GLSLShaderProgram>(glsl.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getPhase(), ZRender::kPhaseAmbientLighting);
        ZRender::ShaderMacro macro;
        ASSERT_EQ(copy->getMacro(0, macro), ZUtils::kSuccess);
        EXPECT_STREQ(macro.name, "SAMPLES");
        EXPECT_STREQ(macro.value, "4");

        Ptr<ZRender::CgShaderProgram> cgCopy = ZIOTest::roundTripAs<ZRender::CgShaderProgram>(cg.get(), codec);
        ASSERT_TRUE(cgCopy);
        EXPECT_STREQ(cgCopy->getEntryPoint(ZRender::kPixelStage), "shade");
        EXPECT_STREQ(cgCopy->getEntryPoint(ZRender::kVertexStage), "main");
        EXPECT_STREQ(cgCopy->getProfile(ZRender::kVertexStage), "arbvp1");
    }
    ZIOTest::expectVersionsRefused(glsl.get(), {3u});
}

TEST_F(ShaderProgramTest, HLSL5ProgramsKeepTheirStagesAndNeedTheDirect3D11Device)
{
    ZRender::CHLSL5ShaderProgram hlsl;
    ASSERT_TRUE(hlsl);
    // One media object serves both stages, so the getter further down can be checked by comparing
    // pointers.
    auto source = text("glow.hlsl", "float4 main() : SV_Target { return 1; }");
    ASSERT_EQ(hlsl->setSource(ZRender::kVertexStage, source.get()), ZUtils::kSuccess);
    hlsl->setSource(ZRender::kPixelStage, source.get());
    hlsl->setEntryPoint(ZRender::kPixelStage, "shade");
    ZTest::LogRecorder log;
    EXPECT_STREQ(hlsl->getEntryPoint(4), "main");
    EXPECT_EQ(log.count("Unrecognised shader type 4"), 1u);
    // The setter refuses the stage that the getter above answered with a default, so only the
    // setter's result tells a caller that the stage was wrong.
    EXPECT_EQ(hlsl->setSource(4, source.get()), ZUtils::kInvalidData);
    Ptr<ZIO::MediaObject> got;
    ASSERT_EQ(hlsl->getSource(ZRender::kPixelStage, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), source.get());
    EXPECT_FALSE(hlsl->isSupported(device.get()));
    EXPECT_EQ(hlsl->prepare(device.get()), ZUtils::kFalse) << "the null device makes no Direct3D 11 programs";
    // Replaces the good vertex source. compile takes no device and reports the bad text as a
    // failure, whereas prepare above answers kFalse because of the device.
    hlsl->setSource(ZRender::kVertexStage, text("broken.hlsl", "float4 main( {").get());
    EXPECT_TRUE(ZUtils::failed(hlsl->compile(2))) << "a compile error fails the compile";

    hlsl->addTexture("glowMaps", 2, symbols->intern("diffuseMap"));
    // Both sources are taken out before storing, so the round trips carry the entry points and the
    // texture binding without any reference to the files.
    hlsl->setSource(ZRender::kVertexStage, nullptr);
    hlsl->setSource(ZRender::kPixelStage, nullptr);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::HLSL5ShaderProgram> copy = ZIOTest::roundTripAs<ZRender::HLSL5ShaderProgram>(hlsl.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_STREQ(copy->getEntryPoint(ZRender::kPixelStage), "shade");
        // The compute stage was not touched, so its default has to survive next to the pixel
        // stage's "shade".
        EXPECT_STREQ(copy->getEntryPoint(ZRender::kComputeStage), "main");
    }
    ZIOTest::expectVersionsRefused(hlsl.get(), {0u, 2u});
}

} // namespace
