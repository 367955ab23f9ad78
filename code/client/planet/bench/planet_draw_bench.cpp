// The planet drawn by the planet renderer at 1280 x 720 on the OpenGL device offscreen
// from a fixed camera, against a hand loop of GL calls alone that draws the same
// patches with the planet's GL program, vertex buffers and colour maps and the same
// indices:
// the program and the frame's uniforms set once, per chunk slot its colour map and
// states, per patch its matrix and centroid and one draw. Each frame is cleared and
// finished, so both wait for the same rasterisation; the planet's side adds its update
// (level of detail and cull), scheduling, per-chunk binding and the draw device.
// Counters: frames per second; for the planet the share of the frame spent in the
// update and the scheduling; for the hand loop the patches drawn; for both how many
// pixels of the last frame differ from the planet's first (0: the same picture). The CPU column is the
// drawing thread's processor time (llvmpipe rasterises on threads of its own).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ColouredPlanet.h"
#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "OGLGLSLProgram.h"
#include "OGLSampler.h"
#include "OGLVertexArray.h"
#include "PlanetNode.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;

// The frame's pixels, RGBA.
std::vector<uint8_t> framePixels()
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    ZDraw::gl.glReadPixels(0, 0, GLsizei(kWidth), GLsizei(kHeight), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// How many pixels differ by more than a step in some channel.
double differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 1) {
                ++count;
                break;
            }
    return double(count);
}

struct Scene {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    ZStore::CDatabase* shaders = nullptr;
    std::unique_ptr<PlanetTest::ColouredPlanet> planet;
    // The planet's first frame once loaded: both sides' last frames are compared to it.
    std::vector<uint8_t> reference;
};

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "planet bench", kWidth, kHeight, nullptr, nullptr, false))) {
            std::fprintf(stderr, "no OpenGL device\n");
            std::exit(1);
        }
        s.screen = new ZScene::CScreen;
        (*s.screen)->begin(s.device.get());
        s.shaders = new ZStore::CDatabase("file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly);
        s.planet = std::make_unique<PlanetTest::ColouredPlanet>(s.device.get(), kWidth, kHeight);
        if (!s.planet->profile || !s.planet->load()) {
            std::fprintf(stderr, "the planet did not load\n");
            std::exit(1);
        }
        s.planet->frame();
        ZDraw::gl.glFinish();
        s.reference = framePixels();
        return s;
    }();
    return made;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void PlanetRenderer(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    double updating = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p.update();
        p.applyCamera();
        // The scheduling alone: the planet's cull and its renderers queued.
        p.planet->scheduleRender(p.context.get(), s.device.get(), p.profile.get(), nullptr, 0);
        p.context->resetQueuedCount();
        const auto scheduled = std::chrono::steady_clock::now();
        s.device->clear(ZDraw::kClearAll);
        p.context->render(p.planet.get());
        ZDraw::gl.glFinish();
        const auto end = std::chrono::steady_clock::now();
        updating += seconds(scheduled - start);
        total += seconds(end - start);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["update_and_schedule_share"] = total > 0.0 ? updating / total : 0.0;
    state.counters["pixels_unlike_planet"] = differingPixels(s.reference, framePixels());
}

// What the hand loop draws, read from the planet after a frame: per chunk slot its
// colour map's GL texture, height range and group colour; per patch the GL vertex
// buffer the device made for it, an index buffer of the same indices and its node
// matrix and centroid.
struct HandPatch {
    GLuint vertices = 0;
    // The vertex size and the offsets of the position and the two texture coordinates.
    GLsizei stride = 0;
    size_t offsets[3] = {};
    GLuint indices = 0;
    GLsizei indexCount = 0;
    GLuint largestIndex = 0;
    ZMath::Matrix4f nodeMatrix;
    ZMath::Vec4f centroid;
};

struct HandSlot {
    GLuint colourMap = 0;
    ZMath::Vec4f heightRange;
    ZMath::Vec4f groupColour;
    std::vector<HandPatch> patches;
};

// The chunk program's uniforms the planet sets once for all chunks, by the draw state
// that carries each.
struct FrameUniform {
    const char* name;
    uint32_t state;
    bool matrix;
};

const FrameUniform kFrameUniforms[] = {
    {"StateAmbientColor", ZDraw::StateAmbientColor, false},
    {"PlanetSunDirection", HV::kSunDirectionState, false},
    {"PlanetEyePosition", HV::kEyePositionState, false},
    {"PlanetDetailConstants", HV::kDetailConstantsState, false},
    {"PlanetDetailScale", HV::kDetailScaleState, false},
    {"PlanetFrameMatrix", HV::kFrameMatrixState, true},
    {"PlanetMaterialColours", HV::kMaterialColoursState, true},
};

// The GL vertex buffer the device binds for the model: drawn once through the shader.
GLuint vertexBufferOf(ZDraw::Shader* drawShader, ZDraw::Model* model)
{
    drawShader->renderModel(model, 0);
    GLint name = 0;
    ZDraw::gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &name);
    return GLuint(name);
}

