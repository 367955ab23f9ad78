// The demo's shader programs (GLSL and HLSL texts stored in the database), the cast pass
// and cascade render of the lamp's shadow map, and the profile that lists them.
#include "DemoShaders.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "zcascaderender/CascadeShadowmapRender.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zrender/ComplexShader.h"
#include "zrender/LightMatrixProvider.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderPhases.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"
#include "zshell/Attribute.h"
#include "zstore/Clip.h"
#include "zutils/Symbol.h"

namespace DemoShaders {
namespace {

using ZUtils::Ptr;

// The type names under which the profiles list the lit-surface and the ground classes.
constexpr const char* kLitSurfaceType = "demoLitSurface";
constexpr const char* kGroundType = "demoShadowedSurface";
// The type of the ground's own drawing, once the shadow map is drawn.
constexpr const char* kShadowReceiverType = "demoShadowReceiver";

// The texts of the ground's program are those of the lit surfaces behind this line.
constexpr const char* kReceivesShadow = "#define RECEIVES_SHADOW\n";

// The vertex stage hands the fragment stage the eye-space position and normal, and on
// the ground the position in the lamp's shadow map (its first slice).
const char* const kLitVertex = R"(uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldViewMatrix;
varying vec3 eyePosition;
varying vec3 eyeNormal;
#ifdef RECEIVES_SHADOW
uniform mat4 StateWorldMatrix;
uniform mat4 lightViewAdjProjMat[2];
varying vec4 lightClip;
#endif

void main()
{
    eyePosition = (StateWorldViewMatrix * gl_Vertex).xyz;
    eyeNormal = (StateWorldViewMatrix * vec4(gl_Normal, 0.0)).xyz;
    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;
#ifdef RECEIVES_SHADOW
    lightClip = lightViewAdjProjMat[1] * (StateWorldMatrix * gl_Vertex);
#endif
}
)";

// Per-pixel lighting from the lights the draw device holds for the surface: the
// material's emissive and ambient terms, then for each point or spot light a diffuse
// and a Blinn-Phong specular term, weakened by the light's falloff and cone and cut off
// beyond its range. On the ground the first light (the lamp) does not reach where its
// shadow map holds something nearer to it; outside the map it reaches everywhere. The
// map holds depths as OpenGL writes them: the light's clip depth from -1 to 1 taken to
// 0 to 1.
const char* const kLitFragment = R"(#define MAX_LIGHTS 8
uniform vec4 StateEmissiveColor;
uniform vec4 StateAmbientColor;
uniform vec4 StateDiffuseColor;
uniform float StateShininess;
uniform vec4 StateAmbientLight;
uniform bool StateLocalViewer;
uniform int StateLightCount;
uniform vec4 StateLightEyePosition[MAX_LIGHTS];
uniform vec4 StateLightEyeDirection[MAX_LIGHTS];
uniform vec4 StateLightDiffuse[MAX_LIGHTS];
uniform vec4 StateLightSpecular[MAX_LIGHTS];
uniform vec4 StateLightFalloff[MAX_LIGHTS];
uniform vec4 StateLightFactors[MAX_LIGHTS];
varying vec3 eyePosition;
varying vec3 eyeNormal;
#ifdef RECEIVES_SHADOW
uniform sampler2DShadow shadowMap;
varying vec4 lightClip;

float lampReaches()
{
    if (lightClip.w <= 0.0)
        return 1.0;
    vec3 p = lightClip.xyz / lightClip.w;
    if (abs(p.x) > 1.0 || abs(p.y) > 1.0 || abs(p.z) > 1.0)
        return 1.0;
    return shadow2D(shadowMap, p * 0.5 + 0.5).r;
}
#endif

void main()
{
    vec3 normal = normalize(eyeNormal);
    float lamp = 1.0;
#ifdef RECEIVES_SHADOW
    lamp = lampReaches();
#endif
    vec3 toViewer = StateLocalViewer ? normalize(-eyePosition) : vec3(0.0, 0.0, 1.0);
    vec3 colour = StateEmissiveColor.rgb + StateAmbientColor.rgb * StateAmbientLight.rgb;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= StateLightCount)
            break;
        vec3 toLight = StateLightEyePosition[i].xyz - eyePosition;
        float distance = length(toLight);
        toLight /= max(distance, 1e-6);
        vec4 factors = StateLightFactors[i];
        if (factors.x > 0.0 && distance > factors.x)
            continue;
        vec3 falloff = StateLightFalloff[i].xyz;
        float strength = 1.0 / max(falloff.x + falloff.y * distance + falloff.z * distance * distance, 1e-6);
        if (factors.z > -2.0) {
            float along = dot(-toLight, normalize(StateLightEyeDirection[i].xyz));
            strength *= clamp((along - factors.z) * factors.w, 0.0, 1.0);
        }
        if (i == 0)
            strength *= lamp;
        float facing = dot(normal, toLight);
        if (facing <= 0.0)
            continue;
        colour += strength * facing * StateLightDiffuse[i].rgb;
        float highlight = max(dot(normal, normalize(toLight + toViewer)), 0.0);
        if (StateShininess > 0.0)
            colour += strength * pow(highlight, StateShininess) * StateLightSpecular[i].rgb;
    }
    gl_FragColor = vec4(colour, StateDiffuseColor.a);
}
)";

