// The standard shader lighting a sphere with the device's lights (checked against the
// same lighting and interpolation done on the processor), its fragment program text,
// the programmable shader's samplers and program, and restore blocks.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "OGLStandardShader.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Vertices are copied into the vertex array with memcpy as three packed floats, so the members
// must stay x, y, z with nothing added.
struct Vec3 {
    float x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The length must not be zero. The point light sits at z = 1 and the vertices at z = 0, so the
// vector between them is at least 1 long.
Vec3 normalised(Vec3 a)
{
    return a * (1.0f / std::sqrt(dot(a, a)));
}

// The scene: a hemisphere facing the viewer, lit by a directional and a point light
// under identity matrices, with ambient, diffuse and specular material colours.
constexpr float kCentreX = 32.0f;
constexpr float kCentreY = 24.0f;
constexpr float kRadius = 20.0f;
// This is the way the light travels, away from its source. The device's light takes it as it
// stands, while light() reverses it to get the direction towards the light.
const Vec3 kDirectionalTravel = normalised({-0.5f, -0.5f, -0.7f});
const Vec3 kDirectionalColour = {1.0f, 0.9f, 0.7f};
// Eye space equals clip space here, so this is the lower left corner of the window, in front of
// the surface, whose normals point towards +z.
const Vec3 kPointPosition = {-1.0f, -1.0f, 1.0f};
const Vec3 kPointColour = {0.0f, 0.3f, 0.6f};
// These four values feed both the reference and the device states set in the sphere test, so a
// change here reaches both sides.
constexpr float kAmbientLight = 0.1f;
constexpr float kDiffuse = 0.8f;
constexpr float kSpecular = 0.5f;
constexpr float kShininess = 20.0f;

// Only clip and normal are handed to the device. The two colours are the reference's own, kept
// apart because each is clamped at the vertex before their sum is clamped at the pixel.
struct LitVertex {
    Vec3 clip;
    Vec3 normal;
    Vec3 primary;
    Vec3 secondary;
};

Vec3 clamped(Vec3 v)
{
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f)};
}

// Fixed-function lighting of one vertex (eye space = clip space here; the viewer at
// infinity looks down -z).
void light(LitVertex& v)
{
    // The material's ambient colour is white and its emissive colour black, so the sum starts at
    // the ambient light alone. For a normal of (0, 0, 1) the directional light has a diffuse
    // factor of about 0.704, and red becomes 0.1 + 0.8 * 0.704 = 0.663; the point light has no red
    // to add.
    Vec3 primary = {kAmbientLight, kAmbientLight, kAmbientLight};
    Vec3 secondary = {0, 0, 0};
    const std::pair<Vec3, Vec3> lights[2] = {{kDirectionalTravel * -1.0f, kDirectionalColour},
                                             {normalised(kPointPosition - v.clip), kPointColour}};
    for (const auto& [toLight, colour] : lights) {
        const float diffuse = std::max(dot(v.normal, toLight), 0.0f);
        primary = primary + colour * (kDiffuse * diffuse);
        // A vertex turned away from a light gets no highlight from it, even where the half vector
        // would still give a positive product.
        if (diffuse > 0.0f) {
            const Vec3 half = normalised(toLight + Vec3{0, 0, 1});
            secondary = secondary + colour * (kSpecular * std::pow(std::max(dot(v.normal, half), 0.0f), kShininess));
        }
    }
    // Clamping happens before interpolation: a vertex sum above 1 carried on unclamped would
    // brighten the pixels around it beyond what GL draws.
    v.primary = clamped(primary);
    v.secondary = clamped(secondary);
}