// An index buffer holding the model's indices (a lock maps them for reading too).
GLuint indexBufferOf(ZDraw::Model* model, GLuint& largest)
{
    const uint32_t count = model->getIndexCount();
    const auto* source = static_cast<const uint16_t*>(model->lockIndices(0, count, ZDraw::kLockWrite));
    std::vector<uint16_t> indices(source, source + count);
    model->unlockIndices();
    largest = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    GLuint buffer = 0;
    ZDraw::gl.glGenBuffers(1, &buffer);
    ZDraw::gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    ZDraw::gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                           GL_STATIC_DRAW);
    ZDraw::gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return buffer;
}

// What the hand loop draws with: the planet's own GL program (its sampler units as the
// device set them) and the chunk slots and patches of the planet's frame.
struct HandFrame {
    GLhandleARB program = 0;
    GLint colourUnit = 0;
    std::vector<HandSlot> slots;
};

HandFrame handFrame(Scene& s)
{
    PlanetTest::ColouredPlanet& p = *s.planet;
    ZDraw::Renderer* device = s.device.get();
    p.frame();
    const auto& visible = p.planet->visibleNodes(p.view.get());
    const ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    uint32_t phase = 0;
    {
        ZUtils::Ptr<ZUtils::UInt32Collector> phases;
        p.shaderClass->getPhases(p.context.get(), device, p.profile.get(), phases.put());
        if (phases)
            phases->next(1, &phase, nullptr);
    }
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    p.shaderClass->beginPhase(p.context.get(), device, p.profile.get(), phase, drawShader.put(), phaseState.put(),
                              rebuilt);
    HandFrame frame;
    ZUtils::Ptr<ZDraw::ProgrammableShader> programmable;
    ZUtils::Ptr<ZDraw::Program> program;
    ZUtils::Ptr<ZDraw::OGLProgram> glProgram;
    if (ZUtils::succeeded(programmable.query(drawShader.get())) &&
        ZUtils::succeeded(programmable->getProgram(program.put())) && ZUtils::succeeded(glProgram.query(program.get())))
        if (const auto* glsl = dynamic_cast<const ZDraw::OGLGLSLProgram*>(glProgram.get())) {
            frame.program = glsl->glProgram();
            ZUtils::CSymbolManager symbols;
            const uint32_t colourMap = symbols->intern("colormap");
            for (size_t unit = 0; unit < glsl->samplerEntries().size(); ++unit)
                if (glsl->samplerEntries()[unit].id == colourMap)
                    frame.colourUnit = GLint(unit);
        }
    std::vector<HandSlot>& slots = frame.slots;
    for (size_t slot = 0; slot < visible.size(); ++slot) {
        HV::ChunkRuntime* runtime = visible[slot].empty() ? nullptr : p.planet->getSlotRuntime(uint32_t(slot), 0);
        if (!runtime)
            continue;
        HandSlot& hand = slots.emplace_back();
        ZUtils::Ptr<HV::Texture> map;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        ZUtils::Ptr<ZDraw::OGLSamplerIdentity> glSampler;
        if (ZUtils::succeeded(HV::getSourceAssetData(runtime, HV::kChunkMapsCategory, HV::kColourMapKey, map.put())) &&
            ZUtils::succeeded(map->getDrawSampler(sampler.put())) &&
            ZUtils::succeeded(glSampler.query(sampler.get())) && glSampler->texture())
            hand.colourMap = glSampler->texture()->glName();
        // No height map is filed: the planet sets the range (0, 0).
        hand.heightRange = ZMath::Vec4f(0.0f);
        const float* colour = HV::kGroupColours[runtime->getKey().group % 10];
        hand.groupColour = ZMath::Vec4f(colour[0], colour[1], colour[2], colour[3]);
        for (HV::PlanetNode* node : visible[slot]) {
            if (!node->drawModel())
                continue;
            HandPatch& patch = hand.patches.emplace_back();
            patch.vertices = vertexBufferOf(drawShader.get(), node->drawModel());
            ZUtils::Ptr<ZDraw::VertexArray> array;
            node->drawModel()->getVertexArray(array.put());
            const ZUtils::Ptr<ZDraw::OGLVertexArray> glArray = ZDraw::OGLVertexArray::fromForeign(array.get());
            patch.stride = GLsizei(glArray->vertexSize());
            patch.offsets[0] = glArray->component(ZDraw::kSemanticPosition, 0)->offset;
            patch.offsets[1] = glArray->component(ZDraw::kSemanticTexture, 0)->offset;
            patch.offsets[2] = glArray->component(ZDraw::kSemanticTexture, 1)->offset;
            patch.indexCount = GLsizei(node->drawModel()->getIndexCount());
            patch.indices = indexBufferOf(node->drawModel(), patch.largestIndex);
            patch.nodeMatrix = node->makeNodeMatrix(world);
            patch.centroid = node->centroid();
        }
    }
    p.shaderClass->endPhase(p.context.get(), device, p.profile.get(), phase, phaseState.get());
    return frame;
}

