// The render layer's HLSL 5 programs on this device: prepared without compiled code
// they compile their stages on demand through the HLSL compiler service, hand the code
// to a device program and draw with it in a programmable shader, binding their sampler
// and texture names to the shader's entries; outdated code is compiled again, and a
// program with only a compute stage dispatches.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DX11TestSupport.h"
#include "zdraw/DX11Program.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zio/URIManager.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/ShaderPrograms.h"
#include "zutils/Symbol.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

const char* const kVertex = "float4 main(float3 position : POSITION) : SV_Position {\n"
                            "    return float4(position, 1);\n"
                            "}\n";
// HLSL is defined by the program ("5").
const char* const kPixel = "Texture2D glow : register(t0);\n"
                           "SamplerState glowSampler : register(s0);\n"
                           "float4 main(float4 p : SV_Position) : SV_Target {\n"
                           "    return glow.Sample(glowSampler, float2(0.5, 0.5)) * (HLSL / 5.0);\n"
                           "}\n";
// Passes each triangle on unchanged, so adding this stage affects what is compiled and not what is
// drawn.
const char* const kGeometry = "struct V { float4 p : SV_Position; };\n"
                              "[maxvertexcount(3)] void main(triangle V input[3], inout TriangleStream<V> stream) {\n"
                              "    for (int i = 0; i < 3; ++i) stream.Append(input[i]);\n"
                              "}\n";
// One group covers 8 by 8 threads, and each thread writes the texel that matches its own id.
const char* const kCompute = "RWTexture2D<float4> written : register(u0);\n"
                             "[numthreads(8, 8, 1)] void main(uint3 id : SV_DispatchThreadID) {\n"
                             "    written[id.xy] = float4(1, 0, 0, 1);\n"
                             "}\n";

class HLSL5ProgramTest : public DX11Test {
protected:
    void SetUp() override
    {
        device = initDevice();
        // The program object comes from its own holder and not from the device, so it is checked
        // separately before a test uses it.
        ASSERT_TRUE(program);
    }

    ZUtils::Ptr<ZIO::MediaObject> source(const char* name, const char* text)
    {
        const std::string path = folder / name;
        // strlen leaves out the closing zero, so the file holds just the HLSL text.
        ZTest::writeFile(path, std::vector<unsigned char>(text, text + std::strlen(text)));
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> media;
        // Going through a real file gives the source a URI and a modification time, which the test
        // for outdated code relies on. The manager is local to this call, so the media object has
        // to outlive it.
        EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        return media;
    }
    // Makes the file newer than any code compiled so far.
    void touch(const char* name)
    {
        const std::filesystem::path path = folder / name;
        // The time is set an hour ahead because the code was compiled only a moment ago, and a
        // file system with coarse time stamps could otherwise give both the same time.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    }
    ZUtils::Ptr<ZIO::MediaObject> compiled(uint32_t stage)
    {
        ZUtils::Ptr<ZIO::MediaObject> code;
        // Success is expected even for a stage that has no code; the pointer is then null. Callers
        // therefore test the pointer and not the result.
        EXPECT_EQ(program->getCompiled(stage, code.put()), ZUtils::kSuccess);
        return code;
    }
    // Begins the program's phase without a draw shader: a programmable one is made.
    ZUtils::Ptr<DX11ProgrammableShader> begin()
    {
        ZUtils::Ptr<Shader> drawShader;
        // It starts as false, so a true afterwards can only have been set by beginPhase.
        bool rebuilt = false;
        EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), nullptr, rebuilt),
                  ZUtils::kSuccess);
        EXPECT_TRUE(rebuilt);
        ZUtils::Ptr<DX11ProgrammableShader> shader;
        // If the draw shader is not a programmable one, this records a failure and the helper
        // returns null, which is why the tests check the pointer before they use it.
        EXPECT_EQ(shader.query(drawShader.get()), ZUtils::kSuccess);
        return shader;
    }

    ZUtils::Ptr<DX11RendererImpl> device;
    ZRender::CHLSL5ShaderProgram program;
    // Each test has a fixture of its own and so a fresh folder, which lets several tests use the
    // same file names.
    ZTest::TempFolder folder;
};

