// A star field of 1,000,000 catalogue stars drawn at 1280 x 720 on the OpenGL device
// offscreen, against a hand loop drawing the same points: the field's own GLSL
// shaders linked straight from their files, the same states and values, and one
// glDrawArrays of points per batch the field draws (the batches whose cone meets the
// view's). Each frame is cleared and finished, so both sides wait for the same
// rasterisation; the field's side adds its scheduling, its sky projection, its view
// cone culling and the device's state handling. Run with SDL_VIDEODRIVER=offscreen (the
// default here).
#include <benchmark/benchmark.h>

#include <math.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "SkyPlacement.h"
#include "StarFieldImpl.h"
#include "SyntheticCatalogue.h"
#include "misctest/MainProfileRenderHelper.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zbench/Interleaved.h"
#include "zdrawstates/States.h"
#include "zio/URIManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderHelper.h"
#include "zrender/ShaderProfile.h"
#include "zrendertest/ViewRoot.h"
#include "zrendertools/ProfileCompiler.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using ZDraw::gl;
using ZMath::Vec3;
using ZUtils::Ptr;

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
constexpr uint32_t kStars = 1000000;
constexpr float kAspect = float(kWidth) / float(kHeight);
constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;

const HVTest::MainProfileRegistration sHelper;

// The camera at the origin looking along this direction, between the axes.
const Vec3<float> kLook(0.48f, 0.36f, 0.8f);

ZMath::Matrix4f viewMatrix()
{
    ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
    camera.setRotation(kLook, Vec3<float>(0.0f, 1.0f, 0.0f));
    ZMath::Matrix4f view;
    view.invert(camera);
    return view;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One batch as a GL buffer of its own: position, colour (red first, as the device
// keeps it) and brightness per star.
struct HandBatch {
    GLuint buffer = 0;
    GLsizei count = 0;
};

struct HandProgram {
    GLhandleARB program = 0;
    std::vector<HandBatch> batches;
};

struct Scene {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    Ptr<ZStore::Database> shaders;
    Ptr<ZRender::ShaderProfile> profile;
    Ptr<ZRender::RenderContext> context;
    Ptr<HV::StarField> field;
    Ptr<ZRender::Renderable> root;
    HandProgram infinite;
    HandProgram inverse;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The batches the field draws from this view: those whose cone meets the view's.
HandProgram handProgram(ZDraw::GLWindowDevice& device, const HV::StarFieldImpl& field, bool inverse,
                        const char* vertexFile, float viewHalfAngle)
{
    HandProgram hand;
    const std::string vertex = fileText(std::string(STARS_SHADERS "/") + vertexFile);
    const std::string fragment = fileText(STARS_SHADERS "/star.frag");
    hand.program = device.linkProgram(device.compileShader(GL_VERTEX_SHADER_ARB, vertex.c_str(), 0, nullptr),
                                      device.compileShader(GL_FRAGMENT_SHADER_ARB, fragment.c_str(), 0, nullptr));
    if (!hand.program)
        fail("the star shaders do not link");
    const float look = sqrtf(kLook.x * kLook.x + kLook.y * kLook.y + kLook.z * kLook.z);
    for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
        const HV::StarBatch& batch = field.batch(inverse, cone);
        const ZMath::Vec4f& a = batch.axis;
        const float cosine = (a.x * kLook.x + a.y * kLook.y + a.z * kLook.z) / look;
        if (acosf(fminf(fmaxf(cosine, -1.0f), 1.0f)) > batch.coneAngle + viewHalfAngle)
            continue;
        std::vector<uint8_t> data(batch.count * 20);
        for (size_t i = 0; i < batch.count; ++i) {
            uint8_t* star = data.data() + i * 20;
            std::memcpy(star, &batch.positions[i], 12);
            std::memcpy(star + 12, &batch.colours[i], 4);
            std::swap(star[12], star[14]);
            std::memcpy(star + 16, &batch.brightness[i], 4);
        }
        HandBatch made;
        gl.glGenBuffers(1, &made.buffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, made.buffer);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size()), data.data(), GL_STATIC_DRAW);
        made.count = GLsizei(batch.count);
        hand.batches.push_back(made);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    return hand;
}

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "star field bench", kWidth, kHeight, nullptr, nullptr, false)))
            fail("no OpenGL device");
        s.screen = new ZScene::CScreen;
        Ptr<ZScene::SceneContext> sceneContext;
        if (ZUtils::failed((*s.screen)->getSceneContext(sceneContext.put())) || !sceneContext)
            fail("no scene context");
        sceneContext->setExtent(float(kWidth), float(kHeight));

        s.shaders = Ptr<ZStore::Database>(ZStore::CMemoryDatabase::kCLSID);
        s.shaders->setMode(ZStore::ReadWrite);
        s.shaders->open();
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> source;
        Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
        if (!compiler || ZUtils::failed(uris->resolve(STARS_SHADERS "/stars-glsl.profile", source.put())) ||
            ZUtils::failed(compiler->compile(source.get(), s.shaders.get(), s.profile.put(), ZRender::kImportPrograms)))
            fail("the star profile does not compile");
        HVTest::MainProfileRenderHelper::mainProfile() = s.profile.get();
        s.context = Ptr<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        s.context->setRenderer(s.device.get());
        s.context->setShaderProfile(s.profile.get());
        s.context->setNearClip(kNear);
        s.context->setFarClip(kFar);
        const float window[4] = {-kAspect, -1.0f, kAspect, 1.0f};
        s.context->setViewport(window);

        s.field = HV::CStarField();
        if (ZUtils::failed(s.field->setStarFieldData(StarsTest::makeCatalogue(kStars).get())))
            fail("the catalogue does not split");
        s.field->setBatchLevel(4);
        Ptr<ZRender::Renderable> drawn;
        drawn.query(s.field.get());
        s.root = ZUtils::make<ZRenderTest::ViewRoot>(drawn.get(), viewMatrix(), 1.0f, kAspect);

        // The view's half angle as the field takes it: to the window's corner.
        const float corner = sqrtf(kAspect * kAspect + 1.0f);
        const float viewHalfAngle = atanf(corner / kNear);
        const auto& impl = *static_cast<const HV::StarFieldImpl*>(s.field.get());
        s.infinite = handProgram(*s.device, impl, false, "star-infinite.vert", viewHalfAngle);
        s.inverse = handProgram(*s.device, impl, true, "star-inverse.vert", viewHalfAngle);
        return s;
    }();
    return made;
}