// The same patches drawn by GL calls alone: the planet's chunk program and the frame's
// uniforms set once; per chunk slot its colour map bound and its height range and
// group colour set; per patch the world-view-projection matrix and centroid
// uploaded, the vertex buffer's three streams pointed at, the index buffer bound and
// the range drawn.
void HandLoop(benchmark::State& state)
{
    Scene& s = scene();
    ZDraw::GLWindowDevice& device = *s.device;
    const HandFrame frame = handFrame(s);
    const std::vector<HandSlot>& slots = frame.slots;
    const GLhandleARB program = frame.program;
    const GLint colourUnit = frame.colourUnit;
    ZMath::Matrix4f view, projection, viewProjection;
    device.getState(ZDraw::StateViewMatrix, 0, view);
    device.getState(ZDraw::StateProjectionMatrix, 0, projection);
    viewProjection.product(view, projection);

    if (!program) {
        state.SkipWithError("the planet draws with no GLSL program");
        return;
    }
    auto& gl = ZDraw::gl;
    device.makeCurrent();
    const GLint worldViewProjection = gl.glGetUniformLocationARB(program, "StateWorldViewProjectionMatrix");
    const GLint centroid = gl.glGetUniformLocationARB(program, "PlanetNodeCentroid");
    const GLint heightRange = gl.glGetUniformLocationARB(program, "PlanetHeightRange");
    const GLint groupColour = gl.glGetUniformLocationARB(program, "PlanetGroupColour");
    gl.glUseProgramObjectARB(program);
    for (const FrameUniform& uniform : kFrameUniforms) {
        const GLint location = gl.glGetUniformLocationARB(program, uniform.name);
        if (uniform.matrix) {
            ZMath::Matrix4f value = ZMath::Matrix4f::identity;
            device.getState(uniform.state, 0, value);
            gl.glUniformMatrix4fvARB(location, 1, GL_FALSE, &value[0].x);
        } else {
            ZMath::Vec4f value(0.0f);
            device.getState(uniform.state, 0, value);
            gl.glUniform4fvARB(location, 1, &value.x);
        }
    }
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    for (GLenum set : {GL_TEXTURE0, GL_TEXTURE1}) {
        gl.glClientActiveTexture(set);
        gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // The device remembers what each unit holds: it gets back what it left there.
    gl.glActiveTexture(GLenum(GL_TEXTURE0 + colourUnit));
    GLint deviceTexture = 0;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &deviceTexture);
    uint32_t drawn = 0;
    for (auto _ : state) {
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawn = 0;
        for (const HandSlot& slot : slots) {
            gl.glBindTexture(GL_TEXTURE_2D, slot.colourMap);
            gl.glUniform4fvARB(heightRange, 1, &slot.heightRange.x);
            gl.glUniform4fvARB(groupColour, 1, &slot.groupColour.x);
            for (const HandPatch& patch : slot.patches) {
                ZMath::Matrix4f product;
                product.product(patch.nodeMatrix, viewProjection);
                gl.glUniformMatrix4fvARB(worldViewProjection, 1, GL_FALSE, &product[0].x);
                gl.glUniform4fvARB(centroid, 1, &patch.centroid.x);
                gl.glBindBuffer(GL_ARRAY_BUFFER, patch.vertices);
                gl.glVertexPointer(4, GL_FLOAT, patch.stride, reinterpret_cast<const void*>(patch.offsets[0]));
                gl.glClientActiveTexture(GL_TEXTURE0);
                gl.glTexCoordPointer(2, GL_FLOAT, patch.stride, reinterpret_cast<const void*>(patch.offsets[1]));
                gl.glClientActiveTexture(GL_TEXTURE1);
                gl.glTexCoordPointer(3, GL_FLOAT, patch.stride, reinterpret_cast<const void*>(patch.offsets[2]));
                gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, patch.indices);
                gl.glDrawRangeElements(GL_TRIANGLES, 0, patch.largestIndex, patch.indexCount, GL_UNSIGNED_SHORT,
                                       nullptr);
                ++drawn;
            }
        }
        gl.glFinish();
    }
    state.counters["pixels_unlike_planet"] = differingPixels(s.reference, framePixels());
    gl.glUseProgramObjectARB(0);
    gl.glBindTexture(GL_TEXTURE_2D, GLuint(deviceTexture));
    gl.glActiveTexture(GL_TEXTURE0);
    for (GLenum set : {GL_TEXTURE1, GL_TEXTURE0}) {
        gl.glClientActiveTexture(set);
        gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (const HandSlot& slot : slots)
        for (const HandPatch& patch : slot.patches)
            gl.glDeleteBuffers(1, &patch.indices);
    device.setBoundVertexArray(nullptr);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["patches"] = double(drawn);
}

BENCHMARK(PlanetRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