// The triangles of a grid over the disc; vertices sit off the pixel centres' lines so
// that no pixel centre lies on an edge.
std::vector<LitVertex> sphereTriangles()
{
    // Vertices are two pixels apart, at x = 2i + 0.25 and y = 2j + 0.1. The diagonals miss the
    // pixel centres as well: along one, x - y is a whole number plus 0.15, while for a centre it
    // is a whole number.
    auto vertexAt = [](int i, int j) {
        const float x = 2.0f * float(i) + 0.25f;
        const float y = 2.0f * float(j) + 0.1f;
        const float dx = (x - kCentreX) / kRadius;
        const float dy = (y - kCentreY) / kRadius;
        LitVertex v{};
        // The surface is flat, with z at 0 throughout; only the normals bulge like a sphere's.
        v.clip = {x * 2.0f / kWidth - 1.0f, y * 2.0f / kHeight - 1.0f, 0.0f};
        // Grid points outside the disc are computed before they are sorted out, and for them the
        // term under the root is negative. The max keeps the root from giving NaN; their normals
        // are not of unit length, but no triangle uses them.
        v.normal = {dx, dy, std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy))};
        light(v);
        return v;
    };
    auto inside = [](const LitVertex& v) {
        const float x = (v.clip.x + 1.0f) * kWidth / 2.0f - kCentreX;
        const float y = (v.clip.y + 1.0f) * kHeight / 2.0f - kCentreY;
        return x * x + y * y <= kRadius * kRadius;
    };
    std::vector<LitVertex> triangles;
    for (int j = 0; j < int(kHeight) / 2; ++j) {
        for (int i = 0; i < int(kWidth) / 2; ++i) {
            const LitVertex a = vertexAt(i, j), b = vertexAt(i, j + 1), c = vertexAt(i + 1, j + 1),
                            d = vertexAt(i + 1, j);
            // A cell is kept whole or dropped whole, so the rim is stepped. Its two triangles
            // share the diagonal from a to c.
            if (inside(a) && inside(b) && inside(c) && inside(d))
                for (const LitVertex& v : {a, b, c, a, c, d})
                    triangles.push_back(v);
        }
    }
    return triangles;
}

// The triangles rasterised with their colours interpolated as GL does (primary and
// secondary each, summed and clamped per pixel).
Frame referenceFrame(const std::vector<LitVertex>& triangles)
{
    Frame frame;
    // The background has to equal the colour the test clears to, opaque black, because the whole
    // frame is compared.
    for (Rgba& pixel : frame.pixels)
        pixel = {0, 0, 0, 255};
    auto window = [](const Vec3& clip) {
        return Vec3{(clip.x + 1.0f) * kWidth / 2.0f, (clip.y + 1.0f) * kHeight / 2.0f, 0.0f};
    };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3 p[3] = {window(triangles[t].clip), window(triangles[t + 1].clip), window(triangles[t + 2].clip)};
        // Twice the signed area. The grid's triangles run clockwise and give a negative value: a =
        // (0, 0), b = (0, 2), c = (2, 2) gives 0 * 2 - 2 * 2 = -4. Dividing the weights by it
        // cancels the sign, so inside is positive for either winding.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        for (uint32_t row = 0; row < kHeight; ++row) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const float cx = float(x) + 0.5f;
                // Frame rows count from the top and window y from the bottom, so row 0 has its
                // centre at kHeight - 0.5.
                const float cy = float(kHeight - 1 - row) + 0.5f;
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const Vec3& q = p[(k + 1) % 3];
                    const Vec3& r = p[(k + 2) % 3];
                    // The weight of vertex k is the area spanned by the pixel centre and the
                    // opposite edge, over the whole area: 1 at the vertex, 0 on that edge,
                    // negative beyond it. The three add up to 1.
                    w[k] = ((r.x - q.x) * (cy - q.y) - (r.y - q.y) * (cx - q.x)) / area;
                }
                if (w[0] < 0 || w[1] < 0 || w[2] < 0)
                    continue;
                // Plain linear weights are enough: under identity matrices w is 1 at each vertex,
                // so there is no perspective to correct for.
                Vec3 colour = {0, 0, 0};
                for (int k = 0; k < 3; ++k)
                    colour = colour + (triangles[t + k].primary + triangles[t + k].secondary) * w[k];
                colour = clamped(colour);
                frame.at(x, row) = {uint8_t(std::lround(colour.x * 255)), uint8_t(std::lround(colour.y * 255)),
                                    uint8_t(std::lround(colour.z * 255)), 255};
            }
        }
    }
    return frame;
}

