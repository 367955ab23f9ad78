// A cascaded shadow drawn on OpenGL offscreen and read back: the cast pass and the two
// GLSL shader profiles are compiled from profile text by the profile compiler; the
// cascade render draws a square seen by a spot light into its depth map through the
// application's light matrix provider, and a plane behind the square samples the map.
// The pixels where a computation on the processor puts the square's shadow (its
// corners projected from the light onto the plane) come out darker than the lit rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowProjection.h"
#include "render/HVCascadeRender.h"
#include "render/HVLightMatrixProvider.h"
#include "render/HVSpotLight.h"
#include "zdrawopengltest/ShaderTestSupport.h"
#include "zio/URIManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/RenderTarget.h"
#include "zrender/Shader.h"
#include "zrender/ShaderProfile.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZTest::symbol;
using ZUtils::Ptr;

constexpr float kDegree = 0.017453292f;
// Has to agree with the phase 9 written into the two profile texts, which cannot use the constant;
// otherwise the draws would ask for a phase that the shader classes do not declare.
constexpr uint32_t kDrawPhase = 9;

// The camera sits at (3, 0, 0) looking along +z, its window at distance 1 spanning
// x -0.6..0.6 and y -0.45..0.45. The light sits at the origin looking along +z. The
// square (the caster) lies in z = 5 over x 1..2, y -0.5..0.5; the plane in z = 10.
constexpr float kCameraX = 3.0f;
constexpr float kWindowX = 0.6f, kWindowY = 0.45f;
constexpr float kCasterZ = 5.0f, kPlaneZ = 10.0f;
constexpr float kCasterLeft = 1.0f, kCasterRight = 2.0f, kCasterHalfHeight = 0.5f;

const char* const kCastVertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                                "void main() { gl_Position = StateWorldViewProjectionMatrix * gl_Vertex; }\n";
const char* const kCastFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
// The light matrix array is read at index 1 because the first slice's matrix is published there,
// not at 0, hence the size of 2 for one map. gl_Vertex goes into it unchanged, which works as the
// models are built in world coordinates.
const char* const kReceiveVertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                                   "uniform mat4 lightViewAdjProjMat[2];\n"
                                   "varying vec4 lightClip;\n"
                                   "void main() {\n"
                                   "    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;\n"
                                   "    lightClip = lightViewAdjProjMat[1] * gl_Vertex;\n"
                                   "}\n";
const char* const kReceiveFragment = "uniform sampler2DShadow HVShadowMap;\n"
                                     "uniform float HVZBias;\n"
                                     "uniform vec4 tint;\n"
                                     "varying vec4 lightClip;\n"
                                     "void main() {\n"
                                     "    vec3 p = lightClip.xyz / lightClip.w;\n"
                                     "    float lit = shadow2D(HVShadowMap, vec3(p.xy * 0.5 + 0.5, p.z + HVZBias)).r;\n"
                                     "    gl_FragColor = vec4(tint.rgb * (0.3 + 0.7 * lit), 1.0);\n"
                                     "}\n";

// The type solid and the phase are the same as in the receiving profile, so that Scene::draw can
// ask either profile in the same way. The quoted file names have to match those that
// compileProfiles writes.
const char* const kCastProfile = "profile hv-shadowmap-cast-profile-glsl\n"
                                 "shader-class-type solid { fields { Vec3f Position } }\n"
                                 "shader-class cast-depth { shader-class-type solid phase 9\n"
                                 "    glsl { vertex \"cast.vert\" fragment { \"cast.frag\" } } }\n";
// The first line pulls in the cast profile, so compiling this text yields both. The cascade render
// looks for shadowmap-cast-render; cast-pass implements it, clears the 128 x 128 depth texture and
// draws the scene again under the cast profile, with the light's view and projection taken from
// the two states declared at the top.
const char* const kProfiles = "profile halvoran-profile-glsl compile \"cast.profile\"\n"
                              "state Matrix4f lightViewMat { } state Matrix4f lightProjMat { }\n"
                              "shader-class receive { shader-class-type solid phase 9\n"
                              "    glsl { vertex \"receive.vert\" fragment { \"receive.frag\" } } }\n"
                              "render-texture shadowDepth { extent 128 128 format CPixelFormatD16 levels 1 }\n"
                              "render-target shadowTarget { depth shadowDepth }\n"
                              "virtual-renderable shadowmap-cast-render { }\n"
                              "renderable cast-pass { implements shadowmap-cast-render { priority 1 } clear { depth }\n"
                              "    render-scene { profile hv-shadowmap-cast-profile-glsl target shadowTarget\n"
                              "                   view lightViewMat projection lightProjMat } }\n";

