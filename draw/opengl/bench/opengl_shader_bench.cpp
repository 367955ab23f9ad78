// 10,000 small models a frame drawn through the programmable shader with a GLSL
// program that follows the world-view-projection matrix and a user colour state, and
// by the same GL calls made directly (the program and colour bound once, then per model
// the product of the matrices uploaded, the positions pointed at, the range drawn), in the same run,
// offscreen. Each frame is cleared and finished, so both sides wait for the same
// rasterisation; the ratio of the wall times is the cost of the shader and program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "QuadBench.h"
#include "zdraw/GLSLProgram.h"
#include "zdrawstates/States.h"
#include "zutils/Symbol.h"

namespace {

using namespace ZDraw;

constexpr int kModels = 10000;
constexpr uint32_t kSize = 128;

const char* const kVertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                            "void main() { gl_Position = StateWorldViewProjectionMatrix * gl_Vertex; }\n";
const char* const kFragment = "uniform vec4 tint;\nvoid main() { gl_FragColor = tint; }\n";

struct Scene {
    ZUtils::Ptr<GLWindowDevice> device;
    ZUtils::Ptr<GLSLProgram> program;
    ZUtils::Ptr<ProgrammableShader> shader;
    uint32_t tint = 0;
    QuadField quads;
    // The same program for the direct calls.
    GLhandleARB directProgram = 0;
};

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "bench", kSize, kSize, nullptr, nullptr, false)) ||
            ZUtils::failed(s.device->createShader(kGLSLProgramClass, s.program.putVoid())) ||
            ZUtils::failed(s.device->createShader(ProgrammableShader::kIID, s.shader.putVoid()))) {
            std::fprintf(stderr, "no OpenGL device with GLSL\n");
            std::exit(1);
        }
        s.program->addVertexShader(kVertex, 0, nullptr);
        s.program->addFragmentShader(kFragment, 0, nullptr);
        if (ZUtils::failed(s.program->link())) {
            std::fprintf(stderr, "the program does not link\n");
            std::exit(1);
        }
        s.shader->setProgram(s.program.get());
        s.shader->setState(StateCullBackFacing, 0, false);
        ZUtils::CSymbolManager symbols;
        s.tint = symbols->intern("tint");
        s.device->setState(s.tint, 0, Vec4f(1.0f, 0.5f, 0.25f, 1.0f));

        s.quads = makeQuadField(*s.device, kModels);
        GLhandleARB vertex = s.device->compileShader(GL_VERTEX_SHADER_ARB, kVertex, 0, nullptr);
        GLhandleARB fragment = s.device->compileShader(GL_FRAGMENT_SHADER_ARB, kFragment, 0, nullptr);
        s.directProgram = s.device->linkProgram(vertex, fragment);
        return s;
    }();
    return made;
}

void ThroughShader(benchmark::State& state)
{
    Scene& s = scene();
    GLWindowDevice& device = *s.device;
    for (auto _ : state) {
        device.clear(kClearColor | kClearDepth);
        for (int i = 0; i < kModels; ++i) {
            device.setState(StateWorldMatrix, 0, s.quads.worlds[i]);
            s.shader->renderModel(s.quads.models[i].get(), 0);
        }
        gl.glFinish();
    }
    device.setBoundVertexArray(nullptr);
    state.SetItemsProcessed(state.iterations() * kModels);
}

void DirectGL(benchmark::State& state)
{
    Scene& s = scene();
    s.device->makeCurrent();
    gl.glDisable(GL_CULL_FACE);
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    const GLint matrix = gl.glGetUniformLocationARB(s.directProgram, "StateWorldViewProjectionMatrix");
    const GLint tint = gl.glGetUniformLocationARB(s.directProgram, "tint");
    const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    Matrix4f viewProjection = Matrix4f::identity;
    // The program and its constant colour stay bound over the frame; each model binds
    // its own buffers and uploads its matrix.
    gl.glUseProgramObjectARB(s.directProgram);
    gl.glUniform4fvARB(tint, 1, colour);
    for (auto _ : state) {
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kModels; ++i) {
            Matrix4f product;
            product.product(s.quads.worlds[i], viewProjection);
            gl.glUniformMatrix4fvARB(matrix, 1, GL_FALSE, &product[0].x);
            gl.glBindBuffer(GL_ARRAY_BUFFER, s.quads.vertexBuffers[i]);
            gl.glVertexPointer(3, GL_FLOAT, 12, nullptr);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quads.indexBuffers[i]);
            gl.glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.glFinish();
    }
    gl.glUseProgramObjectARB(0);
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    state.SetItemsProcessed(state.iterations() * kModels);
}

BENCHMARK(ThroughShader)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(DirectGL)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return runRatioBenchmarks(argc, argv, "ThroughShader", "shader", kModels, [] {
        Scene& s = scene();
        s.quads.models.clear();
        s.shader = nullptr;
        s.program = nullptr;
        s.device->shutdown();
        s.device = nullptr;
    });
}