TEST_F(HLSL5ProgramTest, AProgramWithoutCodeCompilesOnDemandAndDraws)
{
    program->setSource(ZRender::kVertexStage, source("glow.vsh", kVertex).get());
    program->setSource(ZRender::kPixelStage, source("glow.psh", kPixel).get());
    // The symbol is the link between the two sides: the program maps its HLSL names to this entry,
    // and the shader later receives the sampler and the texture under the same entry.
    const uint32_t glowEntry = ZUtils::internSymbol("glowEntry");
    // The names here and on the next line must match the variables declared in the pixel source,
    // or the values set on the entry have nothing to bind to.
    program->addSampler("glowSampler", glowEntry);
    program->addTexture("glow", 0, glowEntry);
    EXPECT_TRUE(program->isSupported(device.get()));
    {
        ZTest::LogRecorder log;
        ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
        // Two stages are compiled but the message appears once, so it stands for a preparation and
        // not for a stage.
        EXPECT_EQ(log.count("Compiling HLSL5 shader program"), 1u);
    }
    ZUtils::Ptr<ZIO::MediaObject> vertexCode = compiled(ZRender::kVertexStage);
    ZUtils::Ptr<ZIO::MediaObject> pixelCode = compiled(ZRender::kPixelStage);
    ASSERT_TRUE(vertexCode && pixelCode);
    EXPECT_GT(pixelCode->size(), 20u);
    EXPECT_FALSE(compiled(ZRender::kGeometryStage)) << "stages without a source get no code";

    ZUtils::Ptr<DX11ProgrammableShader> shader = begin();
    ASSERT_TRUE(shader);
    ZUtils::Ptr<RenderTexture> texture = ZDrawD3DTest::textureOf(*device);
    ASSERT_TRUE(texture);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    // The entry is filled in after the phase has begun, because the shader that holds it was made
    // by beginPhase.
    shader->setSampler(glowEntry, 0, sampler.get());
    shader->setTexture(glowEntry, 0, texture.get());
    // The model has only positions, which is all the vertex source reads.
    ZUtils::Ptr<Model> model = ZDrawD3DTest::triangleOf(*device, {kSemanticPosition});
    ASSERT_TRUE(model);

    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.draws.size(), 1u);
    EXPECT_NE(record.stages[ZD3D11::kVertexStage].shader, nullptr);
    const ZD3D11::StageRecord& pixel = record.stages[ZD3D11::kPixelStage];
    EXPECT_NE(pixel.shader, nullptr);
    // The pixel source puts the texture at t0 and the sampler at s0, so one view and one sampler
    // in slot 0 are expected.
    ASSERT_EQ(pixel.views.size(), 1u) << "the texture variable reads the entry's texture";
    EXPECT_NE(pixel.views[0], nullptr);
    ASSERT_EQ(pixel.samplers.size(), 1u);
    EXPECT_NE(pixel.samplers[0], nullptr);

    // Code present and current: a second preparation compiles nothing and uses it.
    ZTest::LogRecorder log;
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Compiling HLSL5 shader program"), 0u);
    // The same object comes back, so the code was kept and not replaced by an equal copy.
    EXPECT_EQ(compiled(ZRender::kVertexStage).get(), vertexCode.get());
}

TEST_F(HLSL5ProgramTest, AnOutdatedVertexOrPixelSourceIsCompiledAgainButNotAGeometrySource)
{
    program->setSource(ZRender::kVertexStage, source("v.vsh", kVertex).get());
    program->setSource(ZRender::kPixelStage, source("p.psh", kPixel).get());
    program->setSource(ZRender::kGeometryStage, source("g.gsh", kGeometry).get());
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    // The geometry stage must have code before its file is touched. Otherwise the zero expected
    // for it below could simply mean that the stage was never compiled.
    ASSERT_TRUE(compiled(ZRender::kGeometryStage));
    struct Case {
        const char* touched;
        size_t compiles;
    } cases[] = {{"g.gsh", 0}, {"p.psh", 1}, {"v.vsh", 1}};
    // The geometry file comes first, while the other two stages are still current, so a compile
    // caused by them cannot hide in its count of zero.
    for (const Case& c : cases) {
        touch(c.touched);
        ZUtils::Ptr<ZIO::MediaObject> source;
        // The stage is chosen by the first letter of the file name: v for vertex, p for pixel, and
        // whatever else is geometry.
        const uint32_t stage = c.touched[0] == 'v'   ? ZRender::kVertexStage
                               : c.touched[0] == 'p' ? ZRender::kPixelStage
                                                     : ZRender::kGeometryStage;
        program->getSource(stage, source.put());
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> fresh;
        // The source is resolved again from its own URI after the touch, so the program gets an
        // object made when the file already had its new time.
        ASSERT_EQ(uris->resolve(source->uri(), fresh.put()), ZUtils::kSuccess);
        // Setting a source does not by itself cause a compile, as the geometry case shows: its
        // source is replaced too, and the code stays in use.
        program->setSource(stage, fresh.get());
        ZTest::LogRecorder log;
        ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess) << c.touched;
        EXPECT_EQ(log.count("Compiling HLSL5 shader program"), c.compiles) << c.touched;
    }
}