// The scene: lit by the light in every context; under the main profile it has the
// cascade render draw its maps, then draws the plane (grey) and the square (blue)
// with the receiving shader; under the cast profile it draws the square's depth.
class Scene final : public ZUtils::Implement<ZRender::Renderable> {
public:
    // Runs again for the cast pass's own context, so that the light is known there too. The scene
    // queues itself for a single phase, which gives one render call per context.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        ZRender::Light* lights[] = {light};
        context->setLights(nullptr, lights, 1);
        return context->queueRenderable(this, ZRender::kPhaseSimpleLighting, 0, nullptr, 0, 0);
    }
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown*) override
    {
        // The profile tells the two passes apart. The cascade render comes first because it fills
        // the depth map and publishes the matrix, the bias and the sampler that the receiving
        // shader reads. It re-enters this method under the cast profile; that branch draws the
        // square and does not call the cascade, which ends the recursion.
        if (profile == mainProfile) {
            cascade->render(context, device, profile, phase, nullptr);
            device->setState(symbol("tint"), 0, ZDraw::Vec4f(0.9f, 0.9f, 0.9f, 1.0f));
            draw(context, device, profile, plane);
            device->setState(symbol("tint"), 0, ZDraw::Vec4f(0.2f, 0.3f, 1.0f, 1.0f));
            draw(context, device, profile, caster);
        } else if (profile == castProfile) {
            ++castDraws;
            draw(context, device, profile, caster);
        }
        return ZUtils::kSuccess;
    }

    // Plain pointers set by the test, whose own Ptrs have to outlive the frame. The two profiles
    // are compared by address in render.
    ZRender::Light* light = nullptr;
    ZRender::ShaderProfile* mainProfile = nullptr;
    ZRender::ShaderProfile* castProfile = nullptr;
    HV::HVCascadeRender* cascade = nullptr;
    ZDraw::Model* plane = nullptr;
    ZDraw::Model* caster = nullptr;
    int castDraws = 0;
    int failedDraws = 0;

private:
    // Draws the model with the profile's shader class for the type solid: resolve the class, open
    // the phase, draw, close the phase. The same call yields the depth shader under the cast
    // profile and the receiving one under the main profile. Failures go into failedDraws, because
    // render reports success regardless.
    void draw(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
              ZDraw::Model* model)
    {
        ZRender::ShaderClass* chosen = nullptr;
        ZRender::ShaderProfileContext* cache = nullptr;
        if (ZUtils::failed(profile->resolveShaderClass(context, device, symbol("solid"), &chosen, &cache)) || !chosen) {
            ++failedDraws;
            return;
        }
        Ptr<ZRender::ShaderClass> shaderClass;
        shaderClass.attach(chosen);
        Ptr<ZRender::ShaderProfileContext> kept;
        kept.attach(cache);
        Ptr<ZDraw::Shader> shader;
        Ptr<ZUtils::Unknown> state;
        bool rebuilt = false;
        if (shaderClass->beginPhase(context, device, nullptr, kDrawPhase, shader.put(), state.put(), rebuilt) !=
                ZUtils::kSuccess ||
            !shader) {
            ++failedDraws;
            return;
        }
        // Without culling the winding of the two triangles does not matter, neither from the
        // camera nor from the light.
        shader->setState(ZDraw::StateCullBackFacing, 0, false);
        // A failed draw is counted but does not return, so that the opened phase is still closed
        // with the state beginPhase gave.
        if (ZUtils::failed(shader->renderModel(model, 0)))
            ++failedDraws;
        shaderClass->endPhase(context, device, nullptr, kDrawPhase, state.get());
    }
};