// The shadow cast pass draws the lit surfaces' depth as the lamp sees them; the ground
// casts no shadow (it only receives).
const char* const kCastVertex = R"(uniform mat4 StateWorldViewProjectionMatrix;

void main()
{
    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;
}
)";
const char* const kCastFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
const char* const kNoCastFragment = "void main() { discard; }\n";

// The same lighting in HLSL for the Direct3D 10 device: the surface's and the lights'
// states come from constant buffers filled from the device's states (the lights' from
// the light set kept for the surface). On the ground the lamp's shadow map is compared
// in the pixel stage; the map holds the light's clip depth as Direct3D writes it.
const char* const kLitHlsl = R"(#define MAX_LIGHTS 8
cbuffer DemoSurface_G {
    float4x4 StateWorldViewProjectionMatrix;
    float4x4 StateWorldViewMatrix;
    float4 StateEmissiveColor;
    float4 StateAmbientColor;
    float4 StateDiffuseColor;
    float4 StateAmbientLight;
    float StateShininess;
    bool StateLocalViewer;
};
cbuffer DemoLights_L {
    int StateLightCount;
    float4 StateLightEyePosition[MAX_LIGHTS];
    float4 StateLightEyeDirection[MAX_LIGHTS];
    float4 StateLightDiffuse[MAX_LIGHTS];
    float4 StateLightSpecular[MAX_LIGHTS];
    float4 StateLightFalloff[MAX_LIGHTS];
    float4 StateLightFactors[MAX_LIGHTS];
};
#ifdef RECEIVES_SHADOW
cbuffer DemoShadow_G {
    float4x4 StateWorldMatrix;
    float4x4 lightViewAdjProjMat[2];
};
Texture2D shadowMap;
SamplerComparisonState shadowCompare;
#endif

struct Surface {
    float4 position : SV_Position;
    float3 eyePosition : TEXCOORD0;
    float3 eyeNormal : TEXCOORD1;
#ifdef RECEIVES_SHADOW
    float4 lightClip : TEXCOORD2;
#endif
};

Surface litVertex(float3 position : POSITION, float3 normal : NORMAL)
{
    Surface surface;
    const float4 at = float4(position, 1.0);
    surface.eyePosition = mul(StateWorldViewMatrix, at).xyz;
    surface.eyeNormal = mul(StateWorldViewMatrix, float4(normal, 0.0)).xyz;
    surface.position = mul(StateWorldViewProjectionMatrix, at);
#ifdef RECEIVES_SHADOW
    surface.lightClip = mul(lightViewAdjProjMat[1], mul(StateWorldMatrix, at));
#endif
    return surface;
}

#ifdef RECEIVES_SHADOW
float lampReaches(float4 lightClip)
{
    if (lightClip.w <= 0.0)
        return 1.0;
    const float3 p = lightClip.xyz / lightClip.w;
    if (abs(p.x) > 1.0 || abs(p.y) > 1.0 || p.z < 0.0 || p.z > 1.0)
        return 1.0;
    return shadowMap.SampleCmpLevelZero(shadowCompare, float2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5), p.z);
}
#endif

float4 litPixel(Surface surface) : SV_Target
{
    const float3 normal = normalize(surface.eyeNormal);
    float lamp = 1.0;
#ifdef RECEIVES_SHADOW
    lamp = lampReaches(surface.lightClip);
#endif
    const float3 toViewer = StateLocalViewer ? normalize(-surface.eyePosition) : float3(0.0, 0.0, 1.0);
    float3 colour = StateEmissiveColor.rgb + StateAmbientColor.rgb * StateAmbientLight.rgb;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= StateLightCount)
            break;
        float3 toLight = StateLightEyePosition[i].xyz - surface.eyePosition;
        const float distance = length(toLight);
        toLight /= max(distance, 1e-6);
        const float4 factors = StateLightFactors[i];
        if (factors.x > 0.0 && distance > factors.x)
            continue;
        const float3 falloff = StateLightFalloff[i].xyz;
        float strength = 1.0 / max(falloff.x + falloff.y * distance + falloff.z * distance * distance, 1e-6);
        if (factors.z > -2.0) {
            const float along = dot(-toLight, normalize(StateLightEyeDirection[i].xyz));
            strength *= saturate((along - factors.z) * factors.w);
        }
        if (i == 0)
            strength *= lamp;
        const float facing = dot(normal, toLight);
        if (facing <= 0.0)
            continue;
        colour += strength * facing * StateLightDiffuse[i].rgb;
        const float highlight = max(dot(normal, normalize(toLight + toViewer)), 0.0);
        if (StateShininess > 0.0)
            colour += strength * pow(highlight, StateShininess) * StateLightSpecular[i].rgb;
    }
    return float4(colour, StateDiffuseColor.a);
}

