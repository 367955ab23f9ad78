// 10,000 small models a frame drawn through the programmable shader with a GLSL
// program that follows the world-view-projection matrix and a user colour state, and
// by the same GL calls made directly (the program and colour bound once, then per model
// the product of the matrices uploaded, the positions pointed at, the range drawn), in the same run,
// in turns, offscreen. Each frame is cleared and finished, so both sides wait for the same
// rasterisation; the ratio of the wall times is the cost of the shader and program.
// A third run alternates the two frame by frame and gives the ratio of their processor
// times, which a loaded machine disturbs far less. Counter on both sides: the GL calls
// a frame makes per model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "QuadBench.h"
#include "zbench/Interleaved.h"
#include "zdraw/GLSLProgram.h"
#include "zdrawopenglbench/GLCallRecording.h"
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

// One frame of the models through the programmable shader.
void shaderFrame(Scene& s)
{
    GLWindowDevice& device = *s.device;
    device.clear(kClearColor | kClearDepth);
    for (int i = 0; i < kModels; ++i) {
        device.setState(StateWorldMatrix, 0, s.quads.worlds[i]);
        s.shader->renderModel(s.quads.models[i].get(), 0);
    }
    gl.glFinish();
}

// The same frames by direct GL calls. The program and its constant colour stay bound
// while this lives; each model binds its own buffers and uploads its matrix.
class DirectCalls {
public:
    explicit DirectCalls(Scene& s) : mScene(s)
    {
        s.device->makeCurrent();
        gl.glDisable(GL_CULL_FACE);
        gl.glEnableClientState(GL_VERTEX_ARRAY);
        mMatrix = gl.glGetUniformLocationARB(s.directProgram, "StateWorldViewProjectionMatrix");
        const GLint tint = gl.glGetUniformLocationARB(s.directProgram, "tint");
        const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
        gl.glUseProgramObjectARB(s.directProgram);
        gl.glUniform4fvARB(tint, 1, colour);
    }
    ~DirectCalls()
    {
        gl.glUseProgramObjectARB(0);
        gl.glDisableClientState(GL_VERTEX_ARRAY);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The device's draws bind their index buffers anew.
        mScene.device->forgetIndexBuffer();
    }
    DirectCalls(const DirectCalls&) = delete;
    DirectCalls& operator=(const DirectCalls&) = delete;

    void frame()
    {
        const QuadField& quads = mScene.quads;
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kModels; ++i) {
            Matrix4f product;
            product.product(quads.worlds[i], mViewProjection);
            gl.glUniformMatrix4fvARB(mMatrix, 1, GL_FALSE, &product[0].x);
            gl.glBindBuffer(GL_ARRAY_BUFFER, quads.vertexBuffers[i]);
            gl.glVertexPointer(3, GL_FLOAT, 12, nullptr);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads.indexBuffers[i]);
            gl.glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.glFinish();
    }

private:
    Scene& mScene;
    GLint mMatrix = -1;
    Matrix4f mViewProjection = Matrix4f::identity;
};

// The GL calls of one frame drawn by `frame`, per model.
template <typename Frame>
double callsPerModel(Frame&& frame)
{
    GLCallRecording recording;
    recording.start();
    frame();
    recording.stop();
    return double(recording.size()) / kModels;
}

void ThroughShader(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
        shaderFrame(s);
    state.counters["gl_calls_per_model"] = callsPerModel([&s] { shaderFrame(s); });
    s.device->setBoundVertexArray(nullptr);
    state.SetItemsProcessed(state.iterations() * kModels);
}

void DirectGL(benchmark::State& state)
{
    Scene& s = scene();
    DirectCalls direct(s);
    for (auto _ : state)
        direct.frame();
    state.counters["gl_calls_per_model"] = callsPerModel([&direct] { direct.frame(); });
    state.SetItemsProcessed(state.iterations() * kModels);
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Both sides frame after frame, each timed by this thread's processor time (Mesa
// rasterises on this thread): on a loaded machine the wall times of two separate runs
// mostly measure the other processes, while alternating frames share whatever load
// there is. The counter is the shader's time over the direct calls'.
void Alternating(benchmark::State& state)
{
    Scene& s = scene();
    double shader = 0.0, direct = 0.0;
    for (auto _ : state) {
        const double start = threadSeconds();
        shaderFrame(s);
        s.device->setBoundVertexArray(nullptr);
        const double between = threadSeconds();
        {
            DirectCalls calls(s);
            calls.frame();
        }
        shader += between - start;
        direct += threadSeconds() - between;
    }
    state.counters["shader_over_direct_cpu"] = direct > 0.0 ? shader / direct : 0.0;
}

BENCHMARK(Alternating)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    registerInterleaved(3, {{"ThroughShader", &ThroughShader, realTimeInMilliseconds},
                            {"DirectGL", &DirectGL, realTimeInMilliseconds}});
    return runRatioBenchmarks(argc, argv, "ThroughShader", "shader", kModels, [] {
        Scene& s = scene();
        s.quads.models.clear();
        s.shader = nullptr;
        s.program = nullptr;
        s.device->shutdown();
        s.device = nullptr;
    });
}