TEST_F(HLSL5ProgramTest, AComputeOnlyProgramDispatchesItsOwnCode)
{
    program->setSource(ZRender::kComputeStage, source("fill.csh", kCompute).get());
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    ASSERT_TRUE(compiled(ZRender::kComputeStage));
    EXPECT_FALSE(compiled(ZRender::kVertexStage));
    ZUtils::Ptr<DX11ProgrammableShader> shader = begin();
    ASSERT_TRUE(shader);
    ZUtils::Ptr<ComputeModel> model;
    ASSERT_EQ(device->createComputeModel(model.put()), ZUtils::kSuccess);
    // These are numbers of thread groups, not threads. With 8 by 8 threads in a group, 2 by 3
    // groups run 16 by 24 threads. The dispatch record holds the groups, hence the 2 below.
    model->setGroupCount(2, 3, 1);
    ASSERT_EQ(shader->runCompute(model.get()), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.dispatches.size(), 1u);
    EXPECT_EQ(record.dispatches[0].x, 2u);
    EXPECT_NE(record.stages[ZD3D11::kComputeStage].shader, nullptr);
}

// A frame step with a compute shader dispatches it on this device, with the thread
// counts it had when its compute model was made.
TEST_F(HLSL5ProgramTest, AFrameStepRunsItsComputeShader)
{
    program->setSource(ZRender::kComputeStage, source("fill.csh", kCompute).get());
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    ZRender::CProfileRenderable step;
    ASSERT_TRUE(step);
    ZUtils::Ptr<ZRender::Shader> compute;
    // The step takes the general shader interface, so the program is asked for that one; both
    // pointers refer to the same program.
    ASSERT_EQ(compute.query(program.get()), ZUtils::kSuccess);
    ASSERT_EQ(step->setComputeShader(compute.get(), 4, 2, 1), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(step.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ASSERT_EQ(renderable->render(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
    // The step reports this when it cannot run a compute shader, so its absence is checked along
    // with the dispatch itself.
    EXPECT_EQ(log.count("Compute shaders not implemented"), 0u);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.dispatches.size(), 1u);
    EXPECT_EQ(record.dispatches[0].x, 4u);
    EXPECT_EQ(record.dispatches[0].y, 2u);
    EXPECT_NE(record.stages[ZD3D11::kComputeStage].shader, nullptr);

    // The call succeeds although the new counts have no effect on the dispatch: the compute model
    // exists since the first render, and the second one uses it again with x still 4.
    ASSERT_EQ(step->setComputeShader(compute.get(), 8, 8, 8), ZUtils::kSuccess);
    ASSERT_EQ(renderable->render(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(record.dispatches.size(), 2u);
    EXPECT_EQ(record.dispatches[1].x, 4u) << "the model keeps the counts it was made with";
}

TEST_F(HLSL5ProgramTest, ACompileErrorKeepsTheDeviceProgramHeldBefore)
{
    program->setSource(ZRender::kVertexStage, source("v.vsh", kVertex).get());
    program->setSource(ZRender::kPixelStage, source("p.psh", kPixel).get());
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    // Taking the vertex code away makes the next preparation compile. Otherwise the code already
    // held might count as current, and the broken source would never reach the compiler.
    program->setCompiled(ZRender::kVertexStage, nullptr);
    // The source returns a name that is declared nowhere, so it is read without trouble and fails
    // in the compiler.
    program->setSource(ZRender::kPixelStage,
                       source("broken.psh", "float4 main() : SV_Target { return nothing; }").get());
    ZTest::LogRecorder log;
    EXPECT_TRUE(ZUtils::failed(program->prepare(device.get())));
    EXPECT_EQ(log.count("Error compiling"), 1u);
    EXPECT_FALSE(compiled(ZRender::kPixelStage)) << "the pixel stage's emptied code is dropped";
    // The helper also expects beginPhase to succeed and to report a rebuilt shader, so a failed
    // preparation must leave the program fit to begin a phase.
    EXPECT_TRUE(begin()) << "the program made before still draws";
}

} // namespace
} // namespace DX11Test
