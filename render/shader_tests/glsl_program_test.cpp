// GLSL programs: source lists per stage with their errors, macros and sampler
// bindings, the stored form in an XML database, preparation on the OpenGL device,
// drawing through the programmable shader the program's phase hands out, and compute
// programs and quads run by a frame step.
#include <cstring>
#include <string>

#include "GLSLShaderTest.h"
#include "zdraw/GLSLProgram.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderPrograms.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace ShaderTest {
namespace {

using ZRender::kPixelStage;
using ZRender::kVertexStage;

// The texel of the sampler variable "baseMap" times the macro TINT.
const char* const kTintedFragment = "uniform sampler2D baseMap;\n"
                                    "void main() { gl_FragColor = texture2D(baseMap, vec2(0.5)) * TINT; }\n";

using GLSLProgramTest = GLSLShaderTest;

// Each refusal is checked twice, by its result and by the number of logged messages. The recorder
// is never reset, so the counts add up over the whole test and depend on the order of the calls.
TEST_F(GLSLProgramTest, StageAndIndexErrorsAreRaisedAndChangeNothing)
{
    auto program = ZTest::create<ZRender::GLSLShaderProgram>(ZRender::CGLSLShaderProgram::kCLSID);
    ASSERT_TRUE(program);
    // Nothing is compiled in this test, so it does not matter that this vertex text is later added
    // to the pixel stage.
    auto source = sourceFile("a.vert", kPlainVertex);
    ZTest::LogRecorder log;
    // A null source is reported before the stage is looked at.
    EXPECT_EQ(program->addSource(2, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attempting to add a null GLSL media object"), 1u);
    EXPECT_EQ(log.count("Unrecognised shader type"), 0u);

    // Stages 0 (vertex), 1 (fragment) and 3 (compute): no geometry stage.
    EXPECT_EQ(program->addSource(2, source.get()), ZUtils::kInvalidData);
    EXPECT_EQ(program->clearSources(4), ZUtils::kInvalidData);
    // This call returns a count and no result code, so a bad stage shows as 0 together with a
    // logged message.
    EXPECT_EQ(program->getSourceCount(2), 0u);
    // Two messages: one from addSource(2, ...) and one from getSourceCount(2). The earlier null
    // source added none.
    EXPECT_EQ(log.count("Unrecognised shader type 2"), 2u);
    EXPECT_EQ(log.count("Unrecognised shader type 4"), 1u);
    // Clearing a valid stage that holds no sources is a success.
    EXPECT_EQ(program->clearSources(ZRender::kComputeStage), ZUtils::kSuccess);

    ASSERT_EQ(program->addSource(kPixelStage, source.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> got;
    // The stage holds one source, at index 0, so 1 is the first index past the end.
    EXPECT_EQ(program->getSource(kPixelStage, 1, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Index 1 out of range"), 1u);
    EXPECT_EQ(program->getSource(2, 0, got.put()), ZUtils::kInvalidData);
    // Neither refused call put anything into the out pointer.
    EXPECT_FALSE(got);
    ASSERT_EQ(program->getSource(kPixelStage, 0, got.put()), ZUtils::kSuccess);
    // The program hands back the very object it was given, not a copy of it.
    EXPECT_EQ(got.get(), source.get());
    EXPECT_EQ(program->getSourceCount(kVertexStage), 0u);

    // Macros: texts copied in, the last index refused with a logged message.
    ASSERT_EQ(program->addMacro({"A", "1"}), ZUtils::kSuccess);
    ZRender::ShaderMacro macro;
    EXPECT_EQ(program->getMacro(1, macro), ZUtils::kInvalidData);
    // The message for sources reads "Index 1 out of range" and does not contain this text, so the
    // count of 1 comes from the macro call alone.
    EXPECT_EQ(log.count("Index out of range"), 1u);
    ASSERT_EQ(program->getMacro(0, macro), ZUtils::kSuccess);
    EXPECT_STREQ(macro.name, "A");
    EXPECT_STREQ(macro.value, "1");
    // Calling compile directly is not implemented for GLSL programs; the building is done by
    // prepare, as the following tests show.
    EXPECT_EQ(program->compile(0), ZUtils::kNotImplemented);
    EXPECT_EQ(program->reservedOperation(0, 0, 0), ZUtils::kNotImplemented);
}

// Results come in three kinds here: kSuccess, a negative failure, and 1 for a program that has
// nothing to draw with. The test walks through the last two: first with the fragment stage absent,
// then with one that does not compile.
TEST_F(GLSLProgramTest, APhaseDrawsOnlyAfterAPreparationThatHadBothStages)
{
    auto program = ZTest::create<ZRender::GLSLShaderProgram>(ZRender::CGLSLShaderProgram::kCLSID);
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->isSupported(device.get()));
    ASSERT_EQ(program->addSource(kVertexStage, sourceFile("a.vert", kPlainVertex).get()), ZUtils::kSuccess);
    EXPECT_EQ(program->prepare(device.get()), 1);

    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> state;
    // Starts as true so that the false checked below must have been written by beginPhase.
    bool rebuilt = true;
    EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt), 1);
    EXPECT_FALSE(rebuilt);
    EXPECT_FALSE(drawShader);

    // A fragment source that does not compile: the failure comes back, nothing is held.
    ASSERT_EQ(program->addSource(kPixelStage, sourceFile("bad.frag", "void main() { nonsense; }\n").get()),
              ZUtils::kSuccess);
    // With both stages present the build is really tried, so the result is now a negative failure
    // instead of 1.
    EXPECT_LT(program->prepare(device.get()), 0);
    // Both stages have sources by now, yet the phase still answers 1: what counts is a preparation
    // that succeeded, not a filled source list.
    EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt), 1);
}

// A program of compute sources alone prepares where the device has compute shaders; a
// frame step with it as its compute shader dispatches it: the image "target" is the
// texture of the device's sampler entry of that name.
TEST_F(GLSLProgramTest, AComputeProgramRunsAsAFrameStepsComputeShader)
{
    if (!device->hasComputeShaders())
        GTEST_SKIP() << "no compute shaders";
    // One work group covers 4 x 4 texels. The group counts given to setComputeShader below decide
    // how much of the 8 x 8 texture is written.
    const char* fill = "#version 430\n"
                       "layout(local_size_x = 4, local_size_y = 4) in;\n"
                       "layout(rgba8) uniform image2D target;\n"
                       "void main() {\n"
                       "    imageStore(target, ivec2(gl_GlobalInvocationID.xy), vec4(0.0, 1.0, 0.0, 1.0));\n"
                       "}\n";
    auto program = ZTest::create<ZRender::GLSLShaderProgram>(ZRender::CGLSLShaderProgram::kCLSID);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->addSource(ZRender::kComputeStage, sourceFile("fill.comp", fill).get()), ZUtils::kSuccess);
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);

    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    ASSERT_EQ(device->createTexture(format.get(), 0, 8, 8, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Image> image;
    ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    // Clears 8 texels of 4 bytes in each row, stepping by the pitch. Texels the shader does not
    // reach must read 0 for the comparison at the end to mean anything.
    for (uint32_t row = 0; row < 8; ++row)
        std::memset(image->getData() + row * image->getPitch(), 0, 32);
    ASSERT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setTexture(texture.get());
    ZUtils::CSymbolManager symbols;
    // The symbol must spell the name of the image uniform in the shader, since the name is the
    // only link between the two.
    ASSERT_EQ(device->setSampler(symbols->intern("target"), 0, sampler.get()), ZUtils::kSuccess);

    ZRender::CProfileRenderable step;
    ASSERT_TRUE(step);
    ZUtils::Ptr<ZRender::Shader> compute;
    // The step takes the general Shader interface, so the program is asked for it first.
    ASSERT_EQ(compute.query(program.get()), ZUtils::kSuccess);
    // 1 x 2 x 1 groups of 4 x 4 texels cover x from 0 to 3 and y from 0 to 7, the left half of the
    // texture. Unequal counts make a mix-up of x and y visible: it would fill the top half
    // instead.
    ASSERT_EQ(step->setComputeShader(compute.get(), 1, 2, 1), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(step.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ASSERT_EQ(renderable->render(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
    // A successful render alone would not show that the dispatch took place, so the message must
    // be absent as well.
    EXPECT_EQ(log.count("Compute shaders not implemented"), 0u);

    ZUtils::Ptr<ZDraw::Image> written;
    // The shader wrote to the device's texture, so the result is read back from there; `image` was
    // filled before the dispatch.
    ASSERT_EQ(texture->readLevel(0, written.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::PixelFormat> layout;
    written->getPixelFormat(layout.put());
    // Reads through the format the returned image reports, so no byte layout is assumed. At x = 3
    // green must be 1.0 and at x = 4 it must be 0.0; the tolerance of 0.01 is wider than one 8-bit
    // step, about 0.004.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_NEAR(layout->readPixel(written.get(), x, y).g, x < 4 ? 1.0f : 0.0f, 0.01f) << x << "," << y;
}

// Both bindings name one GLSL variable, so whichever is applied last decides what the shader
// reads. The diffuse entry holds red and the specular entry green; a green centre shows that the
// list order was kept, a red one that it was reversed.
TEST_F(GLSLProgramTest, SamplerBindingsReachTheDeviceInListOrder)
{
    auto program = plainProgram(kTintedFragment);
    ASSERT_TRUE(program);
    // The fragment source uses TINT without defining it, so it needs this macro to compile. A
    // value of 1.0 leaves the texel's colour unchanged.
    ASSERT_EQ(program->addMacro({"TINT", "vec4(1.0)"}), ZUtils::kSuccess);
    // The same variable twice: both are bound, the later binding last.
    ASSERT_EQ(program->addSampler("baseMap", ZDraw::kDiffuseMapEntry), ZUtils::kSuccess);
    ASSERT_EQ(program->addSampler("baseMap", ZDraw::kSpecularMapEntry), ZUtils::kSuccess);
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    ASSERT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    // makeRectangle winds its triangles clockwise, and with culling on they could vanish without
    // any error.
    drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    drawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, solidSampler({255, 0, 0, 255}).get());
    drawShader->setSampler(ZDraw::kSpecularMapEntry, 0, solidSampler({0, 255, 0, 255}).get());
    auto quad = makeRectangle(-1, -1, 1, 1);
    ASSERT_TRUE(quad);
    ASSERT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    // The centre is pixel (32, 24), index 24 * 64 + 32 = 1568. The exact comparison works because
    // the channels are 0 or 255, which survive the 8-bit round trip without rounding.
    const Rgba centre = readFrame()[(kHeight / 2) * kWidth + kWidth / 2];
    EXPECT_EQ(centre, (Rgba{0, 255, 0, 255}));
}

// A program prepared on a device that has shut down (a window made again, a profile
// kept while its device went) is prepared again for the device its next phase draws on:
// the program it hands out is that device's, and it draws.
TEST_F(GLSLProgramTest, APhaseOnANewDeviceDrawsWithAProgramMadeForIt)
{
    auto program = plainProgram("void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    ASSERT_TRUE(program);
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    // Ends the first device by hand while the program still holds what it built there. gtest calls
    // TearDown once more after the test, this time for the device made below.
    OpenGLDeviceTest::TearDown();
    setup = ZDraw::WindowSetup{}; // the window it named has gone with the device
    // A failed ASSERT inside SetUp returns from SetUp only; this wrapper ends the test as well, so
    // that it does not go on without a device.
    ASSERT_NO_FATAL_FAILURE(OpenGLDeviceTest::SetUp());

    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    // No prepare is called for the new device, so beginPhase itself has to notice the change and
    // build again.
    ASSERT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::ProgrammableShader> programmable;
    ASSERT_EQ(programmable.query(drawShader.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Program> handedOut;
    ASSERT_EQ(programmable->getProgram(handedOut.put()), ZUtils::kSuccess);
    ASSERT_TRUE(handedOut);
    ZUtils::Ptr<ZDraw::Renderer> maker;
    EXPECT_EQ(handedOut->getRenderer(maker.put()), ZUtils::kSuccess);
    // The cast turns the device pointer into its Renderer base, so that both sides are addresses
    // of the same interface.
    EXPECT_EQ(maker.get(), static_cast<ZDraw::Renderer*>(device.get()));
    // Blue goes in first, so a red centre can only come from the draw.
    clear({0, 0, 1, 1});
    drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    auto quad = makeRectangle(-1, -1, 1, 1);
    ASSERT_TRUE(quad);
    ASSERT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readFrame()[(kHeight / 2) * kWidth + kWidth / 2], (Rgba{255, 0, 0, 255}));
}

// A frame step's quad, drawn with a program that places it by the step's matrices,
// covers its target box of the window and nothing else.
TEST_F(GLSLProgramTest, AFrameStepsQuadCoversItsTargetBox)
{
    // The test never sets this matrix. The vertices reach the target box only if rendering the
    // step supplies it under exactly this uniform name.
    const char* placed =
        "uniform mat4 StateWorldViewProjectionMatrix;\n"
        "void main() { gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xy, 0.0, 1.0); }\n";
    auto program = ZTest::create<ZRender::GLSLShaderProgram>(ZRender::CGLSLShaderProgram::kCLSID);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->addSource(kVertexStage, sourceFile("placed.vert", placed).get()), ZUtils::kSuccess);
    ASSERT_EQ(
        program->addSource(
            kPixelStage, sourceFile("green.frag", "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n").get()),
        ZUtils::kSuccess);
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    ZRender::CProfileRenderable step;
    ZUtils::Ptr<ZRender::Shader> shader;
    ASSERT_TRUE(step);
    ASSERT_EQ(shader.query(program.get()), ZUtils::kSuccess);
    // Box coordinates run from 0 to 1 across the window: bmax.x = 0.5 ends the target at pixel
    // column 0.5 * 64 = 32. The source box and the target's lower corner keep their defaults.
    ZRender::QuadBox whole, leftHalf;
    leftHalf.bmax = {0.5f, 1.0f};
    ASSERT_EQ(step->setQuad(shader.get(), whole, leftHalf), ZUtils::kSuccess);
    // The quad's corners turn clockwise.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(step.get()), ZUtils::kSuccess);
    ASSERT_EQ(renderable->render(nullptr, device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);

    const auto frame = readFrame();
    // Mismatches are counted and checked once, so a completely wrong frame gives one failure
    // instead of up to 64 * 48 * 3 = 9216.
    size_t wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // Column 31 is the last green one and column 32 the first that must still show the
            // blue of the clear.
            const Rgba expected = x < kWidth / 2 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
            for (int c = 0; c < 3; ++c)
                wrong += frame[y * kWidth + x][c] != expected[c];
        }
    EXPECT_EQ(wrong, 0u);
}

// Follows one program through its whole life: stored, read back by name, prepared, drawn with, and
// prepared again. The later steps use the reloaded object only, so a setting lost in storage shows
// up as a wrong count, a failed compile or a wrong colour.
TEST_F(GLSLProgramTest, ProgramStoredInAnXMLDatabaseLinksAndDrawsAQuad)
{
    const std::string uri = "file://" + folder.file("shaders.zml2");
    {
        // This block releases the first database and all objects taken from it before the file is
        // opened again, so the checks below see what was stored and not objects still in memory.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZRender::GLSLShaderProgram> program;
        ASSERT_EQ(database->createObject(0, "tinted", ZRender::CGLSLShaderProgram::kCLSID,
                                         ZRender::GLSLShaderProgram::kIID, program.putVoid()),
                  ZUtils::kSuccess);
        // The number is used twice below: to show that the phase is stored, and that the program
        // refuses phase 4 but takes part in phase 9.
        ASSERT_EQ(program->setPhase(9), ZUtils::kSuccess);
        ASSERT_EQ(program->addMacro({"TINT", "vec4(1.0, 0.5, 0.0, 1.0)"}), ZUtils::kSuccess);
        ASSERT_EQ(program->addSampler("baseMap", ZDraw::kDiffuseMapEntry), ZUtils::kSuccess);
        ASSERT_EQ(program->addSource(kVertexStage, sourceFile("tint.vert", kPlainVertex).get()), ZUtils::kSuccess);
        ASSERT_EQ(program->addSource(kPixelStage, sourceFile("tint.frag", kTintedFragment).get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZRender::GLSLShaderProgram> compute;
        ASSERT_EQ(database->createObject(0, "filler", ZRender::CGLSLShaderProgram::kCLSID,
                                         ZRender::GLSLShaderProgram::kIID, compute.putVoid()),
                  ZUtils::kSuccess);
        // This program is stored and counted but never prepared, so its source need not be a
        // usable compute shader.
        ASSERT_EQ(compute->addSource(ZRender::kComputeStage, sourceFile("fill.comp", "void main() {}\n").get()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::GLSLShaderProgram> program;
    ASSERT_EQ(names->getObject("tinted", ZRender::GLSLShaderProgram::kIID, program.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(program->getPhase(), 9u);
    EXPECT_EQ(program->getMacroCount(), 1u);
    EXPECT_EQ(program->getSourceCount(kVertexStage), 1u);
    EXPECT_EQ(program->getSourceCount(kPixelStage), 1u);
    // Each stage has its own source list, and storage must not mix them: "tinted" has no compute
    // source and "filler" has nothing else.
    EXPECT_EQ(program->getSourceCount(ZRender::kComputeStage), 0u);
    ZUtils::Ptr<ZRender::GLSLShaderProgram> compute;
    ASSERT_EQ(names->getObject("filler", ZRender::GLSLShaderProgram::kIID, compute.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(compute->getSourceCount(ZRender::kComputeStage), 1u);
    EXPECT_EQ(compute->getSourceCount(kVertexStage), 0u);

    ZTest::LogRecorder log;
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    // The message carries the object's name in the database. The count is taken again after the
    // second preparation.
    EXPECT_EQ(log.count("Compiling GLSL shader program tinted on demand"), 1u);

    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    // Another phase than its own: no part in it.
    EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 4, drawShader.put(), state.put(), rebuilt), 1);
    ASSERT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 9, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    // The slot was empty, so a new draw shader was made. The flag tells the caller that its states
    // and samplers have to be set on it.
    EXPECT_TRUE(rebuilt);
    ASSERT_TRUE(drawShader);
    // Handed back in, the programmable shader is kept.
    ZDraw::Shader* first = drawShader.get();
    // detach moves the reference into the raw `slot`, so beginPhase receives a filled slot that it
    // can reuse. The result is kept in `again` and asserted only after attach has taken the
    // reference back, because an early return in between would leak it.
    ZDraw::Shader* slot = drawShader.detach();
    // Phase 0 is accepted here although the program's own phase is 9, whereas phase 4 was refused
    // above.
    const ZUtils::Result again = program->beginPhase(nullptr, device.get(), nullptr, 0, &slot, state.put(), rebuilt);
    drawShader.attach(slot);
    ASSERT_EQ(again, ZUtils::kSuccess);
    // With the shader kept, the flag is false and the caller has nothing to bind again.
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(drawShader.get(), first);

    // The caller binds the sampler entries of the rebuilt shader; the program reads
    // "baseMap" from the diffuse entry.
    drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    ASSERT_EQ(drawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, solidSampler({200, 100, 240, 255}).get()),
              ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
    auto quad = makeRectangle(-1, -1, 0, 1); // the left half of the window
    ASSERT_TRUE(quad);
    ASSERT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    const auto frame = readFrame();
    // Written before the comparison, so the picture is there to look at when the pixels turn out
    // wrong.
    writePng(frame, "glsl_program_quad.png");
    // The texel times TINT: 200 * 1.0 = 200, 100 * 0.5 = 50 and 240 * 0.0 = 0. The unequal factors
    // would expose swapped channels or a lost macro.
    const Rgba tinted{200, 50, 0, 255};
    const Rgba cleared{0, 0, 255, 255};
    size_t wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& got = frame[y * kWidth + x];
            const Rgba& expected = x < kWidth / 2 ? tinted : cleared;
            // Allows a difference of 1 per channel, since scaling and converting to 8 bits may
            // round either way.
            for (int c = 0; c < 3; ++c)
                wrong += std::abs(int(got[c]) - int(expected[c])) > 1;
        }
    EXPECT_EQ(wrong, 0u) << "top-left pixel " << int(frame[0][0]) << " " << int(frame[0][1]) << " " << int(frame[0][2]);

    // Every preparation builds a new device program, which the next phase hands out.
    ZUtils::Ptr<ZDraw::Program> before;
    // The plain cast relies on beginPhase having handed out a ProgrammableShader.
    ASSERT_EQ(static_cast<ZDraw::ProgrammableShader*>(drawShader.get())->getProgram(before.put()), ZUtils::kSuccess);
    ASSERT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
    // Nothing changed between the two preparations, yet the second compiles again: prepare does
    // not reuse an earlier build.
    EXPECT_EQ(log.count("Compiling GLSL shader program tinted on demand"), 2u);
    slot = drawShader.detach();
    EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, &slot, state.put(), rebuilt), ZUtils::kSuccess);
    drawShader.attach(slot);
    ZUtils::Ptr<ZDraw::Program> after;
    ASSERT_EQ(static_cast<ZDraw::ProgrammableShader*>(drawShader.get())->getProgram(after.put()), ZUtils::kSuccess);
    // `before` still holds its reference, so the old program is alive and its address cannot have
    // been reused. Different addresses therefore mean different programs.
    EXPECT_NE(after.get(), before.get());
}

// A program whose sources are clips of its own database, drawn through a simple shader
// right after the database is opened (no one prepared it): it builds itself on its first
// phase, once, and draws its colour.
TEST_F(GLSLProgramTest, AStoredProgramDrawsThroughASimpleShaderOnceItsDatabaseIsOpened)
{
    const std::string uri = "file://" + folder.file("ball.zml2");
    // Creates a named clip in the database and writes the text into it, without the terminating
    // zero. The && chain stops at the first failure; if the clip cannot be created the result is
    // null, which the caller asserts on.
    auto textClip = [](ZStore::Database* database, const char* name, const char* text) {
        ZUtils::Ptr<ZStore::Clip> clip;
        ZUtils::Ptr<ZIO::WriteStream> out;
        uint32_t written = 0;
        if (ZUtils::succeeded(
                database->createObject(0, name, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())) &&
            ZUtils::succeeded(clip->openWrite(0, out.put())) && out)
            out->write(text, static_cast<uint32_t>(std::strlen(text)), &written, true);
        return ZUtils::Ptr<ZIO::MediaObject>(clip.get());
    };
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZRender::GLSLShaderProgram> glow;
        ASSERT_EQ(database->createObject(0, "glow", ZRender::CGLSLShaderProgram::kCLSID,
                                         ZRender::GLSLShaderProgram::kIID, glow.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZRender::SimpleShader> ball;
        ASSERT_EQ(database->createObject(0, "ball", ZRender::CSimpleShader::kCLSID, ZRender::SimpleShader::kIID,
                                         ball.putVoid()),
                  ZUtils::kSuccess);
        auto vertex = textClip(database.get(), "glow.vert", kPlainVertex);
        auto fragment =
            textClip(database.get(), "glow.frag", "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
        ASSERT_TRUE(vertex && fragment);
        ASSERT_EQ(glow->addSource(kVertexStage, vertex.get()), ZUtils::kSuccess);
        ASSERT_EQ(glow->addSource(kPixelStage, fragment.get()), ZUtils::kSuccess);
        // Links the two objects, so that loading "ball" alone is enough to reach the program and
        // its source clips.
        ASSERT_EQ(ball->setShaderClass(glow.get()), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::SimpleShader> ball;
    // Only the simple shader is looked up. "glow" is never touched directly, so its build has to
    // be started by the phase.
    ASSERT_EQ(names->getObject("ball", ZRender::SimpleShader::kIID, ball.putVoid()), ZUtils::kSuccess);

    ZRender::CRenderContext context;
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    // Set on the device before the loop, because each frame below receives a draw shader of its
    // own.
    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
    auto quad = makeRectangle(-1, -1, 1, 1);
    ASSERT_TRUE(quad);
    ZTest::LogRecorder log;
    // The first frame has to build the program and the second has to reuse it. Each pass starts
    // with an empty draw shader, so a new draw shader must not lead to a new compile.
    for (int frame = 0; frame < 2; ++frame) {
        ZUtils::Ptr<ZDraw::Shader> drawShader;
        ZUtils::Ptr<ZUtils::Unknown> state;
        bool rebuilt = false;
        ASSERT_EQ(ball->beginPhase(context.get(), device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
                  ZUtils::kSuccess);
        ASSERT_TRUE(drawShader);
        ASSERT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
        // Closes the phase with the `state` that beginPhase returned, so the two calls must stay
        // paired within one frame.
        ASSERT_EQ(ball->endPhase(context.get(), device.get(), nullptr, 0, state.get()), ZUtils::kSuccess);
    }
    // The recorder was set up before the loop, so this one message covers both frames; two would
    // mean a build per frame.
    EXPECT_EQ(log.count("Compiling GLSL shader program glow on demand"), 1u);
    const auto frame = readFrame();
    writePng(frame, "glsl_program_opened.png");
    EXPECT_EQ(frame[(kHeight / 2) * kWidth + kWidth / 2], (Rgba{255, 0, 0, 255}));
}

} // namespace
} // namespace ShaderTest
