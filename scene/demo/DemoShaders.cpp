#include "DemoShaders.h"

#include <stdio.h>
#include <string.h>

#include "zio/Streams.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderPrograms.h"
#include "zstore/Clip.h"
#include "zutils/Symbol.h"

namespace DemoShaders {
namespace {

using ZUtils::Ptr;

// The type name under which the profile lists the lit-surface classes.
constexpr const char* kLitSurfaceType = "demoLitSurface";

// The vertex stage hands the fragment stage the eye-space position and normal.
const char* const kLitVertex = R"(uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldViewMatrix;
varying vec3 eyePosition;
varying vec3 eyeNormal;

void main()
{
    eyePosition = (StateWorldViewMatrix * gl_Vertex).xyz;
    eyeNormal = (StateWorldViewMatrix * vec4(gl_Normal, 0.0)).xyz;
    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;
}
)";

// Per-pixel lighting from the lights the draw device holds for the surface: the
// material's emissive and ambient terms, then for each point or spot light a diffuse
// and a Blinn-Phong specular term, weakened by the light's falloff and cone and cut off
// beyond its range.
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

void main()
{
    vec3 normal = normalize(eyeNormal);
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

// A clip in the database holding one GLSL text.
Ptr<ZIO::MediaObject> glslText(ZStore::Database* database, const char* name, const char* text)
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

} // namespace

ZUtils::Ptr<ZRender::ShaderProfile> makeProfile(ZStore::Database* database)
{
    auto program =
        stored<ZRender::GLSLShaderProgram>(database, "demoLitSurface.glsl", ZRender::CGLSLShaderProgram::kCLSID);
    auto profile = stored<ZRender::ShaderProfile>(database, "halvoran-profile-glsl", ZRender::CShaderProfile::kCLSID);
    if (!program || !profile)
        return {};
    program->addSource(ZRender::kVertexStage, glslText(database, "demoLitSurface.vert", kLitVertex).get());
    program->addSource(ZRender::kPixelStage, glslText(database, "demoLitSurface.frag", kLitFragment).get());
    ZRender::CShaderFilter everywhere;
    profile->addShaderClass(symbol("demoLitSurfaceGLSL"), symbol(kLitSurfaceType), 0, everywhere.get(), program.get());
    return profile;
}

ZUtils::Ptr<ZRender::SimpleShader> litSurface(const ZDraw::Vec4f& color)
{
    ZRender::CProfileShaderClass byProfile;
    byProfile->setClassName(symbol(kLitSurfaceType));
    ZRender::CSimpleShader shader;
    shader->setShaderClass(byProfile.get());
    shader->setDiffuseColor(color);
    shader->setAmbientColor(color);
    shader->setSpecularColor(ZDraw::Vec4f(0.6f, 0.6f, 0.6f, 1.0f));
    shader->setShininess(24.0f);
    return Ptr<ZRender::SimpleShader>(shader.get());
}

} // namespace DemoShaders
