/*
 * Describes the standard states in one constant table and answers lookups on it by identifier or
 * by name. An identifier is the table position plus kFirstStandardState, so one array serves both
 * directions: standardState subtracts the base to find a row, and parseStateName adds it to the
 * row whose name matched. standardStateType puts a range check in front of the row lookup and is
 * the one to call with an arbitrary identifier.
 */
#include "zdrawstates/States.h"

#include <string.h>

#include <string_view>

namespace ZDraw {

namespace {

// Row order is part of the contract: row n describes identifier kFirstStandardState + n, so a row
// inserted or moved without the same change to the identifiers gives every state in between the
// wrong name, type and element count. Too many rows fail to compile, but too few do not. Names
// stand without the "State" prefix and contain no underscore, which parseStateName relies on to
// split off an index.
constexpr StandardStateInfo kStandardStates[kStandardStateCount] = {
    {"WorldMatrix", kStateMatrix, kSingleValue},
    {"ViewMatrix", kStateMatrix, kSingleValue},
    {"ProjectionMatrix", kStateMatrix, kSingleValue},
    {"AdjProjectionMatrix", kStateMatrix, kSingleValue},
    {"WorldViewMatrix", kStateMatrix, kSingleValue},
    {"InverseWorldMatrix", kStateMatrix, kSingleValue},
    {"InverseWorldViewMatrix", kStateMatrix, kSingleValue},
    {"InverseViewMatrix", kStateMatrix, kSingleValue},
    {"ViewProjectionMatrix", kStateMatrix, kSingleValue},
    {"ViewAdjProjectionMatrix", kStateMatrix, kSingleValue},
    {"WorldViewProjectionMatrix", kStateMatrix, kSingleValue},
    {"WorldViewAdjProjectionMatrix", kStateMatrix, kSingleValue},
    {"NormalMatrix", kStateMatrix, kSingleValue},
    {"TextureMatrix", kStateMatrix, 16},
    {"PaletteMatrix", kStateMatrix, 256},
    {"PaletteMatrixCount", kStateInt, kSingleValue},
    {"ClearColor", kStateVec4f, kSingleValue},
    {"ClearDepth", kStateFloat, kSingleValue},
    {"ClearStencil", kStateInt, kSingleValue},
    {"WireframeMode", kStateBool, kSingleValue},
    {"CullBackFacing", kStateBool, kSingleValue},
    {"FrontFaceMode", kStateInt, kSingleValue},
    {"DepthTest", kStateBool, kSingleValue},
    {"DepthFunction", kStateInt, kSingleValue},
    {"DepthWrite", kStateBool, kSingleValue},
    {"DepthClamp", kStateBool, kSingleValue},
    {"AlphaTest", kStateBool, kSingleValue},
    {"AlphaReference", kStateFloat, kSingleValue},
    {"AlphaFunction", kStateInt, kSingleValue},
    {"StencilTest", kStateBool, kSingleValue},
    {"StencilTwoSide", kStateBool, kSingleValue},
    {"StencilReference", kStateInt, kSingleValue},
    {"StencilFunction", kStateInt, kSingleValue},
    {"BackFaceStencilFunction", kStateInt, kSingleValue},
    {"StencilFailOp", kStateInt, kSingleValue},
    {"StencilZFailOp", kStateInt, kSingleValue},
    {"StencilPassOp", kStateInt, kSingleValue},
    {"BackFaceStencilFailOp", kStateInt, kSingleValue},
    {"BackFaceStencilZFailOp", kStateInt, kSingleValue},
    {"BackFaceStencilPassOp", kStateInt, kSingleValue},
    {"ColorWrite", kStateBool, kSingleValue},
    {"Blending", kStateBool, kSingleValue},
    {"SourceBlendFactor", kStateInt, kSingleValue},
    {"DestinationBlendFactor", kStateInt, kSingleValue},
    {"PolygonOffsetScale", kStateFloat, kSingleValue},
    {"PolygonOffsetBias", kStateFloat, kSingleValue},
    {"LineWidth", kStateFloat, kSingleValue},
    {"ModulateEmissive", kStateBool, kSingleValue},
    {"ModulateAmbient", kStateBool, kSingleValue},
    {"ModulateDiffuse", kStateBool, kSingleValue},
    {"ModulateSpecular", kStateBool, kSingleValue},
    {"LocalViewer", kStateBool, kSingleValue},
    {"Renormalize", kStateBool, kSingleValue},
    {"TextureTransform", kStateBool, kSingleValue},
    {"Lighting", kStateBool, kSingleValue},
    {"AmbientLight", kStateVec4f, kSingleValue},
    {"EmissiveColor", kStateVec4f, kSingleValue},
    {"AmbientColor", kStateVec4f, kSingleValue},
    {"DiffuseColor", kStateVec4f, kSingleValue},
    {"DiffuseAlpha", kStateFloat, kSingleValue},
    {"SpecularColor", kStateVec4f, kSingleValue},
    {"Shininess", kStateFloat, kSingleValue},
    {"ColorCombine", kStateInt, kSingleValue},
    {"AlphaCombine", kStateInt, kSingleValue},
    {"LightScale", kStateFloat, kSingleValue},
    {"SceneColor", kStateVec4f, kSingleValue},
    {"Fog", kStateBool, kSingleValue},
    {"FogColor", kStateVec4f, kSingleValue},
    {"FogStart", kStateFloat, kSingleValue},
    {"FogEnd", kStateFloat, kSingleValue},
    {"LightCount", kStateInt, kSingleValue},
    {"LightEnabled", kStateBool, kPerLight},
    {"LightType", kStateInt, kPerLight},
    {"LightPosition", kStateVec4f, kPerLight},
    {"LightEyePosition", kStateVec4f, kPerLight},
    {"LightModelPosition", kStateVec4f, kPerLight},
    {"LightDirection", kStateVec4f, kPerLight},
    {"LightEyeDirection", kStateVec4f, kPerLight},
    {"LightModelDirection", kStateVec4f, kPerLight},
    {"LightColor", kStateVec4f, kPerLight},
    {"LightDiffuse", kStateVec4f, kPerLight},
    {"LightSpecular", kStateVec4f, kPerLight},
    {"LightFactors", kStateVec4f, kPerLight},
    {"LightFalloff", kStateVec4f, kPerLight},
    {"LightViewMatrix", kStateMatrix, kPerLight},
    {"LightProjectionMatrix", kStateMatrix, kPerLight},
    {"LightViewProjectionMatrix", kStateMatrix, kPerLight},
    {"LightWorldViewProjectionMatrix", kStateMatrix, kPerLight},
    {"FrameDuration", kStateFloat, kSingleValue},
    {"InstanceCount", kStateInt, kSingleValue},
    {"TextureExtent", kStateVec4f, kSingleValue},
    {"UserBool", kStateBool, 256},
    {"UserInteger", kStateInt, 256},
    {"UserFloat", kStateFloat, 256},
    {"UserVec4f", kStateVec4f, 256},
    {"UserMatrix", kStateMatrix, 256},
    {"WaitVSync", kStateBool, kSingleValue},
    {"Dither", kStateBool, kSingleValue},
    {"Clipping", kStateBool, kSingleValue},
    {"TextureBitDepthClamp", kStateBool, kSingleValue},
    {"LightsTypes", kStateInt, kSingleValue},
};

} // namespace

// The identifier must satisfy isStandardState; the subtraction is not checked here.
const StandardStateInfo& standardState(uint32_t id)
{
    return kStandardStates[id - kFirstStandardState];
}

// Zero stands for "not a standard state". The storage checks take it as the sign to look for a
// recorded type instead.
uint32_t standardStateType(uint32_t id)
{
    return isStandardState(id) ? standardState(id).type : 0;
}

// Splits text such as "StateTextureMatrix_3" into the identifier of TextureMatrix and index 3.
// Without a numeric suffix the index is 0. On failure id and index are left as they were.
bool parseStateName(const char* text, uint32_t& id, uint32_t& index)
{
    constexpr std::string_view prefix = "State";
    if (text == nullptr || strncmp(text, prefix.data(), prefix.size()) != 0) {
        return false;
    }
    // The prefix has matched in full, so this offset is still within the string. For "State" alone
    // the name is empty and matches no row.
    std::string_view name(text + prefix.size());
    uint32_t parsedIndex = 0;
    // Only the last underscore counts: "StateTextureMatrix_3_4" leaves "TextureMatrix_3", which is
    // not in the table.
    const size_t underscore = name.rfind('_');
    if (underscore != std::string_view::npos) {
        const std::string_view digits = name.substr(underscore + 1);
        // Starting from true lets an empty suffix through, so "StateTextureMatrix_" parses with
        // index 0.
        bool allDigits = true;
        // 64 bits are needed for the range test below: the value is at most 4294967295 before a
        // step, and ten times that plus 9 still fits. 4294967295 is accepted and 4294967296
        // refused.
        uint64_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                allDigits = false;
                break;
            }
            value = value * 10 + static_cast<uint32_t>(c - '0');
            if (value > UINT32_MAX) {
                allDigits = false; // an index past 32 bits names no element
                break;
            }
        }
        // A suffix that is not a number stays in the name, so "TextureMatrix_x" then fails the
        // table search.
        if (allDigits) {
            parsedIndex = static_cast<uint32_t>(value);
            name = name.substr(0, underscore);
        }
    }
    for (uint32_t n = 0; n < kStandardStateCount; ++n) {
        if (name == kStandardStates[n].name) {
            // The index is not compared with the element count of the row, so "StateWorldMatrix_7"
            // succeeds with index 7 although that state has a single value.
            id = kFirstStandardState + n;
            index = parsedIndex;
            return true;
        }
    }
    return false;
}

} // namespace ZDraw