class ShaderTest : public OpenGLDeviceTest {
protected:
    template <class T>
    ZUtils::Ptr<T> makeShader(const ZUtils::UUID& id)
    {
        // The shader arrives through an untyped pointer, so T has to be the interface that id
        // stands for; the compiler cannot check the pair. On failure the caller gets null.
        ZUtils::Ptr<T> shader;
        EXPECT_EQ(device->createShader(id, shader.putVoid()), ZUtils::kSuccess);
        return shader;
    }

    // The quad covers the whole window, so a test may read its result at whichever pixel it likes.
    ZUtils::Ptr<Model> fullQuad()
    {
        return makeModel(makeVertices(rectangle(0, 0, kWidth, kHeight, 0, {255, 255, 255, 255}), false).get(),
                         kPrimitiveTriangles);
    }
};

TEST_F(ShaderTest, TheStandardShaderLightsASphereAsTheReferenceDoes)
{
    const std::vector<LitVertex> triangles = sphereTriangles();
    // With no triangles the reference would be plain black and a shader that draws nothing would
    // match it. 300 vertices are 100 triangles, or 50 cells of the grid.
    ASSERT_GT(triangles.size(), 300u);
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    array->setComponent(kFieldVec3f, kSemanticNormal, 0);
    ASSERT_EQ(array->setVertexCount(uint32_t(triangles.size())), ZUtils::kSuccess);
    uint32_t stride = 0, normalStride = 0;
    // The array reports a stride for each component and may lay them out as it likes, so the
    // copies below step by those strides and not by sizeof(Vec3).
    auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
    auto* normal = static_cast<uint8_t*>(array->lock(kSemanticNormal, 0, 0, 0, kLockWrite, normalStride));
    for (size_t i = 0; i < triangles.size(); ++i) {
        std::memcpy(position + i * stride, &triangles[i].clip, sizeof(Vec3));
        std::memcpy(normal + i * normalStride, &triangles[i].normal, sizeof(Vec3));
    }
    array->unlock(kSemanticNormal, 0);
    array->unlock(kSemanticPosition, 0);
    ZUtils::Ptr<Model> sphere = makeModel(array.get(), kPrimitiveTriangles);

    ZUtils::Ptr<Light> directional, point;
    ASSERT_EQ(device->createLight(1, directional.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createLight(kLightPoint, point.put()), ZUtils::kSuccess);
    directional->setDirection(kDirectionalTravel.x, kDirectionalTravel.y, kDirectionalTravel.z);
    directional->setColor(kDirectionalColour.x, kDirectionalColour.y, kDirectionalColour.z);
    point->setPosition(kPointPosition.x, kPointPosition.y, kPointPosition.z);
    point->setColor(kPointColour.x, kPointColour.y, kPointColour.z);
    ZUtils::Ptr<LightList> lights;
    ASSERT_EQ(device->createLightList(lights.put()), ZUtils::kSuccess);
    lights->addLight(directional.get());
    lights->addLight(point.get());
    ASSERT_EQ(device->setLightList(lights.get()), ZUtils::kSuccess);
    // From here on the states repeat what light() assumes: white ambient material times 0.1 of
    // ambient light, no emission, and specular and shininess from the shared constants.
    device->setState(StateLightScale, 0, 1.0f);
    device->setState(StateAmbientLight, 0, Vec4f(kAmbientLight, kAmbientLight, kAmbientLight, 1));
    device->setState(StateEmissiveColor, 0, Vec4f(0, 0, 0, 1));
    device->setState(StateAmbientColor, 0, Vec4f(1, 1, 1, 1));
    device->setState(StateSpecularColor, 0, Vec4f(kSpecular, kSpecular, kSpecular, 1));
    device->setState(StateShininess, 0, kShininess);
    for (uint32_t id : {StateModulateEmissive, StateModulateAmbient, StateModulateDiffuse, StateModulateSpecular})
        device->setState(id, 0, false);

    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    ASSERT_TRUE(shader);
    // The diffuse colour is set on the shader and the other material colours on the device, so the
    // draw has to combine the two sets.
    shader->setState(StateLighting, 0, true);
    shader->setState(StateDiffuseColor, 0, Vec4f(kDiffuse, kDiffuse, kDiffuse, 1));
    // The grid's triangles run clockwise in the window; with culling off, the result does not hang
    // on which winding counts as the front.
    shader->setState(StateCullBackFacing, 0, false);
    shader->setState(StateDepthTest, 0, false);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(sphere.get(), 0), ZUtils::kSuccess);
    // The shader drew through its own fragment program.
    EXPECT_NE(static_cast<OGLStandardShader*>(shader.get())->glProgram(), 0u);

    const Frame got = readFrame();
    // Written before the comparison, so the picture is there to look at when the frames differ.
    writePng(got, "standard_shader_sphere.png");
    expectFrame(got, referenceFrame(triangles), 2);
}