#ifdef RECEIVES_SHADOW
// The ground's stages under names of their own.
Surface shadowedVertex(float3 position : POSITION, float3 normal : NORMAL)
{
    return litVertex(position, normal);
}

float4 shadowedPixel(Surface surface) : SV_Target
{
    return litPixel(surface);
}
#endif
)";

// The cast pass in HLSL: the lit surfaces' depth, and the ground discarded.
const char* const kCastHlsl = R"(cbuffer DemoCast_G {
    float4x4 StateWorldViewProjectionMatrix;
};

float4 castVertex(float3 position : POSITION) : SV_Position
{
    return mul(StateWorldViewProjectionMatrix, float4(position, 1.0));
}

float4 castPixel() : SV_Target
{
    return float4(1.0, 1.0, 1.0, 1.0);
}

float4 noCastPixel() : SV_Target
{
    discard;
    return float4(0.0, 0.0, 0.0, 0.0);
}
)";

// The shadow map's side in texels and the view distance it covers.
constexpr int32_t kShadowMapSize = 1024;
constexpr float kShadowDistance = 16.0f;

uint32_t symbol(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(text) : 0;
}

template <class T>
Ptr<T> stored(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
{
    Ptr<T> object;
    if (ZUtils::failed(database->createObject(0, name, classId, T::kIID, object.putVoid())) || !object)
        fprintf(stderr, "zscene_demo_maker: could not make '%s'\n", name);
    return object;
}

// A clip in the database holding one program text.
Ptr<ZIO::MediaObject> programText(ZStore::Database* database, const char* name, const char* text)
{
    auto clip = stored<ZStore::Clip>(database, name, ZStore::CClip::kCLSID);
    if (!clip)
        return {};
    clip->setMimeType("text/plain");
    Ptr<ZIO::WriteStream> out;
    uint32_t written = 0;
    if (ZUtils::failed(clip->openWrite(0, out.put())) ||
        ZUtils::failed(out->write(text, uint32_t(strlen(text)), &written, true)) || written != strlen(text))
        fprintf(stderr, "zscene_demo_maker: could not write '%s'\n", name);
    return Ptr<ZIO::MediaObject>(clip.get());
}

// A GLSL program of two stored texts.
Ptr<ZRender::GLSLShaderProgram> glslProgram(ZStore::Database* database, const std::string& name,
                                            const std::string& vertex, const std::string& fragment)
{
    auto program =
        stored<ZRender::GLSLShaderProgram>(database, (name + ".glsl").c_str(), ZRender::CGLSLShaderProgram::kCLSID);
    if (!program)
        return {};
    program->addSource(ZRender::kVertexStage, programText(database, (name + ".vert").c_str(), vertex.c_str()).get());
    program->addSource(ZRender::kPixelStage, programText(database, (name + ".frag").c_str(), fragment.c_str()).get());
    return program;
}

// An HLSL program for the Direct3D 10 device over one stored text (compiled when the
// device first needs it), with its stages' entry points; `define` (or null) is defined
// as 1 for both stages.
Ptr<ZRender::HLSL4ShaderProgram> hlslProgram(ZStore::Database* database, const std::string& name,
                                             ZIO::MediaObject* source, const char* vertexEntry, const char* pixelEntry,
                                             const char* define = nullptr)
{
    auto program =
        stored<ZRender::HLSL4ShaderProgram>(database, (name + ".hlsl4").c_str(), ZRender::CHLSL4ShaderProgram::kCLSID);
    if (!program || !source)
        return {};
    program->setSource(ZRender::kVertexStage, source);
    program->setSource(ZRender::kPixelStage, source);
    program->setEntryPoint(ZRender::kVertexStage, vertexEntry);
    program->setEntryPoint(ZRender::kPixelStage, pixelEntry);
    if (define)
        program->addMacro(ZRender::ShaderMacro{define, "1"});
    return program;
}

// The shadow cast pass that the cascade render copies: it clears a depth map and draws
// the scene into it through the cast profile, seen by the lamp with the view and
// projection of the light matrix provider.
Ptr<ZRender::Renderable> castPass(ZStore::Database* database)
{
    auto castProfile =
        stored<ZRender::ShaderProfile>(database, "demo-shadow-cast-profile-glsl", ZRender::CShaderProfile::kCLSID);
    auto depth = glslProgram(database, "demoCastDepth", kCastVertex, kCastFragment);
    auto nothing = glslProgram(database, "demoCastNothing", kCastVertex, kNoCastFragment);
    auto castSource = programText(database, "demoCast.hlsl", kCastHlsl);
    auto depthHlsl = hlslProgram(database, "demoCastDepth", castSource.get(), "castVertex", "castPixel");
    auto nothingHlsl = hlslProgram(database, "demoCastNothing", castSource.get(), "castVertex", "noCastPixel");
    auto map = stored<ZRender::RenderTexture>(database, "demoShadowDepth", ZRender::CRenderTexture::kCLSID);
    auto target = stored<ZRender::RenderTarget>(database, "demoShadowTarget", ZRender::CRenderTarget::kCLSID);
    auto pass = stored<ZRender::ProfileRenderable>(database, "demoShadowCast", ZRender::CProfileRenderable::kCLSID);
    auto virtualPass =
        stored<ZRender::VirtualRenderable>(database, "shadowmap-cast-render", ZRender::CVirtualRenderable::kCLSID);
    if (!castProfile || !depth || !nothing || !depthHlsl || !nothingHlsl || !map || !target || !pass || !virtualPass)
        return {};
    // Each device draws with the programs it makes.
    ZRender::CShaderFilter everywhere;
    castProfile->addShaderClass(symbol("demoCastDepth"), symbol(kLitSurfaceType), 0, everywhere.get(), depth.get());
    castProfile->addShaderClass(symbol("demoCastNothing"), symbol(kGroundType), 0, everywhere.get(), nothing.get());
    castProfile->addShaderClass(symbol("demoCastDepthHLSL4"), symbol(kLitSurfaceType), 0, everywhere.get(),
                                depthHlsl.get());
    castProfile->addShaderClass(symbol("demoCastNothingHLSL4"), symbol(kGroundType), 0, everywhere.get(),
                                nothingHlsl.get());

    ZUtils::Ptr<ZImageTools::PixelFormat> depthFormat(ZImageTools::kFormatD16);
    map->setFormat(depthFormat.get());
    map->setExtent(kShadowMapSize, kShadowMapSize);
    map->setLevels(1);
    Ptr<ZRender::RenderBuffer> depthBuffer;
    map->getBuffer(0, depthBuffer.put());
    target->attach(ZRender::kDepthAttachment, 0, depthBuffer.get());

    pass->setClearMask(2);
    pass->setSubRender(target.get(), castProfile.get(), symbol("lightViewMat"), symbol("lightProjMat"));
    virtualPass->setRenderable(pass.get(), 1);
    return Ptr<ZRender::Renderable>(virtualPass.get());
}

// The engine's cascade render with one map over the first stretch of the view, fed by
// the stored cast pass and light matrix provider it finds by name.
Ptr<ZRender::Renderable> shadowRender(ZStore::Database* database)
{
    auto provider =
        stored<ZRender::LightMatrixProvider>(database, "cascadeLightMatrix", ZRender::CLightMatrixProvider::kCLSID);
    auto cascade = stored<ZRender::Renderable>(database, "demoShadows", ZRender::kCascadeShadowmapRenderClass);
    Ptr<ZShell::AttributeProvider> attributes;
    if (!provider || !cascade || ZUtils::failed(attributes.query(cascade.get())))
        return {};
    Ptr<ZShell::Attribute> slices, distance;
    if (ZUtils::failed(attributes->getAttribute(symbol("cascadeSlices"), 0, slices.put())) ||
        ZUtils::failed(attributes->getAttribute(symbol("maxDistance"), 0, distance.put())) ||
        ZUtils::failed(slices->setUInt(1)) || ZUtils::failed(distance->setFloat(kShadowDistance))) {
        fprintf(stderr, "zscene_demo_maker: could not set up the shadow render\n");
        return {};
    }
    return cascade;
}

// A simple shader drawn by the profile's shader class of that name.
Ptr<ZRender::SimpleShader> byProfileClass(const char* className)
{
    ZRender::CProfileShaderClass byProfile;
    byProfile->setClassName(symbol(className));
    ZRender::CSimpleShader shader;
    shader->setShaderClass(byProfile.get());
    return Ptr<ZRender::SimpleShader>(shader.get());
}

// The same, lit in the colour with a white highlight.
Ptr<ZRender::SimpleShader> litByProfileClass(const char* className, const ZDraw::Vec4f& color)
{
    Ptr<ZRender::SimpleShader> shader = byProfileClass(className);
    shader->setDiffuseColor(color);
    shader->setAmbientColor(color);
    shader->setSpecularColor(ZDraw::Vec4f(0.6f, 0.6f, 0.6f, 1.0f));
    shader->setShininess(24.0f);
    return shader;
}

} // namespace

