// 10,000 small models a frame, each with its own vertex and index buffers and its own
// world matrix, drawn through the OpenGL device and by the same GL calls made directly
// (bind the buffers, point at the positions, load the model-view matrix, draw the
// range), in the same run, in turns, offscreen. Each frame is cleared and finished, so both sides
// wait for the same rasterisation; the ratio of the wall times is the device's cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "QuadBench.h"
#include "zbench/Interleaved.h"
#include "zdrawstates/States.h"

namespace {

using namespace ZDraw;

constexpr int kModels = 10000;
constexpr uint32_t kSize = 128;

struct Scene {
    ZUtils::Ptr<GLWindowDevice> device;
    QuadField quads;
};

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "bench", kSize, kSize, nullptr, nullptr, false))) {
            std::fprintf(stderr, "no OpenGL device\n");
            std::exit(1);
        }
        s.quads = makeQuadField(*s.device, kModels);
        return s;
    }();
    return made;
}

void ThroughDevice(benchmark::State& state)
{
    Scene& s = scene();
    GLWindowDevice& device = *s.device;
    device.setState(StateCullBackFacing, 0, false);
    for (auto _ : state) {
        device.clear(kClearColor | kClearDepth);
        for (int i = 0; i < kModels; ++i) {
            device.setState(StateWorldMatrix, 0, s.quads.worlds[i]);
            device.drawModel(s.quads.models[i].get());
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
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    for (auto _ : state) {
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kModels; ++i) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, s.quads.vertexBuffers[i]);
            gl.glVertexPointer(3, GL_FLOAT, 12, nullptr);
            gl.glLoadMatrixf(&s.quads.worlds[i][0].x);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quads.indexBuffers[i]);
            gl.glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.glFinish();
    }
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    state.SetItemsProcessed(state.iterations() * kModels);
}

} // namespace

int main(int argc, char** argv)
{
    registerInterleaved(3, {{"ThroughDevice", &ThroughDevice, realTimeInMilliseconds},
                            {"DirectGL", &DirectGL, realTimeInMilliseconds}});
    return runRatioBenchmarks(argc, argv, "ThroughDevice", "device", kModels, [] {
        Scene& s = scene();
        s.quads.models.clear();
        s.device->shutdown();
        s.device = nullptr;
    });
}
