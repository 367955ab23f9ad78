/*
 * Holds the constant table behind the describer's texts, flags and attribute values, and finds a
 * row by state identifier. Small makers wrap plain numbers as values, and row makers join these
 * with a text and flags for one attribute class, so that the class and the field its values sit in
 * agree. A row's position is its identifier: row 15, the palette matrix count, answers for
 * 0x2000F. A row inserted, dropped or moved therefore shifts the answers of other states, and one
 * row too few still compiles, leaving an empty last row.
 */
#include "DescribedStates.h"

#include "zdrawstates/States.h"

namespace ZDraw {

namespace {

// `present` stays false, which createAttribute answers with kFailure.
constexpr DescribedValue kNone{};
// Only `present` counts here: a matrix attribute is made without reading either number.
constexpr DescribedValue kIdentity{true, 0, {}};

// Setting `present` tells a real zero from no value: integer(0), the minimum of the stencil
// reference, gives an attribute, while kNone gives none.
constexpr DescribedValue integer(uint32_t value)
{
    return {true, value, {}};
}
// A Float attribute reads the first component alone, so a line width maximum of 1024 is stored as
// {1024, 0, 0, 0}.
constexpr DescribedValue real(float value)
{
    return {true, 0, {value, 0.0f, 0.0f, 0.0f}};
}
constexpr DescribedValue vector(float x, float y, float z, float w)
{
    return {true, 0, {x, y, z, w}};
}

constexpr DescribedValue kBlack = vector(0.0f, 0.0f, 0.0f, 0.0f);
// Differs from kBlack in alpha only. Clear Color and Ambient Light use it as default and as
// minimum, so their alpha runs from 1 to 1, while that of Ambient Color runs from 0 to 1.
constexpr DescribedValue kOpaqueBlack = vector(0.0f, 0.0f, 0.0f, 1.0f);
constexpr DescribedValue kWhite = vector(1.0f, 1.0f, 1.0f, 1.0f);

// Row makers, one per attribute class: matrices and switches have a default only.
constexpr StateDescription matrix(const char* text, bool settable)
{
    // `settable` is a parameter because matrices come in both kinds: the world matrix can be set
    // by callers, the world-view matrix cannot.
    return {text, settable, false, AttributeClass::Matrix, kIdentity, kNone, kNone};
}
constexpr StateDescription toggle(const char* text, bool value, bool marked = false)
{
    // Bool shares the integer field, so the switch is stored as 0 or 1. Switches are all settable;
    // `marked` defaults to false, and the eight rows that pass true form the whole marked set.
    return {text, true, marked, AttributeClass::Bool, integer(value ? 1 : 0), kNone, kNone};
}
constexpr StateDescription count(const char* text, uint32_t value, uint32_t low, uint32_t high)
{
    // The order is default, lowest, highest, and nothing checks it, so a row must itself keep low
    // <= value <= high. Instance Count has 1, 1 and 0xFFFFFFFF; the attribute's getInt reads that
    // maximum as -1.
    return {text, true, false, AttributeClass::UInt, integer(value), integer(low), integer(high)};
}
constexpr StateDescription number(const char* text, float value, float low, float high)
{
    // Same order as count. A default may lie at either end of its range: Clear Depth starts at its
    // maximum 1, Polygon Offset Scale at its minimum 0.
    return {text, true, false, AttributeClass::Float, real(value), real(low), real(high)};
}
constexpr StateDescription colour(const char* text, DescribedValue value, DescribedValue low)
{
    // Every colour shares the maximum, white with alpha 1; only the default and the minimum vary
    // by row.
    return {text, true, false, AttributeClass::Vec4f, value, low, kWhite};
}
// A state the describer makes no attribute for.
constexpr StateDescription bare(const char* text, bool settable)
{
    // Settable does not imply an attribute: the user values can be set by callers, yet have no
    // default, minimum or maximum.
    return {text, settable, false, AttributeClass::None, kNone, kNone, kNone};
}

// In the order of the standard states (identifier 0x20000 + n).
constexpr StateDescription kDescriptions[kStandardStateCount] = {
    matrix("World Matrix", true),
    matrix("View Matrix", true),
    matrix("Projection Matrix", true),
    matrix("Adjusted Projection Matrix", true),
    matrix("WorldView Matrix", false),
    matrix("InverseWorld Matrix", false),
    matrix("InverseWorldView Matrix", false),
    matrix("InverseView Matrix", false),
    matrix("ViewProjection Matrix", false),
    matrix("Adjusted ViewProjection Matrix", false),
    matrix("WorldViewProjection Matrix", false),
    matrix("Adjusted WorldViewProjection Matrix", false),
    matrix("Normal Matrix", false),
    matrix("Texture Matrix", true),
    matrix("Palette Matrix", true),
    count("Palette Matrix Count", 0, 0, 255),
    colour("Clear Color", kOpaqueBlack, kOpaqueBlack),
    number("Clear Depth", 1.0f, 0.0f, 1.0f),
    count("Clear Stencil", 0, 0, 255),
    toggle("Wireframe Mode", false),
    toggle("Backface Culling", true),
    count("Frontface Winding", 0, 0, 1),
    toggle("Depth Test", true, true),
    count("Depth Comparison function", 3, 0, 7),
    toggle("Depth Write", true, true),
    toggle("Depth Clamp", false),
    toggle("Alpha Test", false, true),
    // A float state whose attributes are integers from 0 to 255.
    count("Alpha Reference value", 0, 0, 255),
    count("Alpha Test function", 7, 0, 7),
    toggle("Stencil Test", false),
    toggle("Two-sided Stencil", false),
    count("Stencil Reference value", 0, 0, 255),
    count("Stencil Test function", 7, 0, 7),
    count("Backface Stencil Test function", 7, 0, 7),
    count("Stencil Fail operation", 0, 0, 7),
    count("Stencil ZFail operation", 0, 0, 7),
    count("Stencil Pass operation", 0, 0, 7),
    count("Backface Stencil Fail operation", 0, 0, 7),
    count("Backface Stencil ZFail operation", 0, 0, 7),
    count("Backface Stencil Pass operation", 0, 0, 7),
    toggle("Color Write enable", true),
    toggle("Blending", false, true),
    count("Source Blend", 1, 0, 9),
    count("Dest Blend", 0, 0, 9),
    number("Polygon Offset Scale", 0.0f, 0.0f, 32.0f),
    number("Polygon Offset Bias", 0.0f, 0.0f, 32.0f),
    number("Line width", 1.0f, 0.0f, 1024.0f),
    toggle("Modulate Emissive", false, true),
    toggle("Modulate Ambient", false, true),
    toggle("Modulate Diffuse", false, true),
    toggle("Modulate Specular", false, true),
    toggle("Local Viewer", true),
    toggle("Renormalize normals", false),
    toggle("Texture Transfrom enable", false),
    toggle("Lighting enable", false),
    colour("Ambient Light", kOpaqueBlack, kOpaqueBlack),
    colour("Emissive Color", kBlack, kBlack),
    colour("Ambient Color", kWhite, kBlack),
    colour("Diffuse Color", kWhite, kBlack),
    number("Diffuse Alpha", 1.0f, 0.0f, 1.0f),
    colour("Specular Color", kBlack, kBlack),
    number("Specular Shininess", 0.0f, 0.0f, 256.0f),
    count("Color Combine function", 0, 0, 1),
    count("Alpha Combine function", 0, 0, 1),
    number("Light Scale", 1.0f, 0.0f, 1000.0f),
    bare("Scene Color", false),
    toggle("Fog enable", false),
    colour("Fog Color", kBlack, kBlack),
    number("Fog Start depth", 0.0f, 0.0f, 1000.0f),
    number("Fog End depth", 0.0f, 0.0f, 10000.0f),
    count("Light Count", 0, 0, 8),
    bare("Light enabled", false),
    bare("Light type", false),
    bare("Light Position", false),
    bare("Eye space Light Position", false),
    bare("Model space Light Position", false),
    bare("Light Direction", false),
    bare("Eye space Light Direction", false),
    bare("Model space Light Direction", false),
    bare("Light Color", false),
    bare("Light Diffuse component", false),
    bare("Light Specular component", false),
    bare("Light factors", false),
    bare("Light Falloff", false),
    bare("Light View Matrix", false),
    bare("Light Projection Matrix", false),
    bare("Light ViewProjection Matrix", false),
    bare("Light WorldViewProjection Matrix", false),
    bare("Frame Duration", false),
    count("Instance Count", 1, 1, 0xFFFFFFFFu),
    bare("Texture Extent", false),
    bare(nullptr, true),  // UserBool
    bare(nullptr, true),  // UserInteger
    bare(nullptr, true),  // UserFloat
    bare(nullptr, true),  // UserVec4f
    bare(nullptr, true),  // UserMatrix
    bare(nullptr, false), // WaitVSync
    bare(nullptr, false), // Dither
    bare(nullptr, false), // Clipping
    bare(nullptr, false), // TextureBitDepthClamp
    bare("Lights Types", false),
};

} // namespace

// The row lives in a constant table for the whole run, so callers may keep the pointer and must
// not free it.
const StateDescription* describedState(uint32_t id)
{
    // The range check has to come first, since the subtraction is unsigned: 0x1FFFF - 0x20000
    // would wrap to 0xFFFFFFFF. The last state, 0x20064, gives index 100.
    return isStandardState(id) ? &kDescriptions[id - kFirstStandardState] : nullptr;
}

} // namespace ZDraw
