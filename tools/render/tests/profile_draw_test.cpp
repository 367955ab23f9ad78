// A profile with a GLSL program compiled into a database, then taken from there by the
// render layer and drawn on the OpenGL device offscreen: the pixels read back.
#include <cstdlib>

#include "ProfileTestSupport.h"
#include "zdrawopengltest/ShaderTestSupport.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderPrograms.h"
#include "zstore/Clip.h"
#include "zutils/Symbol.h"

namespace {

using ShaderTest::kHeight;
using ShaderTest::kWidth;
using ShaderTest::Rgba;

// Compiles a profile with one GLSL class, checks the objects it left in the database, then lets
// the profile pick a class for the type "flat" and draws with it on an OpenGL device. The order
// matters: the compile fills the profile, the profile yields the class, and beginPhase() on that
// class yields the shader that draws. The frame read back must be orange on the left half and the
// blue of the clear on the right.
class ProfileDrawTest : public ShaderTest::OpenGLShaderTest, public ProfileTest::CompileTest {};

TEST_F(ProfileDrawTest, CompiledGLSLProfileDrawsThroughTheRenderLayer)
{
    write("shaders/plain.vert", "void main() { gl_Position = gl_Vertex; }\n");
    // GREEN is not declared in this text. It comes from the "define" in the glsl block below, so
    // the green channel shows that the define reached the shader.
    write("shaders/tint.frag", "#version 110\n"
                               "void main() { gl_FragColor = vec4(1.0, GREEN, 0.0, 1.0); }\n");
    ASSERT_EQ(compile("profile main\n"
                      "shader-class-type flat {\n"
                      "    description \"one colour\"\n"
                      "    fields { Vec3f Position }\n"
                      "}\n"
                      "shader-class tinted {\n"
                      "    shader-class-type flat\n"
                      "    phase 9\n"
                      "    priority 2\n"
                      "    glsl {\n"
                      "        vertex \"shaders/plain.vert\"\n"
                      "        fragment { \"shaders/tint.frag\" }\n"
                      "        define GREEN = 0.5\n"
                      "    }\n"
                      "}\n"),
              ZUtils::kSuccess)
        << messages();
    EXPECT_EQ(messages(), "");
    ASSERT_TRUE(profile);

    // The database holds the profile, the class's type and program, and the sources.
    ZUtils::CSymbolManager symbols;
    EXPECT_EQ(object<ZRender::ShaderProfile>("main").get(), profile.get());
    auto type = object<ZRender::ProfileShaderClass>("flat");
    ASSERT_TRUE(type);
    // Class names are handled as interned symbols, so equal names compare as equal numbers.
    EXPECT_EQ(type->getClassName(), symbols->intern("flat"));
    EXPECT_STREQ(type->getDescription(), "one colour");
    EXPECT_EQ(type->getFieldCount(), 1u);
    auto program = object<ZRender::GLSLShaderProgram>("tinted");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->getPhase(), 9u);
    EXPECT_EQ(program->getSourceCount(ZRender::kVertexStage), 1u);
    EXPECT_EQ(program->getSourceCount(ZRender::kPixelStage), 1u);
    EXPECT_TRUE(object<ZStore::Clip>("shaders/tint.frag"));
    uint32_t typeName = 0;
    uint32_t priority = 0;
    ZUtils::Ptr<ZRender::ShaderFilter> filter;
    ZUtils::Ptr<ZRender::ShaderClass> entry;
    ASSERT_EQ(profile->getShaderClass(symbols->intern("tinted"), typeName, priority, filter.put(), entry.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(typeName, symbols->intern("flat"));
    EXPECT_EQ(priority, 2u);
    // The entry must be the program object itself, not a second one. The cast gives both sides the
    // same base class pointer.
    EXPECT_EQ(entry.get(), static_cast<ZRender::ShaderClass*>(program.get()));

    // The render layer chooses the class for the type and draws with its program.
    device->makeCurrent();
    ZRender::ShaderClass* chosen = nullptr;
    ZRender::ShaderProfileContext* cache = nullptr;
    // The lookup goes by the type "flat", not by the class name "tinted". Both results come back
    // as raw pointers, and attach() takes them over before the next assertion can leave the test.
    ASSERT_EQ(profile->resolveShaderClass(nullptr, device.get(), symbols->intern("flat"), &chosen, &cache),
              ZUtils::kSuccess)
        << log.matching("");
    ZUtils::Ptr<ZRender::ShaderClass> drawing;
    drawing.attach(chosen);
    ZUtils::Ptr<ZRender::ShaderProfileContext> kept;
    kept.attach(cache);
    ASSERT_EQ(drawing.get(), entry.get());
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    // The phase asked for is the 9 written in the profile.
    ASSERT_EQ(drawing->beginPhase(nullptr, device.get(), nullptr, 9, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    ASSERT_TRUE(drawShader);
    // Without culling, the winding of the rectangle cannot decide whether it shows.
    drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    ASSERT_EQ(device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
    // The vertex program passes positions on without a matrix, so these are clip coordinates: x
    // from -1 to 0 covers columns 0 up to kWidth / 2.
    auto quad = makeRectangle(-1, -1, 0, 1); // the left half
    ASSERT_TRUE(quad);
    ASSERT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    const auto frame = readFrame();
    writePng(frame, "profile_glsl_quad.png");
    size_t wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba expected = x < kWidth / 2 ? Rgba{255, 128, 0, 255} : Rgba{0, 0, 255, 255};
            // Green 0.5 is 127.5 of 255 and may be stored as 127 or 128, hence the tolerance of
            // one step. Alpha is not compared, and the count is of channels, not pixels.
            for (int c = 0; c < 3; ++c)
                wrong += std::abs(int(frame[y * kWidth + x][c]) - int(expected[c])) > 1;
        }
    EXPECT_EQ(wrong, 0u) << "left " << int(frame[0][0]) << " " << int(frame[0][1]) << " " << int(frame[0][2]);
}

} // namespace
