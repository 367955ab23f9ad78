/*
 * Builds one grid of quads in two forms and times drawing it through the device against direct GL
 * calls. makeQuadField fills four parallel lists, so index i names the same quad in each of them.
 * runRatioBenchmarks reads the arguments, runs the registered benchmarks through a
 * BestTimeReporter, then prints the ratio from the best times it kept. The scene is released after
 * that and before the benchmark library shuts down.
 */
#include "QuadBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GLFunctions.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"

namespace ZDraw {

QuadField makeQuadField(GLWindowDevice& device, int count)
{
    QuadField field;
    const float quad[4][3] = {{0, 0, 0}, {0, 0.02f, 0}, {0.02f, 0.02f, 0}, {0.02f, 0, 0}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < count; ++i) {
        ZUtils::Ptr<VertexArray> vertices;
        device.createVertexArray(kUsageStatic, vertices.put());
        vertices->setComponent(kFieldVec3f, kSemanticPosition, 0);
        vertices->setVertexCount(4);
        uint32_t stride = 0;
        void* data = vertices->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride);
        // One block copy is enough because position is the only component, so the vertices lie 12
        // bytes apart, just as in `quad`.
        std::memcpy(data, quad, sizeof quad);
        vertices->unlock(kSemanticPosition, 0);
        ZUtils::Ptr<Model> model;
        device.createModel(kUsageStatic, kPrimitiveTriangles, true, vertices.get(), model.put());
        model->allocateIndices(6, 2);
        std::memcpy(model->lockIndices(0, 6, kLockWrite), indices, sizeof indices);
        model->unlockIndices();
        field.models.push_back(model);
        Matrix4f world = Matrix4f::identity;
        // The step equals the quad's side, so neighbours touch. Quad 250 is column 50 of row 2 and
        // lands at x 0, y -0.96.
        world[3] = Vec4f(float(i % 100) * 0.02f - 1.0f, float(i / 100) * 0.02f - 1.0f, 0.0f, 1.0f);
        field.worlds.push_back(world);

        GLuint buffers[2] = {};
        gl.glGenBuffers(2, buffers);
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        gl.glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
        field.vertexBuffers.push_back(buffers[0]);
        field.indexBuffers.push_back(buffers[1]);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return field;
}

namespace {

void printRatio(const BestTimeReporter& reporter, const char* ours, const char* label, int models)
{
    const auto mine = reporter.best(ours);
    const auto direct = reporter.best("DirectGL");
    // A benchmark left out of the run has no best time, and then no ratio is printed.
    if (!mine || !direct)
        return;
    std::printf("\n%d models a frame: %s %.2f ms, direct GL %.2f ms, ratio %.3f\n", models, label, *mine * 1e3,
                *direct * 1e3, *mine / *direct);
}

} // namespace

int runRatioBenchmarks(int argc, char** argv, const char* ours, const char* label, int models,
                       const std::function<void()>& release)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    // No display needed: SDL's offscreen video driver unless one is chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, ours, label, models);
    release();
    benchmark::Shutdown();
    return 0;
}

} // namespace ZDraw