TEST_F(ShaderTest, TheFragmentProgramFollowsTheTexturesAndTheFog)
{
    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    // The cast relies on StandardShader::kIID giving an OGLStandardShader on this device; it opens
    // up the program text and handle, which the Shader interface is not used for here.
    auto& standard = *static_cast<OGLStandardShader*>(shader.get());
    ASSERT_TRUE(standard.usesGLSL());
    ASSERT_EQ(shader->setSampler(1, 0, samplerOf(solidTexture({0, 0, 0, 255}).get()).get()), ZUtils::kSuccess);
    // The text can be asked for without a draw and follows the samplers held at that moment. With
    // only entry 1 filled there is no tex0, and the colour starts from gl_Color alone.
    std::string text = standard.programText(false);
    EXPECT_EQ(text.find("tex0"), std::string::npos);
    EXPECT_NE(text.find("uniform sampler2D tex1;\n"), std::string::npos);
    EXPECT_NE(text.find("    res = gl_Color;\n"), std::string::npos);
    EXPECT_NE(text.find("texture2D(tex1, gl_TexCoord[0].xy)"), std::string::npos);

    ZUtils::Ptr<PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(format.get(), 4, 1, cube.put()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setSampler(kDiffuseMapEntry, 0, samplerOf(cube.get()).get()), ZUtils::kSuccess);
    // A cube texture changes both the sampler's type and the lookup, which now takes three
    // coordinates in place of two.
    text = standard.programText(false);
    EXPECT_NE(text.find("uniform samplerCube tex0;\n"), std::string::npos);
    EXPECT_NE(text.find("    res = gl_Color * textureCube(tex0, gl_TexCoord[0].xyz);\n"), std::string::npos);

    // Fog turned on between two draws builds the program again, with the fog lines.
    shader->setState(StateCullBackFacing, 0, false);
    ZUtils::Ptr<Model> quad = fullQuad();
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    const GLhandleARB withoutFog = standard.glProgram();
    // The handle has to be a real one, or the comparison after the second draw would say nothing
    // about a rebuild.
    ASSERT_NE(withoutFog, 0u);
    EXPECT_EQ(standard.programText(false).find("gl_Fog"), std::string::npos);
    // Fog is set on the device, not on the shader, so the shader has to notice the change by
    // itself at its next draw.
    device->setState(StateFog, 0, true);
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    EXPECT_NE(standard.glProgram(), withoutFog);
    EXPECT_NE(standard.programText(true).find("    res = mix(gl_Fog.color, res, fog);\n"), std::string::npos);
}

