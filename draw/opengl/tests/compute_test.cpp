// Compute dispatches: a program of compute shaders run by the programmable shader with a
// compute model of the device writes the texture of a sampler entry through an image.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "OGLComputeModel.h"
#include "zdraw/Compute.h"
#include "zimagetools/ImageTools.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Each invocation writes one texel of "target": a 4 x 4 group covers a 4 x 4 corner.
const char* const kFill = "#version 430\n"
                          "layout(local_size_x = 4, local_size_y = 4) in;\n"
                          "layout(rgba8) uniform image2D target;\n"
                          "void main() {\n"
                          "    imageStore(target, ivec2(gl_GlobalInvocationID.xy), vec4(1.0, 0.5, 0.0, 1.0));\n"
                          "}\n";

// Skips its tests on a device without compute shaders, and supplies two things a dispatch here
// needs: a program holding a compute shader, and a sampler whose texture starts out black so that
// written texels stand out.
class ComputeTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        // The base class creates and starts the device, so it has to run before the device is
        // asked about compute shaders.
        OpenGLDeviceTest::SetUp();
        if (!device->hasComputeShaders())
            GTEST_SKIP() << "no compute shaders";
    }

    // Creates a general program object and adds the source through its compute interface. Linking
    // is left to the caller, so that a test can still add other stages first. Returns null when
    // the program doesn't offer the compute interface.
    ZUtils::Ptr<GLSLProgram> makeProgram(const char* source)
    {
        ZUtils::Ptr<GLSLProgram> program;
        EXPECT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
        ZUtils::Ptr<GLSLComputeProgram> compute;
        EXPECT_EQ(compute.query(program.get()), ZUtils::kSuccess);
        if (!compute)
            return nullptr;
        EXPECT_EQ(compute->addComputeShader(source, 0, nullptr), ZUtils::kSuccess);
        return program;
    }

    // An 8 x 8 RGBA texture of black texels, in a sampler.
    ZUtils::Ptr<Sampler> blackTexture(ZUtils::Ptr<RenderTexture>& texture)
    {
        ZUtils::Ptr<PixelFormat> format(ZImageTools::kFormatRGBA8);
        EXPECT_EQ(device->createTexture(format.get(), 0, 8, 8, 1, texture.put()), ZUtils::kSuccess);
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
        // Eight texels of four bytes make the 32 bytes of a row. Rows are found by the pitch,
        // which may be larger than that. Alpha is zeroed too.
        for (uint32_t row = 0; row < 8; ++row)
            std::memset(image->getData() + row * image->getPitch(), 0, 32);
        EXPECT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);
        ZUtils::Ptr<Sampler> sampler;
        EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
        sampler->setTexture(texture.get());
        return sampler;
    }
};

TEST_F(ComputeTest, AComputeProgramWritesTheTextureOfItsImagesEntry)
{
    ZUtils::Ptr<GLSLProgram> program = makeProgram(kFill);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->link(), ZUtils::kSuccess);
    ZUtils::Ptr<ProgrammableShader> shader;
    ASSERT_EQ(device->createShader(ProgrammableShader::kIID, shader.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setProgram(program.get()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    ZUtils::Ptr<Sampler> sampler = blackTexture(texture);
    ZUtils::CSymbolManager symbols;
    // The name has to match the image uniform `target` in kFill: it ties this sampler's texture to
    // the shader.
    ASSERT_EQ(shader->setSampler(symbols->intern("target"), 0, sampler.get()), ZUtils::kSuccess);

    ZUtils::Ptr<ComputeRenderer> computer;
    ASSERT_EQ(computer.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
    ZUtils::Ptr<ComputeModel> model;
    ASSERT_EQ(computer->createComputeModel(model.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ComputeShader> runner;
    ASSERT_EQ(runner.query(shader.get()), ZUtils::kSuccess);
    // Not all counts set: nothing runs.
    EXPECT_EQ(runner->runCompute(model.get()), ZUtils::kSuccess);
    // One group of kFill's 4 x 4 invocations runs, with ids 0 to 3 in x and y: texel (3, 3) is
    // written, while (4, 0) stays black.
    ASSERT_EQ(model->setGroupCount(1, 1, 1), ZUtils::kSuccess);
    ASSERT_EQ(runner->runCompute(model.get()), ZUtils::kSuccess);

    ZUtils::Ptr<Image> written;
    ASSERT_EQ(texture->readLevel(0, written.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> format;
    written->getPixelFormat(format.put());
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            const ZImageTools::Texel texel = format->readPixel(written.get(), x, y);
            const bool inGroup = x < 4 && y < 4;
            // An 8-bit channel can't hold 0.5 exactly: it becomes 127 or 128 of 255, about 0.498
            // or 0.502, hence the tolerance.
            EXPECT_NEAR(texel.r, inGroup ? 1.0f : 0.0f, 0.01f) << x << "," << y;
            EXPECT_NEAR(texel.g, inGroup ? 0.5f : 0.0f, 0.01f) << x << "," << y;
        }
    }
}

TEST_F(ComputeTest, ComputeStagesStayAmongThemselvesAndModelsOfTheirDevice)
{
    // GL links compute shaders with no other stage.
    ZUtils::Ptr<GLSLProgram> mixed = makeProgram(kFill);
    ASSERT_TRUE(mixed);
    // The vertex shader itself is accepted; the mixture is refused only at link().
    ASSERT_EQ(mixed->addVertexShader("void main() { gl_Position = gl_Vertex; }\n", 0, nullptr), ZUtils::kSuccess);
    {
        // The scope ends this recorder before the next one starts, so the two never overlap.
        ZTest::LogRecorder log;
        EXPECT_EQ(mixed->link(), ZUtils::kFailure);
        EXPECT_EQ(log.count("shader program link failed: "), 1u);
    }

    ZUtils::Ptr<ProgrammableShader> shader;
    ASSERT_EQ(device->createShader(ProgrammableShader::kIID, shader.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ComputeShader> runner;
    ASSERT_EQ(runner.query(shader.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // A null model is reported like one from another device. No program has been set on this
    // shader, yet the answer is about the model.
    EXPECT_EQ(runner->runCompute(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("ComputeShader::runCompute called with foreign compute model"), 1u);
}

} // namespace
} // namespace OpenGLTest
