/*
 * Turns the numbers of vertex field types, semantics and components into names for display. The
 * type table and the switch in fieldComponentName use the same numbering, 0 for Float up to 6 for
 * Color4b, so a new element type has to be added to both. Numbers out of range are checked before
 * a table is read and give a placeholder or null; the semantic and component lookups report them
 * as well.
 */
#include "zsframework/VertexFieldNames.h"

#include "zsframework/ErrorReport.h"

namespace ZStudio {

namespace {

struct FieldType {
    const char* name;
    uint32_t components;
};

// Indexed by the element type.
const FieldType kFieldTypes[] = {
    {"Float", 1}, {"Vec2f", 2}, {"Vec3f", 3}, {"Vec4f", 4}, {"Vec4b", 4}, {"Vec4bNormalized", 4}, {"Color4b", 4},
};
constexpr uint32_t kFieldTypeCount = sizeof(kFieldTypes) / sizeof(kFieldTypes[0]);

// Indexed by the semantic.
const char* const kSemanticNames[] = {
    "Position", "BlendWeight", "BlendIndices", "Normal", "Tangent", "Binormal", "Color", "Fog", "Depth", "Texture",
};
constexpr uint32_t kSemanticCount = sizeof(kSemanticNames) / sizeof(kSemanticNames[0]);

const char* const kVectorComponents[] = {"x", "y", "z", "w"};
// Alpha comes first, so component 0 of a Color4b is "a". VertexFieldAccessor::read fills x to w in
// this same order.
const char* const kColorComponents[] = {"a", "r", "g", "b"};
const char* const kComponentError = "#ERR";

ErrorLocation here(uint32_t line, uint32_t level)
{
    // The line is a parameter because __LINE__ written here would name this line and not the
    // caller's.
    return ErrorLocation(nullptr, "zstudio/framework/help/VertexFieldNames", line, level);
}

} // namespace

void fieldTypeInfo(uint32_t type, const char** name, uint32_t* components)
{
    // The name is a string literal, so the pointer handed out outlives this local.
    const FieldType unknown = {"unknown", 0};
    const FieldType& info = type < kFieldTypeCount ? kFieldTypes[type] : unknown;
    if (name)
        *name = info.name;
    if (components)
        *components = info.components;
}

const char* fieldSemanticName(uint32_t semantic)
{
    if (semantic < kSemanticCount)
        return kSemanticNames[semantic];
    reportError(here(__LINE__, ZUtils::kLogWarning), studioLogCategory(), "Unrecognized ZDraw::FieldSemantic %u",
                semantic);
    return "unknown";
}

const char* fieldComponentName(uint32_t type, uint32_t component)
{
    switch (type) {
    // A Float has a single component and gets no name; this null is not reported as an error.
    case 0:
        return nullptr;
    case 1:
        if (component < 2)
            return kVectorComponents[component];
        reportError(here(__LINE__, ZUtils::kLogError), studioLogCategory(), "Unexpected Vec2f component %u", component);
        return kComponentError;
    case 2:
        if (component < 3)
            return kVectorComponents[component];
        reportError(here(__LINE__, ZUtils::kLogError), studioLogCategory(), "Unexpected Vec3f component %u", component);
        return kComponentError;
    case 3:
    case 4:
    case 5:
        if (component < 4)
            return kVectorComponents[component];
        reportError(here(__LINE__, ZUtils::kLogError), studioLogCategory(), "Unexpected Vec4 component %u", component);
        return kComponentError;
    case 6:
        if (component < 4)
            return kColorComponents[component];
        reportError(here(__LINE__, ZUtils::kLogError), studioLogCategory(), "Unexpected Color4b component %u",
                    component);
        return kComponentError;
    default:
        // An unknown type gives null, while a bad component of a known type gives the error text.
        reportError(here(__LINE__, ZUtils::kLogWarning), studioLogCategory(), "Unrecognised DrawFieldType %u", type);
        return nullptr;
    }
}

} // namespace ZStudio