TEST_F(ShaderTest, TheDiffuseMapModulatesTheColour)
{
    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    ASSERT_EQ(shader->setSampler(0, 0, samplerOf(solidTexture({255, 128, 0, 255}).get()).get()), ZUtils::kSuccess);
    shader->setState(StateLighting, 0, false);
    shader->setState(StateDiffuseColor, 0, Vec4f(1.0f, 0.5f, 1.0f, 1.0f));
    shader->setState(StateCullBackFacing, 0, false);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(fullQuad().get(), 0), ZUtils::kSuccess);
    // Texture times diffuse colour: green is 128 * 0.5 = 64, with a step either way for rounding,
    // red stays 255, and blue is 0 whatever the diffuse colour.
    const Rgba pixel = readPixel(20, 20);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 64, 1);
    EXPECT_EQ(pixel[2], 0);
}

// A texture that reaches a held sampler after a draw (a stored texture loaded in the
// background) is sampled from the next draw on.
TEST_F(ShaderTest, ATextureGivenToAHeldSamplerLaterIsSampled)
{
    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    ASSERT_EQ(shader->setSampler(0, 0, sampler.get()), ZUtils::kSuccess);
    shader->setState(StateLighting, 0, false);
    shader->setState(StateDiffuseColor, 0, Vec4f(1.0f, 0.5f, 1.0f, 1.0f));
    shader->setState(StateCullBackFacing, 0, false);
    ZUtils::Ptr<Model> quad = fullQuad();
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    // With no texture in the sampler the diffuse colour comes through alone: 0.5 * 255 = 127.5,
    // which is stored as 128.
    EXPECT_EQ(readPixel(20, 20), (Rgba{255, 128, 255, 255}));

    // Only the sampler is touched and setSampler is not called again, so the next draw has to look
    // at what the sampler holds now. Green then falls from 128 to 64 and blue from 255 to 0.
    sampler->setTexture(solidTexture({255, 128, 0, 255}).get());
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    const Rgba pixel = readPixel(20, 20);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 64, 1);
    EXPECT_EQ(pixel[2], 0);
}

// GL as seen by a shader that cannot be compiled: every source handed over is replaced
// by one that fails.
PFNGLSHADERSOURCEARBPROC sRealShaderSource = nullptr;
// The call goes through the saved pointer because gl.glShaderSourceARB leads back here while the
// test runs, and using it would recurse without end. A null length array tells GL that the text
// ends at its zero byte.
void brokenShaderSource(GLhandleARB shader, GLsizei, const GLcharARB**, const GLint*)
{
    const GLcharARB* broken = "this is not GLSL";
    sRealShaderSource(shader, 1, &broken, nullptr);
}

