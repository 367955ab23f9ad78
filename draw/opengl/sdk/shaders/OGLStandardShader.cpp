/*
 * Draws a model with a diffuse and a specular map, through a generated fragment program where GLSL
 * is available and through fixed-function GL otherwise. Each draw first compares the fog state and
 * the texture kinds with those the program was built for and rebuilds it if they differ. It then
 * saves the restore states, binds the two samplers to units 0 and 1, applies the shader's states,
 * draws and restores. The flag mGLSL chooses between the two forms throughout, and a failed build
 * clears it.
 */
#include "OGLStandardShader.h"

#include <string.h>

#include "GLFunctions.h"
#include "zutils/LogSite.h"

namespace ZDraw {
namespace {

// The position in this array is the texture unit: the diffuse map on 0 and the specular map on 1,
// the same numbers buildProgram gives to tex0 and tex1.
const StateKey kUnitEntries[2] = {{kDiffuseMapEntry, 0}, {kSpecularMapEntry, 0}};

ZUtils::Result invalidEntry()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                              drawLogCategory());
}

} // namespace

// The device must not be null, as its extensions are queried here. If one of the three is absent,
// the shader starts out in its fixed-function form.
OGLStandardShader::OGLStandardShader(OGLDevice* device)
    : OGLShaderCommon(device),
      mGLSL(device->hasExtension("GL_ARB_shading_language_100") && device->hasExtension("GL_ARB_shader_objects") &&
            device->hasExtension("GL_ARB_fragment_shader"))
{}