class CascadeShadowTest : public ShaderTest::OpenGLShaderTest {
protected:
    void SetUp() override
    {
        OpenGLShaderTest::SetUp();
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the database and the objects it alone keeps go before the base
        // class tears down its part.
        database = nullptr;
        OpenGLShaderTest::TearDown();
    }
    void write(const char* name, const char* text)
    {
        const std::string data(text);
        ZTest::writeFile(std::filesystem::path(folder.path()) / name,
                         std::vector<unsigned char>(data.begin(), data.end()));
    }
    Ptr<ZRender::ShaderProfile> compileProfiles()
    {
        // The files have to be in the folder before the compile: shadow.profile names cast.profile
        // and the receiving sources, and cast.profile names the cast sources.
        write("cast.vert", kCastVertex);
        write("cast.frag", kCastFragment);
        write("receive.vert", kReceiveVertex);
        write("receive.frag", kReceiveFragment);
        write("cast.profile", kCastProfile);
        write("shadow.profile", kProfiles);
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> source;
        EXPECT_EQ(uris->resolve((std::filesystem::path(folder.path()) / "shadow.profile").c_str(), source.put()),
                  ZUtils::kSuccess);
        Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
        Ptr<ZRender::ShaderProfile> profile;
        // The objects go into the test's database, which is how the test finds the cast profile by
        // name afterwards and the cascade render its cast pass. On a failure the recorded log is
        // printed with it.
        EXPECT_EQ(compiler->compile(source.get(), database.get(), profile.put(), ZRender::kImportPrograms),
                  ZUtils::kSuccess)
            << log.matching("");
        return profile;
    }
    // Two triangles over the rectangle (x0, y0) - (x1, y1) in the plane z.
    Ptr<ZDraw::Model> rectangle(float x0, float y0, float x1, float y1, float z)
    {
        Ptr<ZDraw::VertexArray> vertices;
        EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, vertices.put()), ZUtils::kSuccess);
        vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
        vertices->setVertexCount(6);
        uint32_t stride = 0;
        auto* bytes =
            static_cast<unsigned char*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 6, ZDraw::kLockWrite, stride));
        // Six separate vertices: the two triangles meet in the diagonal from (x0, y0) to (x1, y1),
        // whose ends are therefore listed twice.
        const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < 6; ++i) {
            auto* vertex = reinterpret_cast<float*>(bytes + i * stride);
            vertex[0] = corners[i][0];
            vertex[1] = corners[i][1];
            vertex[2] = z;
        }
        vertices->unlock(ZDraw::kSemanticPosition, 0);
        Ptr<ZDraw::Model> model;
        EXPECT_EQ(
            device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, vertices.get(), model.put()),
            ZUtils::kSuccess);
        if (model) {
            EXPECT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);
        }
        return model;
    }

    ZTest::TempFolder folder;
    ZTest::LogRecorder log;
    Ptr<ZStore::Database> database;
};

// Where the camera ray through the pixel's centre meets the plane, and what lies there.
enum class Seen { Caster, Shadow, Lit };
Seen expectedAt(uint32_t x, uint32_t row)
{
    // The pixel's centre, hence the 0.5, becomes a position in the camera's window at distance 1.
    // v falls as the row grows, because row 0 is the top of the frame.
    const float u = -kWindowX + (static_cast<float>(x) + 0.5f) / kWidth * 2.0f * kWindowX;
    const float v = kWindowY - (static_cast<float>(row) + 0.5f) / kHeight * 2.0f * kWindowY;
    auto onCaster = [](float px, float py) {
        return px >= kCasterLeft && px <= kCasterRight && std::fabs(py) <= kCasterHalfHeight;
    };
    // A ray reaches depth z at x = 3 + z * u. The square is asked first because it lies before the
    // plane and hides it. At v = 0, u = -0.3 meets z = 5 at x = 1.5, on the square; u = 0 meets
    // the plane at 3, which the light sees through 1.5 on the square, so shadow; u = 0.3 meets the
    // plane at 6, halved 3, so lit.
    if (onCaster(kCameraX + kCasterZ * u, kCasterZ * v))
        return Seen::Caster;
    // The plane's point seen from the light at the origin crosses z = 5 at half its x and y.
    const float px = kCameraX + kPlaneZ * u, py = kPlaneZ * v;
    return onCaster(px * kCasterZ / kPlaneZ, py * kCasterZ / kPlaneZ) ? Seen::Shadow : Seen::Lit;
}