// A fragment program that cannot be built turns the standard shader into its
// fixed-function form for good: it draws the same colours, with no program, and with
// texture-coordinate generation off.
TEST_F(ShaderTest, TheStandardShaderFallsBackToTheFixedPipelineForGood)
{
    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    auto& standard = *static_cast<OGLStandardShader*>(shader.get());
    ASSERT_TRUE(standard.usesGLSL());
    ASSERT_EQ(shader->setSampler(0, 0, samplerOf(solidTexture({255, 128, 0, 255}).get()).get()), ZUtils::kSuccess);
    shader->setState(StateLighting, 0, false);
    shader->setState(StateDiffuseColor, 0, Vec4f(1.0f, 0.5f, 1.0f, 1.0f));
    shader->setState(StateCullBackFacing, 0, false);
    clear(Vec4f(0, 0, 0, 1));
    // Switched on beforehand so that finding them off after the draw shows the fallback's doing
    // and not merely GL's default.
    gl.glEnable(GL_TEXTURE_GEN_S);
    gl.glEnable(GL_TEXTURE_GEN_T);
    // The real function has to be saved before it is replaced, since brokenShaderSource calls it
    // through this pointer.
    sRealShaderSource = gl.glShaderSourceARB;
    gl.glShaderSourceARB = brokenShaderSource;
    ZUtils::Result drawn = ZUtils::kFailure;
    {
        ZTest::LogRecorder log;
        drawn = shader->renderModel(fullQuad().get(), 0);
        EXPECT_EQ(log.count("fragment shader compile failed"), 1u);
    }
    // Put back before the first ASSERT that follows the draw: a fatal failure returns from the
    // test at once and would leave the broken function in place. That is why the result is kept in
    // a variable.
    gl.glShaderSourceARB = sRealShaderSource;
    ASSERT_EQ(drawn, ZUtils::kSuccess);
    EXPECT_FALSE(standard.usesGLSL());
    EXPECT_EQ(standard.glProgram(), 0u);
    EXPECT_FALSE(gl.glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(gl.glIsEnabled(GL_TEXTURE_GEN_T));
    const Rgba pixel = readPixel(20, 20);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 64, 1);
    EXPECT_EQ(pixel[2], 0);

    // GL compiles again, but the shader stays as it is.
    ASSERT_EQ(shader->setSampler(0, 0, samplerOf(solidTexture({0, 255, 0, 255}).get()).get()), ZUtils::kSuccess);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(fullQuad().get(), 0), ZUtils::kSuccess);
    EXPECT_FALSE(standard.usesGLSL());
    EXPECT_EQ(standard.glProgram(), 0u);
    // The new texture has full green, so half of it is 127.5, read as 127 or 128. The fixed
    // pipeline thus takes up sampler changes as well.
    EXPECT_NEAR(readPixel(20, 20)[1], 128, 1);
}

