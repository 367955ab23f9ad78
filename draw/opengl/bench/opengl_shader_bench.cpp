// 10,000 small models a frame drawn through the programmable shader with a GLSL
// program that follows the world-view-projection matrix and a user colour state, and
// by the same GL calls made directly (use the program, upload the product of the
// matrices and the colour, point at the positions, draw the range), in the same run,
// offscreen. Each frame is cleared and finished, so both sides wait for the same
// rasterisation; the ratio of the wall times is the cost of the shader and program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "zdraw/GLSLProgram.h"
#include "zdraw/States.h"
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
    std::vector<ZUtils::Ptr<Model>> models;
    std::vector<Matrix4f> worlds;
    // The same geometry and program for the direct calls.
    std::vector<GLuint> vertexBuffers;
    std::vector<GLuint> indexBuffers;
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

        const float quad[4][3] = {{0, 0, 0}, {0, 0.02f, 0}, {0.02f, 0.02f, 0}, {0.02f, 0, 0}};
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < kModels; ++i) {
            ZUtils::Ptr<VertexArray> vertices;
            s.device->createVertexArray(kUsageStatic, vertices.put());
            vertices->setComponent(kFieldVec3f, kSemanticPosition, 0);
            vertices->setVertexCount(4);
            uint32_t stride = 0;
            void* data = vertices->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride);
            std::memcpy(data, quad, sizeof quad);
            vertices->unlock(kSemanticPosition, 0);
            ZUtils::Ptr<Model> model;
            s.device->createModel(kUsageStatic, kPrimitiveTriangles, true, vertices.get(), model.put());
            model->allocateIndices(6, 2);
            std::memcpy(model->lockIndices(0, 6, kLockWrite), indices, sizeof indices);
            model->unlockIndices();
            s.models.push_back(model);
            Matrix4f world = Matrix4f::identity;
            world[3] = Vec4f(float(i % 100) * 0.02f - 1.0f, float(i / 100) * 0.02f - 1.0f, 0.0f, 1.0f);
            s.worlds.push_back(world);

            GLuint buffers[2] = {};
            gl.glGenBuffers(2, buffers);
            gl.glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            gl.glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
            s.vertexBuffers.push_back(buffers[0]);
            s.indexBuffers.push_back(buffers[1]);
        }
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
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
            device.setState(StateWorldMatrix, 0, s.worlds[i]);
            s.shader->renderModel(s.models[i].get(), 0);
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
    for (auto _ : state) {
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kModels; ++i) {
            Matrix4f product;
            product.product(s.worlds[i], viewProjection);
            gl.glUseProgramObjectARB(s.directProgram);
            gl.glUniformMatrix4fvARB(matrix, 1, GL_FALSE, &product[0].x);
            gl.glUniform4fvARB(tint, 1, colour);
            gl.glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffers[i]);
            gl.glVertexPointer(3, GL_FLOAT, 12, nullptr);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffers[i]);
            gl.glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, nullptr);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            gl.glUseProgramObjectARB(0);
        }
        gl.glFinish();
    }
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    state.SetItemsProcessed(state.iterations() * kModels);
}

BENCHMARK(ThroughShader)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(DirectGL)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

// Prints the usual table and keeps the best wall time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            double ms = run.real_accumulated_time * 1e3 / double(run.iterations);
            auto [entry, added] = mBest.try_emplace(run.run_name.function_name, ms);
            if (!added && ms < entry->second)
                entry->second = ms;
        }
    }

    void printRatio() const
    {
        auto ours = mBest.find("ThroughShader");
        auto direct = mBest.find("DirectGL");
        if (ours == mBest.end() || direct == mBest.end())
            return;
        std::printf("\n%d models a frame: shader %.2f ms, direct GL %.2f ms, ratio %.3f\n", kModels, ours->second,
                    direct->second, ours->second / direct->second);
    }

private:
    std::map<std::string, double> mBest;
};

} // namespace

int main(int argc, char** argv)
{
    // No display needed: SDL's offscreen video driver unless one is chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    Scene& s = scene();
    s.models.clear();
    s.shader = nullptr;
    s.program = nullptr;
    s.device->shutdown();
    s.device = nullptr;
    benchmark::Shutdown();
    return 0;
}