TEST_F(CascadeShadowTest, TheSquaresShadowFallsWhereTheLightPutsIt)
{
    auto mainProfile = compileProfiles();
    ASSERT_TRUE(mainProfile);
    auto castProfile = ZStore::findNamedObject<ZRender::ShaderProfile>("hv-shadowmap-cast-profile-glsl");
    ASSERT_TRUE(castProfile);
    Ptr<HV::HVLightMatrixProvider> provider;
    ASSERT_EQ(database->createObject(0, "cascadeLightMatrix", HV::kHVLightMatrixProviderClass,
                                     HV::HVLightMatrixProvider::kIID, provider.putVoid()),
              ZUtils::kSuccess);

    auto light = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    light->setShadows(1);
    // A full angle of 90 degrees makes the light's window as wide to each side as it is deep: 10
    // at the plane. The camera sees the plane over x -3 to 9 and y -4.5 to 4.5, so the visible
    // part lies within that window, and its depth of 10 within the range of 20.
    light->setConeMaxAngle(0, 90.0f * kDegree);
    light->setConeFrontClip(0, 1.0f);
    light->setConeRange(0, 20.0f);
    auto cascade = ZTest::create<HV::HVCascadeRender>(HV::kHVCascadeRenderClass);
    ASSERT_EQ(cascade->setMapCount(1), ZUtils::kSuccess);

    auto plane = rectangle(-20.0f, -20.0f, 20.0f, 20.0f, kPlaneZ);
    auto caster = rectangle(kCasterLeft, -kCasterHalfHeight, kCasterRight, kCasterHalfHeight, kCasterZ);
    auto scene = ZUtils::make<Scene>();
    scene->light = light.get();
    scene->mainProfile = mainProfile.get();
    scene->castProfile = castProfile.get();
    scene->cascade = cascade.get();
    scene->plane = plane.get();
    scene->caster = caster.get();

    // The camera: its view and a projection of its window, depth 0..1 over 1..20.
    const float n = 1.0f, f = 20.0f;
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    view.setPosition(ZMath::Vec3<float>(-kCameraX, 0.0f, 0.0f));
    const ZMath::Matrix4f projection = RenderTest::windowProjection(kWindowX, kWindowY, n, f);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    device->declareUserState(symbol("tint"), 0, ZDraw::kStateVec4f, "");
    device->setState(ZDraw::StateDepthTest, 0, true);
    device->setState(ZDraw::StateDepthWrite, 0, true);

    Ptr<ZRender::RenderContext> context(ZRender::CRenderContext::kCLSID);
    context->setRenderer(device.get());
    context->setShaderProfile(mainProfile.get());
    // The cascade render splits the range between the context's clip distances and scales the
    // context's viewport, so these have to describe the same camera as the projection set on the
    // device.
    context->setNearClip(n);
    context->setFarClip(f);
    const float window[4] = {-kWindowX, -kWindowY, kWindowX, kWindowY};
    context->setViewport(window);
    context->setExtent(kWidth, kHeight);
    ZRender::CDefaultRenderTarget screen;
    context->setRenderTarget(screen.get());

    clear(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    device->clear(ZDraw::kClearAll);
    ASSERT_EQ(context->render(scene.get()), ZUtils::kSuccess);
    EXPECT_EQ(scene->failedDraws, 0) << log.matching("");
    EXPECT_EQ(scene->castDraws, 1) << "one map, drawn once";

    const auto frame = readFrame();
    writePng(frame, "cascade_shadow.png");
    // Pixels next to a boundary may fall either way: only those whose neighbours all
    // agree are judged.
    auto settled = [](uint32_t x, uint32_t row) {
        const Seen here = expectedAt(x, row);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Signed arithmetic, so that the neighbour left of column 0 is -1 and is skipped
                // rather than wrapping round; neighbours outside the frame do not count against a
                // border pixel.
                const int nx = int(x) + dx, ny = int(row) + dy;
                if (nx >= 0 && ny >= 0 && nx < int(kWidth) && ny < int(kHeight) &&
                    expectedAt(uint32_t(nx), uint32_t(ny)) != here)
                    return false;
            }
        return true;
    };
    // Both start at the opposite end of the scale, so that pixels of the kind can replace them.
    int darkestLit = 255, brightestShadow = 0;
    size_t shadowPixels = 0, litPixels = 0, casterPixels = 0;
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (!settled(x, row))
                continue;
            const auto& pixel = frame[row * kWidth + x];
            switch (expectedAt(x, row)) {
            case Seen::Caster:
                ++casterPixels;
                // Light and shadow scale the channels alike, so blue 1.0 stays above red 0.2 even
                // if the square is darkened by its own depth in the map.
                EXPECT_GT(pixel[2], pixel[0]) << "the square is blue at " << x << "," << row;
                break;
            case Seen::Shadow:
                ++shadowPixels;
                brightestShadow = std::max(brightestShadow, int(pixel[0]));
                break;
            case Seen::Lit:
                ++litPixels;
                darkestLit = std::min(darkestLit, int(pixel[0]));
                break;
            }
        }
    // Without pixels of a kind the extremes would keep their start values, and the comparison
    // below could pass without having judged one.
    ASSERT_GT(shadowPixels, 20u);
    ASSERT_GT(litPixels, 200u);
    ASSERT_GT(casterPixels, 20u);
    // The worst pixels of both kinds are compared. By the shader's factors about 69 + 60 = 129
    // stays well below about 230, which leaves room for filtering and rounding.
    EXPECT_LT(brightestShadow + 60, darkestLit) << "shadowed pixels are darker than every lit one";
}

} // namespace