TEST_F(ShaderTest, StandardShaderSamplerEntries)
{
    ZUtils::Ptr<Shader> shader = makeShader<Shader>(StandardShader::kIID);
    ZUtils::Ptr<Sampler> sampler = samplerOf(solidTexture({1, 2, 3, 4}).get());
    // Entry 1 is an alias when setting: the sampler lands in the specular map's entry and is read
    // back from there.
    ASSERT_EQ(shader->setSampler(1, 0, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> got;
    EXPECT_EQ(shader->getSampler(kSpecularMapEntry, 0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), sampler.get());
    // The 0 and 1 aliases are for setting only.
    EXPECT_EQ(shader->getSampler(1, 0, got.put()), ZUtils::kInvalidData);
    // Two kinds of refusal: a known entry that holds no sampler gives kFailure, while a number
    // that is no entry gives kInvalidData.
    EXPECT_EQ(shader->getSampler(kDiffuseMapEntry, 0, got.put()), ZUtils::kFailure);
    ZTest::LogRecorder log;
    EXPECT_EQ(shader->setSampler(kDiffuseMapEntry, 2, sampler.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Shader::setSampler: only slot 0 is supported for this shader."), 1u);
    EXPECT_EQ(shader->setSampler(7, 0, sampler.get()), ZUtils::kInvalidData);
}

// A shader's restore block puts the device states it names back after each draw,
// whatever the shader's own states set.
TEST_F(ShaderTest, RestoreBlocksLeaveTheirStatesAsTheyWere)
{
    for (const ZUtils::UUID& id : {StandardShader::kIID, ProgrammableShader::kIID}) {
        ZUtils::Ptr<Shader> shader = makeShader<Shader>(id);
        ASSERT_TRUE(shader);
        // The device starts with the opposite of what the shader sets, so a state left behind by
        // the draw would show.
        device->setState(StateBlending, 0, false);
        device->setState(StateDepthWrite, 0, false);
        shader->setState(StateBlending, 0, true);
        shader->setState(StateDepthWrite, 0, true);
        ASSERT_EQ(shader->addShaderState(StateBlending, 0), ZUtils::kSuccess);
        ASSERT_EQ(shader->addShaderState(StateDepthWrite, 0), ZUtils::kSuccess);
        ASSERT_EQ(shader->renderModel(fullQuad().get(), 0), ZUtils::kSuccess);
        // Both start as true, so a getState that wrote nothing would fail the checks below.
        bool blending = true, depthWrite = true;
        device->getState(StateBlending, 0, blending);
        device->getState(StateDepthWrite, 0, depthWrite);
        EXPECT_FALSE(blending);
        EXPECT_FALSE(depthWrite);

        ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
        ASSERT_EQ(shader->getShaderStates(states.put()), ZUtils::kSuccess);
        EXPECT_EQ(states->remaining(), 2u);
        EXPECT_EQ(shader->addShaderState(0x30000, 0), kStateInvalid);
        // The shader's clear() empties the restore block, unlike the fixture's clear(), which
        // takes a colour.
        EXPECT_EQ(shader->clear(), ZUtils::kSuccess);
        ASSERT_EQ(shader->getShaderStates(states.put()), ZUtils::kSuccess);
        EXPECT_EQ(states->remaining(), 0u);
    }
}

TEST_F(ShaderTest, ProgrammableShaderSamplersAndProgram)
{
    ZUtils::Ptr<ProgrammableShader> shader = makeShader<ProgrammableShader>(ProgrammableShader::kIID);
    ASSERT_TRUE(shader);
    ZUtils::CSymbolManager symbols;
    // Entries are symbol numbers, not strings. The message checked below names the entry, so the
    // shader has to turn this number back into its text.
    const uint32_t entry = symbols->intern("glowMap");
    ZUtils::Ptr<Sampler> sampler = samplerOf(solidTexture({1, 2, 3, 4}).get());
    // Every entry has slot 0 only.
    ASSERT_EQ(shader->setSampler(entry, 3, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> got;
    EXPECT_EQ(shader->getSampler(entry, 0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), sampler.get());
    ZTest::LogRecorder log;
    // Setting ignores the slot and getting does not: the sampler set with slot 3 is found under
    // slot 0 only.
    EXPECT_EQ(shader->getSampler(entry, 3, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Sampler entry glowMap not found"), 1u);
    // A null sampler empties the entry without removing it: getting it now gives kFailure, not
    // kInvalidData, and the entry is still listed.
    ASSERT_EQ(shader->setSampler(entry, 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(shader->getSampler(entry, 0, got.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> entries;
    ASSERT_EQ(shader->getSamplerEntries(entries.put()), ZUtils::kSuccess);
    EXPECT_EQ(entries->remaining(), 1u);

    // Without a program nothing is drawn.
    clear(Vec4f(0, 0, 1, 1));
    shader->setState(StateCullBackFacing, 0, false);
    // The draw reports success even so, and only the blue left from the clear shows that nothing
    // was drawn.
    EXPECT_EQ(shader->renderModel(fullQuad().get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(5, 5), (Rgba{0, 0, 255, 255}));

    // The same program set twice is held once.
    ZUtils::Ptr<GLSLProgram> program;
    ASSERT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setProgram(program.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setProgram(program.get()), ZUtils::kSuccess);
    // The pair reads the count without changing it: release returns 2, one reference for this test
    // and one for the shader. A second one taken by the repeated setProgram would make it 3.
    program->addRef();
    EXPECT_EQ(program->release(), 2u);
    ZUtils::Ptr<Program> held;
    ASSERT_EQ(shader->getProgram(held.put()), ZUtils::kSuccess);
    // The program is held here through a derived interface, so it is cast to Program before the
    // pointers are compared.
    EXPECT_EQ(static_cast<Program*>(program.get()), held.get());
    held = nullptr;
    ASSERT_EQ(shader->setProgram(nullptr), ZUtils::kSuccess);
    // Having no program is not an error: the call succeeds and hands back null.
    ASSERT_EQ(shader->getProgram(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), nullptr);
}

} // namespace
} // namespace OpenGLTest