ZUtils::Ptr<ZRender::ShaderProfile> makeProfile(ZStore::Database* database, const ZDraw::Vec4f& groundColor)
{
    auto program = glslProgram(database, "demoLitSurface", kLitVertex, kLitFragment);
    auto groundProgram = glslProgram(database, "demoShadowedSurface", std::string(kReceivesShadow) + kLitVertex,
                                     std::string(kReceivesShadow) + kLitFragment);
    auto litSource = programText(database, "demoLitSurface.hlsl", kLitHlsl);
    auto programHlsl = hlslProgram(database, "demoLitSurface", litSource.get(), "litVertex", "litPixel");
    auto groundProgramHlsl = hlslProgram(database, "demoShadowedSurface", litSource.get(), "shadowedVertex",
                                         "shadowedPixel", "RECEIVES_SHADOW");
    auto profile = stored<ZRender::ShaderProfile>(database, "halvoran-profile-glsl", ZRender::CShaderProfile::kCLSID);
    auto ground = stored<ZRender::ComplexShader>(database, "demoShadowedGround", ZRender::CComplexShader::kCLSID);
    if (!program || !groundProgram || !programHlsl || !groundProgramHlsl || !profile || !ground || !castPass(database))
        return {};
    auto shadows = shadowRender(database);
    if (!shadows)
        return {};
    // The ground's HLSL program reads the lamp's shadow map from the sampler entry that
    // the cascade render fills.
    groundProgramHlsl->addSampler("shadowCompare", symbol("shadowMap"));
    groundProgramHlsl->addTexture("shadowMap", 0, symbol("shadowMap"));
    // Each device draws with the programs it makes: OpenGL with the GLSL ones,
    // Direct3D 10 with the HLSL ones.
    ZRender::CShaderFilter everywhere;
    profile->addShaderClass(symbol("demoLitSurfaceGLSL"), symbol(kLitSurfaceType), 0, everywhere.get(), program.get());
    profile->addShaderClass(symbol("demoLitSurfaceHLSL4"), symbol(kLitSurfaceType), 0, everywhere.get(),
                            programHlsl.get());

    // The ground first has the cascade render draw the shadow map (while the lamp is the
    // current light), then draws itself just after the other lit surfaces.
    Ptr<ZRender::SimpleShader> groundSurface = litByProfileClass(kShadowReceiverType, groundColor);
    profile->addShaderClass(symbol("demoShadowReceiverGLSL"), symbol(kShadowReceiverType), 0, everywhere.get(),
                            groundProgram.get());
    profile->addShaderClass(symbol("demoShadowReceiverHLSL4"), symbol(kShadowReceiverType), 0, everywhere.get(),
                            groundProgramHlsl.get());
    ground->addPass(ZRender::kPhaseSimpleLighting, nullptr);
    ground->setRequirement(ZRender::kPhaseSimpleLighting, shadows.get());
    ground->addPass(ZRender::kPhaseSimpleLighting + 1, groundSurface.get());
    profile->addShaderClass(symbol("demoShadowedSurfaceComplex"), symbol(kGroundType), 0, everywhere.get(),
                            ground.get());

    // The light matrices that the provider publishes and the cast pass reads, and the
    // map count that the cascade render publishes.
    for (const char* matrix : {"lightViewMat", "lightProjMat", "lightViewAdjProjMat"})
        profile->declareUserState(symbol(matrix), 0, ZDraw::kStateMatrix, "");
    profile->declareUserState(symbol("camClip"), 0, ZDraw::kStateVec4f, "");
    profile->declareUserState(symbol("cascadeSlices"), 0, ZDraw::kStateInt, "");
    return profile;
}

ZUtils::Ptr<ZRender::SimpleShader> litSurface(const ZDraw::Vec4f& color)
{
    return litByProfileClass(kLitSurfaceType, color);
}

ZUtils::Ptr<ZRender::SimpleShader> shadowedGround()
{
    return byProfileClass(kGroundType);
}

} // namespace DemoShaders