void StarField(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.device->clear(ZDraw::kClearAll);
        s.context->render(s.root.get());
        gl.glFinish();
    }
    s.device->setBoundVertexArray(nullptr);
    state.SetItemsProcessed(state.iterations() * kStars);
}

// The uniforms both star shaders read, with the values the field gives them.
void setUniforms(const Scene& s, GLhandleARB program, const ZMath::Matrix4f& view, const ZMath::Matrix4f& projection)
{
    auto at = [program](const char* name) { return gl.glGetUniformLocationARB(program, name); };
    ZMath::Matrix4f viewProjection;
    viewProjection.product(view, projection);
    gl.glUniformMatrix4fvARB(at("StateWorldViewProjectionMatrix"), 1, GL_FALSE, &viewProjection[0].x);
    gl.glUniformMatrix4fvARB(at("StateWorldViewMatrix"), 1, GL_FALSE, &view[0].x);
    gl.glUniform1fARB(at("StarBrightness"), s.field->getStarBrightness());
    gl.glUniform1fARB(at("StarSizeExponent"), 0.6f);
    gl.glUniform1fARB(at("StarFluxBase"), 1.01f);
    gl.glUniform1fARB(at("StarMaxSize"), 40.0f);
    gl.glUniform1fARB(at("StarMinSize"), 3.0f);
    gl.glUniform1fARB(at("StarFarDistance"), 0.9f * HV::parallaxDistance(HV::kNearParallax));
    gl.glUniform1fARB(at("StarMaxLuminance"), s.field->getMaxLuminance());
    gl.glUniform1fARB(at("StarLuminanceFactor"), s.field->getLuminanceFactor());
    const float viewport[4] = {float(kWidth), float(kHeight), 1.0f, 1.0f};
    gl.glUniform4fvARB(at("StarViewport"), 1, viewport);
}

