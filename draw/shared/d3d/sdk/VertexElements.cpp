/*
 * Translates the engine's vertex element numbers into byte sizes, DXGI formats and HLSL semantic
 * names by table lookup, with 0, DXGI_FORMAT_UNKNOWN or null for numbers beyond a table.
 */
#include "zdrawd3d/VertexElements.h"

#include <iterator>

#include "zdraw/DrawTypes.h"

namespace ZDraw {

namespace {

struct ElementType {
    uint32_t bytes;
    DXGI_FORMAT format;
};

// The row is the type number, so the order is fixed; type 2 is 12 bytes, R32G32B32_FLOAT.
constexpr ElementType kElementTypes[] = {
    {4, DXGI_FORMAT_R32_FLOAT},           {8, DXGI_FORMAT_R32G32_FLOAT},  {12, DXGI_FORMAT_R32G32B32_FLOAT},
    {16, DXGI_FORMAT_R32G32B32A32_FLOAT}, {4, DXGI_FORMAT_R8G8B8A8_UINT}, {4, DXGI_FORMAT_R8G8B8A8_UNORM},
    {4, DXGI_FORMAT_R8G8B8A8_UNORM},
};

constexpr const char* kSemanticNames[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "TANGENT",
                                          "BINORMAL", "COLOR",       "FOG",          "DEPTH",  "TEXCOORD"};

} // namespace

uint32_t vertexElementSize(uint32_t type)
{
    return type < std::size(kElementTypes) ? kElementTypes[type].bytes : 0;
}

DXGI_FORMAT vertexElementFormat(uint32_t type)
{
    return type < std::size(kElementTypes) ? kElementTypes[type].format : DXGI_FORMAT_UNKNOWN;
}

const char* vertexSemanticName(uint32_t semantic, uint32_t semanticIndex)
{
    // Direct3D 10 and later know the output position by this system name; positions with a higher
    // index stay POSITION.
    if (semantic == kSemanticPosition && semanticIndex == 0) {
        return "SV_Position";
    }
    return semantic < std::size(kSemanticNames) ? kSemanticNames[semantic] : nullptr;
}

} // namespace ZDraw
