// The standard draw states: their identifiers (symbols "ZDraw::State<name>" of the draw
// states' symbol block), value types and index ranges. Every identifier outside the
// standard range is a user-defined state.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"

namespace ZDraw {

enum State : uint32_t {
    StateWorldMatrix = 0x20000,
    StateViewMatrix = 0x20001,
    StateProjectionMatrix = 0x20002,
    StateAdjProjectionMatrix = 0x20003,
    StateWorldViewMatrix = 0x20004,
    StateInverseWorldMatrix = 0x20005,
    StateInverseWorldViewMatrix = 0x20006,
    StateInverseViewMatrix = 0x20007,
    StateViewProjectionMatrix = 0x20008,
    StateViewAdjProjectionMatrix = 0x20009,
    StateWorldViewProjectionMatrix = 0x2000A,
    StateWorldViewAdjProjectionMatrix = 0x2000B,
    StateNormalMatrix = 0x2000C,
    StateTextureMatrix = 0x2000D,
    StatePaletteMatrix = 0x2000E,
    StatePaletteMatrixCount = 0x2000F,
    StateClearColor = 0x20010,
    StateClearDepth = 0x20011,
    StateClearStencil = 0x20012,
    StateWireframeMode = 0x20013,
    StateCullBackFacing = 0x20014,
    StateFrontFaceMode = 0x20015,
    StateDepthTest = 0x20016,
    StateDepthFunction = 0x20017,
    StateDepthWrite = 0x20018,
    StateDepthClamp = 0x20019,
    StateAlphaTest = 0x2001A,
    StateAlphaReference = 0x2001B,
    StateAlphaFunction = 0x2001C,
    StateStencilTest = 0x2001D,
    StateStencilTwoSide = 0x2001E,
    StateStencilReference = 0x2001F,
    StateStencilFunction = 0x20020,
    StateBackFaceStencilFunction = 0x20021,
    StateStencilFailOp = 0x20022,
    StateStencilZFailOp = 0x20023,
    StateStencilPassOp = 0x20024,
    StateBackFaceStencilFailOp = 0x20025,
    StateBackFaceStencilZFailOp = 0x20026,
    StateBackFaceStencilPassOp = 0x20027,
    StateColorWrite = 0x20028,
    StateBlending = 0x20029,
    StateSourceBlendFactor = 0x2002A,
    StateDestinationBlendFactor = 0x2002B,
    StatePolygonOffsetScale = 0x2002C,
    StatePolygonOffsetBias = 0x2002D,
    StateLineWidth = 0x2002E,
    StateModulateEmissive = 0x2002F,
    StateModulateAmbient = 0x20030,
    StateModulateDiffuse = 0x20031,
    StateModulateSpecular = 0x20032,
    StateLocalViewer = 0x20033,
    StateRenormalize = 0x20034,
    StateTextureTransform = 0x20035,
    StateLighting = 0x20036,
    StateAmbientLight = 0x20037,
    StateEmissiveColor = 0x20038,
    StateAmbientColor = 0x20039,
    StateDiffuseColor = 0x2003A,
    StateDiffuseAlpha = 0x2003B,
    StateSpecularColor = 0x2003C,
    StateShininess = 0x2003D,
    StateColorCombine = 0x2003E,
    StateAlphaCombine = 0x2003F,
    StateLightScale = 0x20040,
    StateSceneColor = 0x20041,
    StateFog = 0x20042,
    StateFogColor = 0x20043,
    StateFogStart = 0x20044,
    StateFogEnd = 0x20045,
    StateLightCount = 0x20046,
    StateLightEnabled = 0x20047,
    StateLightType = 0x20048,
    StateLightPosition = 0x20049,
    StateLightEyePosition = 0x2004A,
    StateLightModelPosition = 0x2004B,
    StateLightDirection = 0x2004C,
    StateLightEyeDirection = 0x2004D,
    StateLightModelDirection = 0x2004E,
    StateLightColor = 0x2004F,
    StateLightDiffuse = 0x20050,
    StateLightSpecular = 0x20051,
    StateLightFactors = 0x20052,
    StateLightFalloff = 0x20053,
    StateLightViewMatrix = 0x20054,
    StateLightProjectionMatrix = 0x20055,
    StateLightViewProjectionMatrix = 0x20056,
    StateLightWorldViewProjectionMatrix = 0x20057,
    StateFrameDuration = 0x20058,
    StateInstanceCount = 0x20059,
    StateTextureExtent = 0x2005A,
    StateUserBool = 0x2005B,
    StateUserInteger = 0x2005C,
    StateUserFloat = 0x2005D,
    StateUserVec4f = 0x2005E,
    StateUserMatrix = 0x2005F,
    StateWaitVSync = 0x20060,
    StateDither = 0x20061,
    StateClipping = 0x20062,
    StateTextureBitDepthClamp = 0x20063,
    StateLightsTypes = 0x20064,
};

inline constexpr uint32_t kFirstStandardState = StateWorldMatrix;
inline constexpr uint32_t kStandardStateCount = 101;

// The element count of a state that is not arrayed, and of the light states, whose
// index is a light's position in the device's current light list.
inline constexpr uint32_t kSingleValue = 1;
inline constexpr uint32_t kPerLight = 0;

struct StandardStateInfo {
    const char* name; // without the "ZDraw::State" prefix
    uint32_t type;    // StateType
    uint32_t elements;
};

constexpr bool isStandardState(uint32_t id)
{
    return id - kFirstStandardState < kStandardStateCount;
}

// The values of StateSourceBlendFactor and StateDestinationBlendFactor: what the
// incoming (source) or present (destination) colour is weighted by.
enum BlendFactor : int32_t {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSourceColor = 2,
    kBlendOneMinusSourceColor = 3,
    kBlendDestinationColor = 4,
    kBlendOneMinusDestinationColor = 5,
    kBlendSourceAlpha = 6,
    kBlendOneMinusSourceAlpha = 7,
    kBlendDestinationAlpha = 8,
    kBlendOneMinusDestinationAlpha = 9,
};

// The vector states of one light (StateLightPosition to StateLightFalloff): its position
// and direction (also in eye and model space), colours, factors and attenuation.
constexpr bool isLightVectorState(uint32_t id)
{
    return id >= StateLightPosition && id <= StateLightFalloff;
}

// The table row of a standard identifier (isStandardState must hold).
const StandardStateInfo& standardState(uint32_t id);

// The type of a standard identifier; 0 for any other.
uint32_t standardStateType(uint32_t id);

// The derived states a device computes and refuses to set.
constexpr bool isReadOnlyState(uint32_t id)
{
    return (id >= StateAdjProjectionMatrix && id <= StateNormalMatrix) || id == StateSceneColor;
}

// Turns a state name into its identifier and index: "StateWorldMatrix" gives
// (StateWorldMatrix, 0), "StateTextureMatrix_3" (StateTextureMatrix, 3). Only standard
// states are found.
bool parseStateName(const char* text, uint32_t& id, uint32_t& index);

} // namespace ZDraw
