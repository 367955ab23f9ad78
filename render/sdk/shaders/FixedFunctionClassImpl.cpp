/*
 * Draws with the device's standard shader, kept in the caller's draw shader slot and made only
 * when the slot holds no such shader. Its vertex fields and textures come from two constant
 * tables, whose sizes also give the counts, so an entry added to a table is reported without
 * further changes. The field table is reached through free functions, because the complex shader
 * answers from it too.
 */
#include "FixedFunctionClassImpl.h"

#include <iterator>

#include "ShaderSupport.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZRender {

namespace {

// Each row gives type, usage, usage index and whether the field is optional; only the position is
// required. The row number is the index callers pass to getField, so reordering rows changes what
// they see.
constexpr FieldDescription kFields[] = {
    {ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0, false},
    {ZDraw::kFieldVec3f, ZDraw::kSemanticNormal, 0, true},
    {ZDraw::kFieldVec4f, ZDraw::kSemanticBlendWeight, 0, true},
    {ZDraw::kFieldVec4f, ZDraw::kSemanticBlendIndices, 0, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 1, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 2, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 3, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 4, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 5, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 6, true},
    {ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 7, true},
};

struct TextureDescription {
    const char* entry;
    const char* description;
};

constexpr TextureDescription kTextures[] = {
    {"diffuseMap", "Diffuse Map"},
    {"specularMap", "Specular Map"},
};

} // namespace

ZUtils::Result FixedFunctionClassImpl::beginPhase(RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*,
                                                  uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown**,
                                                  bool& rebuilt)
{
    rebuilt = false;
    // A phase this class does not draw leaves the slot as it is, with rebuilt already false.
    if (!drawsIn(phase))
        return ZUtils::kFalse;
    // A shader of another kind fails the query and falls through to be replaced below.
    if (*drawShader) {
        ZUtils::Ptr<ZDraw::StandardShader> standard;
        if (ZUtils::succeeded(standard.query(*drawShader)))
            return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZDraw::StandardShader> created;
    ZUtils::Result result = device->createShader(ZDraw::StandardShader::kIID, created.putVoid());
    if (ZUtils::failed(result))
        return result;
    // A device may report success and still give no object, which is turned into an error here.
    // The slot is changed only after this check, so a failed creation keeps the old shader.
    if (!created)
        return ZUtils::raiseError(ZUtils::kFailure);
    replaceDrawShader(drawShader, created.get());
    rebuilt = true;
    return ZUtils::kSuccess;
}

uint32_t fixedFunctionFieldCount()
{
    return static_cast<uint32_t>(std::size(kFields));
}

ZUtils::Result fixedFunctionField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex, bool& optional)
{
    return describeField(kFields, index, type, usage, usageIndex, optional);
}

uint32_t FixedFunctionClassImpl::getTextureCount()
{
    return static_cast<uint32_t>(std::size(kTextures));
}

// Valid indices are 0 and 1. The entry name becomes a symbol on each call, and the description
// points at a string literal, so the caller must not free it.
ZUtils::Result FixedFunctionClassImpl::getTexture(uint32_t index, uint32_t& entry, const char*& description)
{
    if (index >= std::size(kTextures))
        return invalidTextureIndex();
    entry = symbolOf(kTextures[index].entry);
    description = kTextures[index].description;
    return ZUtils::kSuccess;
}

} // namespace ZRender