ZUtils::Result OGLStandardShader::setSampler(uint32_t entry, uint32_t slot, Sampler* sampler)
{
    if (slot != 0) {
        Z_LOG_ERROR("draw", "Shader::setSampler: only slot 0 is supported for this shader.");
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<OGLSampler>* held = entry == kDiffuseMapEntry || entry == 0    ? &mDiffuse
                                    : entry == kSpecularMapEntry || entry == 1 ? &mSpecular
                                                                               : nullptr;
    // An unknown entry returns before anything changes, so the held samplers and the program stay
    // as they were.
    if (!held)
        return invalidEntry();
    *held = OGLSampler::fromForeign(sampler);
    // The texture kinds may have changed.
    mProgram = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLStandardShader::getSampler(uint32_t entry, uint32_t slot, Sampler** sampler)
{
    *sampler = nullptr;
    if (slot != 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler: only slot 0 is supported for this shader.",
                                  drawLogCategory());
    const ZUtils::Ptr<OGLSampler>* held = entry == kDiffuseMapEntry    ? &mDiffuse
                                          : entry == kSpecularMapEntry ? &mSpecular
                                                                       : nullptr;
    if (!held)
        return invalidEntry();
    // An empty entry fails without raising an error, and the caller's pointer is already null.
    if (!*held)
        return ZUtils::kFailure;
    *sampler = ZUtils::Ptr<Sampler>(held->get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLStandardShader::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectStandardSamplerEntries(entries);
}

// A sampler without a texture is left out of the text, as if none were held (its
// texture kind gives no sampler type to declare).
std::string OGLStandardShader::programText(bool fog) const
{
    OGLTextureIdentity* diffuse = mDiffuse ? mDiffuse->texture() : nullptr;
    OGLTextureIdentity* specular = mSpecular ? mSpecular->texture() : nullptr;
    std::string text;
    if (diffuse)
        text += std::string("uniform ") + diffuse->glslSamplerType() + " tex0;\n";
    if (specular)
        text += std::string("uniform ") + specular->glslSamplerType() + " tex1;\n";
    text += "void main() {\n";
    text += "    vec4 res;\n";
    if (diffuse)
        text += std::string("    res = gl_Color * ") + diffuse->glslLookupFunction() + "(tex0, gl_TexCoord[0]" +
                diffuse->glslCoordinateSwizzle() + ");\n";
    else
        text += "    res = gl_Color;\n";
    // Both maps are read with texture coordinate set 0. The specular term has alpha 0, so the
    // result's alpha comes from the vertex colour and the diffuse map alone.
    if (specular)
        text += std::string("    res += vec4(gl_SecondaryColor.xyz, 0) * ") + specular->glslLookupFunction() +
                "(tex1, gl_TexCoord[0]" + specular->glslCoordinateSwizzle() + ");\n";
    else
        text += "    res += vec4(gl_SecondaryColor.xyz, 0);\n";
    if (fog) {
        // Linear fog: with an end of 100 and a scale of 0.02, a fragment at distance 75 gets (100
        // - 75) * 0.02 = 0.5, an even mix with the fog colour. At the end distance or beyond, the
        // factor is 0 and the fog colour replaces the result.
        text += "    float fog = clamp((gl_Fog.end - gl_FogFragCoord) * gl_Fog.scale, 0.0, 1.0);";
        text += "    res = mix(gl_Fog.color, res, fog);\n";
    }
    text += "    gl_FragColor = res;\n}\n";
    return text;
}

namespace {

// Null stands both for no sampler and for a sampler without a texture, matching programText, which
// treats the two alike.
const char* samplerTypeOf(const ZUtils::Ptr<OGLSampler>& sampler)
{
    OGLTextureIdentity* texture = sampler ? sampler->texture() : nullptr;
    return texture ? texture->glslSamplerType() : nullptr;
}

// Compares the text, since equal names may sit at different addresses. Two nulls are equal; a null
// and a name are not.
bool sameType(const char* a, const char* b)
{
    return a == b || (a && b && strcmp(a, b) == 0);
}

} // namespace

bool OGLStandardShader::texturesChanged() const
{
    return !sameType(samplerTypeOf(mDiffuse), mBuiltDiffuse) || !sameType(samplerTypeOf(mSpecular), mBuiltSpecular);
}

// Needs a device whose context is current. The fog flag and texture kinds are recorded as the text
// is made, so that the next draw compares against what was really built.
void OGLStandardShader::buildProgram()
{
    OGLDevice& owner = *device();
    bool fog = false;
    owner.getState(StateFog, 0, fog);
    mFog = fog;
    const std::string text = programText(fog);
    // Just the pointers are kept, so the names must outlive the textures that gave them.
    mBuiltDiffuse = samplerTypeOf(mDiffuse);
    mBuiltSpecular = samplerTypeOf(mSpecular);
    const GLhandleARB fragment = owner.compileShader(GL_FRAGMENT_SHADER_ARB, text.c_str(), 0, nullptr);
    // No vertex shader is linked in, so GL's fixed-function vertex stage still feeds gl_Color,
    // gl_TexCoord and the fog coordinate.
    const GLhandleARB program = fragment ? owner.linkProgram(0, fragment) : 0;
    if (!program) {
        // With the flag cleared, later draws do not try the build again.
        mGLSL = false;
        return;
    }
    mProgram = program;
    // glUniform1iARB writes to the program in use, so this must come before the sampler units are
    // set.
    owner.useProgram(program);
    // The location is -1 when the text declares no such sampler, as when that map has no texture.
    const GLint tex0 = gl.glGetUniformLocationARB(program, "tex0");
    if (tex0 >= 0)
        gl.glUniform1iARB(tex0, 0);
    const GLint tex1 = gl.glGetUniformLocationARB(program, "tex1");
    if (tex1 >= 0)
        gl.glUniform1iARB(tex1, 1);
}

ZUtils::Result OGLStandardShader::renderModel(Model* model, uint32_t)
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kSuccess;
    owner->makeCurrent();
    if (mGLSL) {
        bool fog = false;
        owner->getState(StateFog, 0, fog);
        // This catches a texture that a held sampler gained, lost or swapped for another kind,
        // which setSampler cannot see.
        if (fog != mFog || texturesChanged())
            mProgram = 0;
        if (!mProgram)
            buildProgram();
    }
    // The restore states must be read before the shader's own block overwrites them.
    if (ZUtils::Result saved = saveRestoreStates(); ZUtils::failed(saved))
        return saved;
    owner->setSampler(kDiffuseMapEntry, 0, mDiffuse.get());
    owner->setSampler(kSpecularMapEntry, 0, mSpecular.get());
    owner->bindSamplerUnits(2, kUnitEntries);
    if (ZUtils::Result applied = owner->applyStateBlock(this->states()); ZUtils::failed(applied))
        return applied;
    owner->prepareToDraw();
    // mGLSL is tested again because buildProgram may have cleared it during this draw; program 0
    // selects the fixed-function pipeline.
    owner->useProgram(mGLSL ? mProgram : 0);
    if (!mGLSL) {
        // Generated S and T would replace the texture coordinates that come with the vertices.
        gl.glDisable(GL_TEXTURE_GEN_S);
        gl.glDisable(GL_TEXTURE_GEN_T);
    }
    // The null says that no OGLProgram goes with this draw; the program in use was chosen above.
    const ZUtils::Result drawn = owner->drawPreparedModel(model, nullptr);
    if (ZUtils::failed(drawn))
        return drawn;
    return restoreStates();
}

} // namespace ZDraw