void drawHand(const HandProgram& hand)
{
    gl.glUseProgramObjectARB(hand.program);
    for (const HandBatch& batch : hand.batches) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, batch.buffer);
        gl.glVertexPointer(3, GL_FLOAT, 20, nullptr);
        gl.glColorPointer(4, GL_UNSIGNED_BYTE, 20, reinterpret_cast<const void*>(12));
        gl.glTexCoordPointer(1, GL_FLOAT, 20, reinterpret_cast<const void*>(16));
        gl.glDrawArrays(GL_POINTS, 0, batch.count);
    }
}

// The hand loop's GL state: the field's programs with their uniforms, no depth, added
// by the source's alpha, sizes from the programs, the three arrays on.
void beginHand(const Scene& s)
{
    s.device->makeCurrent();
    // The sky projection as the field makes it: the view's window pushed out to the far
    // clip distance, from there to infinity.
    ZRender::CRenderHelper helper;
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    const float extent[2] = {float(kWidth), float(kHeight)};
    const float scale[2] = {1.0f, 1.0f};
    float window[4] = {-kAspect, -1.0f, kAspect, 1.0f};
    for (float& corner : window)
        corner *= kFar / kNear;
    helper->projectionMatrix(projection, extent, scale, true, kFar, 0.0f, window);
    const ZMath::Matrix4f view = viewMatrix();
    for (const HandProgram* hand : {&s.infinite, &s.inverse}) {
        gl.glUseProgramObjectARB(hand->program);
        setUniforms(s, hand->program, view, projection);
    }
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    gl.glEnable(GL_VERTEX_PROGRAM_POINT_SIZE_ARB);
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glEnableClientState(GL_COLOR_ARRAY);
    gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void endHand()
{
    gl.glUseProgramObjectARB(0);
    gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glDisableClientState(GL_COLOR_ARRAY);
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glDisable(GL_VERTEX_PROGRAM_POINT_SIZE_ARB);
    gl.glDisable(GL_BLEND);
    gl.glDepthMask(GL_TRUE);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void drawFrameByHand(const Scene& s)
{
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawHand(s.infinite);
    drawHand(s.inverse);
    gl.glFinish();
}

void HandLoop(benchmark::State& state)
{
    Scene& s = scene();
    beginHand(s);
    for (auto _ : state)
        drawFrameByHand(s);
    endHand();
    state.SetItemsProcessed(state.iterations() * kStars);
}

// The lit pixels of the frame and the sum of their channels.
std::pair<size_t, uint64_t> frameLight()
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t lit = 0;
    uint64_t sum = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint32_t light = uint32_t(pixels[i]) + pixels[i + 1] + pixels[i + 2];
        lit += light != 0;
        sum += light;
    }
    return {lit, sum};
}

// Both sides draw the same picture (to rounding), or the comparison means nothing.
void checkSamePicture()
{
    Scene& s = scene();
    s.device->clear(ZDraw::kClearAll);
    s.context->render(s.root.get());
    gl.glFinish();
    s.device->setBoundVertexArray(nullptr);
    const auto field = frameLight();
    beginHand(s);
    drawFrameByHand(s);
    const auto hand = frameLight();
    endHand();
    std::printf("lit pixels: star field %zu, hand loop %zu\n", field.first, hand.first);
    if (field.first == 0 || field.first != hand.first || field.second != hand.second)
        fail("the hand loop does not draw the star field's picture");
}

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The field writes its batch level to the user's registry: a private one here.
    ZTest::TempFolder configuration;
    setenv("XDG_CONFIG_HOME", configuration.path().c_str(), 1);
    registerInterleaved(
        3, {{"StarField", &StarField, realTimeInMilliseconds}, {"HandLoop", &HandLoop, realTimeInMilliseconds}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    checkSamePicture();
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto field = reporter.best("StarField");
    const auto hand = reporter.best("HandLoop");
    if (field && hand)
        std::printf("\n%u stars at %u x %u: star field %.2f ms, hand loop %.2f ms, ratio %.3f (goal 1.3)\n", kStars,
                    kWidth, kHeight, *field * 1e3, *hand * 1e3, *field / *hand);
    HVTest::MainProfileRenderHelper::mainProfile() = nullptr;
    benchmark::Shutdown();
    return 0;
}
