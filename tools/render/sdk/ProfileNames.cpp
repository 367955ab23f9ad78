/*
 * Builds the three tables that turn words of a profile text into numbers: constants, phases and
 * state names. Constants and state names get their numbers from their position in a list, while
 * phases carry explicit values. The constructor of ProfileCompilerImpl takes a copy of each, and
 * lookups such as findNamedConstant compare the whole name, case included. A number has meaning
 * only together with its table, since 0x20000 is both PhaseOcclusionQuery and StateWorldMatrix.
 */
#include "ProfileNames.h"

namespace ZRender {

// Values repeat across groups: 1 is FrontCCW, BlendOne and CompareLess alike. The table therefore
// works only from name to value, and a lookup returns the bare number without its group. Names
// have to be unique over all groups, because findNamedConstant stops at the first match.
std::vector<std::pair<std::string, int32_t>> builtInConstants()
{
    std::vector<std::pair<std::string, int32_t>> constants;
    // Appends to the one shared vector but counts from 0 in a fresh local, which makes each call
    // an enumeration of its own. Inserting or moving a name changes the value of the names after
    // it in that group, and profiles that use them then compile to other numbers; a name added at
    // the end leaves the existing values alone.
    auto group = [&](std::initializer_list<const char*> names) {
        int32_t value = 0;
        for (const char* name : names)
            constants.emplace_back(name, value++);
    };
    group({"FrontCW", "FrontCCW"});
    // Counting gives BlendZero 0, BlendSrcAlpha 6 and BlendOneMinusSrcAlpha 7. Each colour or
    // alpha factor is directly followed by its one-minus form, so the pairs start at even values.
    group({"BlendZero", "BlendOne", "BlendSrcColor", "BlendOneMinusSrcColor", "BlendDstColor", "BlendOneMinusDstColor",
           "BlendSrcAlpha", "BlendOneMinusSrcAlpha", "BlendDstAlpha", "BlendOneMinusDstAlpha"});
    // Runs from CompareNever at 0 to CompareAlways at 7, with CompareLess at 1 and
    // CompareLessEqual at 3.
    group({"CompareNever", "CompareLess", "CompareEqual", "CompareLessEqual", "CompareGreater", "CompareNotEqual",
           "CompareGreaterEqual", "CompareAlways"});
    // The saturating forms come first, at 3 and 4; StencilInvert is 5, and the plain
    // StencilIncrement and StencilDecrement are 6 and 7.
    group({"StencilKeep", "StencilZero", "StencilReplace", "StencilIncrementSaturate", "StencilDecrementSaturate",
           "StencilInvert", "StencilIncrement", "StencilDecrement"});
    group({"CombineReplace", "CombineModulate"});
    // The two filters without mipmaps are 0 and 1, and the four mipmap forms follow as 2 to 5.
    group({"FilterNearest", "FilterLinear", "FilterNearestMipmapNearest", "FilterLinearMipmapNearest",
           "FilterNearestMipmapLinear", "FilterLinearMipmapLinear"});
    group({"WrapClampToEdge", "WrapClampToBorder", "WrapRepeat"});
    // FieldTypeCount gets 7, the number of types before it, so a new type belongs just in front of
    // it and moves only the count.
    group({"FieldTypeFloat", "FieldTypeVec2f", "FieldTypeVec3f", "FieldTypeVec4f", "FieldTypeVec4b",
           "FieldTypeVec4bNormalized", "FieldTypeColor4b", "FieldTypeCount"});
    // Field semantics count separately from field types: FieldSemanticPosition is 0 again and
    // FieldSemanticTexture is 9.
    group({"FieldSemanticPosition", "FieldSemanticBlendWeight", "FieldSemanticBlendIndices", "FieldSemanticNormal",
           "FieldSemanticTangent", "FieldSemanticBinormal", "FieldSemanticColor", "FieldSemanticFog",
           "FieldSemanticDepth", "FieldSemanticTexture"});
    return constants;
}

// The values are written out because they are not consecutive. Main phases start at multiples of
// 0x10000, which leaves 0xFFFF further values between one start and the next. A "Finish" entry
// with a digit in its name takes the last value of its phase: PhaseShadowCast0 starts at 0x70000,
// its finish is 0x7FFFF, and PhaseShadowCastPrepare1 follows at 0x80000.
std::vector<std::pair<std::string, uint32_t>> builtInPhases()
{
    // The rows stand in rising order of value, which makes a new phase easy to place and an
    // overlap easy to spot. From PhaseShadowCastPrepare0 to PhaseShadowCastPrepare1 the step is
    // 0x20000, one block for preparing and one for casting.
    return {{"PhaseQueue", 0},
            {"PhaseDepth", 0x10000},
            {"PhaseOcclusionQuery", 0x20000},
            {"PhaseBackground", 0x30000},
            {"PhaseSimpleLighting", 0x40000},
            {"PhaseAmbientLighting", 0x50000},
            {"PhaseShadowCastPrepare0", 0x60000},
            {"PhaseShadowCast0", 0x70000},
            {"PhaseShadowCast0Finish", 0x7FFFF},
            {"PhaseShadowCastPrepare1", 0x80000},
            {"PhaseShadowCast1", 0x90000},
            {"PhaseShadowCast1Finish", 0x9FFFF},
            {"PhaseShadowReceivePrepare0", 0xA0000},
            {"PhaseShadowReceive0", 0xB0000},
            {"PhaseShadowReceive0Finish", 0xBFFFF},
            {"PhaseShadowFinish", 0x6060000},
            {"PhaseDepthSort", 0x6070000},
            {"PhaseForeground", 0x6080000}};
}

// Extensions can add further names through addStateName, which rejects a name listed here but does
// not compare numbers, so a new state needs an id outside the range used below.
std::vector<std::pair<std::string, uint32_t>> builtInStateNames()
{
    // The position in this list is the state's number, so the order is part of the result: a name
    // inserted in the middle renumbers all that follow, while one added at the end changes none.
    static const char* const kNames[] = {"StateWorldMatrix",
                                         "StateViewMatrix",
                                         "StateProjectionMatrix",
                                         "StateAdjProjectionMatrix",
                                         "StateWorldViewMatrix",
                                         "StateInverseWorldMatrix",
                                         "StateInverseWorldViewMatrix",
                                         "StateInverseViewMatrix",
                                         "StateViewProjectionMatrix",
                                         "StateViewAdjProjectionMatrix",
                                         "StateWorldViewProjectionMatrix",
                                         "StateWorldViewAdjProjectionMatrix",
                                         "StateNormalMatrix",
                                         "StateTextureMatrix",
                                         "StatePaletteMatrix",
                                         "StatePaletteMatrixCount",
                                         "StateClearColor",
                                         "StateClearDepth",
                                         "StateClearStencil",
                                         "StateWireframeMode",
                                         "StateCullBackFacing",
                                         "StateFrontFaceMode",
                                         "StateDepthTest",
                                         "StateDepthFunction",
                                         "StateDepthWrite",
                                         "StateDepthClamp",
                                         "StateAlphaTest",
                                         "StateAlphaReference",
                                         "StateAlphaFunction",
                                         "StateStencilTest",
                                         "StateStencilTwoSide",
                                         "StateStencilReference",
                                         "StateStencilFunction",
                                         "StateBackFaceStencilFunction",
                                         "StateStencilFailOp",
                                         "StateStencilZFailOp",
                                         "StateStencilPassOp",
                                         "StateBackFaceStencilFailOp",
                                         "StateBackFaceStencilZFailOp",
                                         "StateBackFaceStencilPassOp",
                                         "StateColorWrite",
                                         "StateBlending",
                                         "StateSourceBlendFactor",
                                         "StateDestinationBlendFactor",
                                         "StatePolygonOffsetScale",
                                         "StatePolygonOffsetBias",
                                         "StateLineWidth",
                                         "StateModulateEmissive",
                                         "StateModulateAmbient",
                                         "StateModulateDiffuse",
                                         "StateModulateSpecular",
                                         "StateLocalViewer",
                                         "StateRenormalize",
                                         "StateTextureTransform",
                                         "StateLighting",
                                         "StateAmbientLight",
                                         "StateEmissiveColor",
                                         "StateAmbientColor",
                                         "StateDiffuseColor",
                                         "StateDiffuseAlpha",
                                         "StateSpecularColor",
                                         "StateShininess",
                                         "StateColorCombine",
                                         "StateAlphaCombine",
                                         "StateLightScale",
                                         "StateSceneColor",
                                         "StateFog",
                                         "StateFogColor",
                                         "StateFogStart",
                                         "StateFogEnd",
                                         "StateLightCount",
                                         "StateLightEnabled",
                                         "StateLightType",
                                         "StateLightPosition",
                                         "StateLightEyePosition",
                                         "StateLightModelPosition",
                                         "StateLightDirection",
                                         "StateLightEyeDirection",
                                         "StateLightModelDirection",
                                         "StateLightColor",
                                         "StateLightDiffuse",
                                         "StateLightSpecular",
                                         "StateLightFactors",
                                         "StateLightFalloff",
                                         "StateLightViewMatrix",
                                         "StateLightProjectionMatrix",
                                         "StateLightViewProjectionMatrix",
                                         "StateLightWorldViewProjectionMatrix",
                                         "StateFrameDuration",
                                         "StateInstanceCount",
                                         "StateTextureExtent",
                                         "StateUserBool",
                                         "StateUserInteger",
                                         "StateUserFloat",
                                         "StateUserVec4f",
                                         "StateUserMatrix",
                                         "StateWaitVSync",
                                         "StateDither",
                                         "StateClipping",
                                         "StateTextureBitDepthClamp",
                                         "StateLightsTypes"};
    std::vector<std::pair<std::string, uint32_t>> names;
    // Ids start at 0x20000 and rise by one per name. StateWorldMatrix is 0x20000, StateClearColor,
    // with sixteen names before it, is 0x20010, and the last of the 101 names, StateLightsTypes,
    // is 0x20064.
    uint32_t id = 0x20000;
    for (const char* name : kNames)
        names.emplace_back(name, id++);
    return names;
}

} // namespace ZRender
