/*
 * Builds the attribute description from which a draw state is edited. buildDrawStateControl maps
 * the state's type to a value type, takes the caller's value description or makes one from the
 * limits, and then settles the title. For integer, float and vector states with a limit, the made
 * description carries a range whose step comes from drawStateStep.
 */
#include "zsframework/DrawStateControl.h"

#include <string>

#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"
#include "zshell/Attribute.h"

namespace ZStudio {

namespace {

// These numbers arrive as a plain uint32_t type, so they must keep matching what callers pass.
enum DrawStateType : uint32_t { kSwitch = 1, kInteger = 2, kFloat = 3, kVector = 4, kMatrix = 5 };

// The attribute value-type code of a draw-state type; 0 for an unknown type.
int32_t valueTypeOf(uint32_t type)
{
    switch (type) {
    case kSwitch:
        return 1;
    case kInteger:
        return 4;
    case kFloat:
        return 6;
    case kVector:
        return 13;
    case kMatrix:
        return 15;
    default:
        return 0;
    }
}

// A variant of the type holding the attribute's value.
ZUtils::Ptr<Variant> limitVariant(uint32_t type, ZShell::Attribute* limit)
{
    // Without a limit the new variant is returned unset; madeValueDesc then passes null in its
    // place.
    ZUtils::Ptr<Variant> variant = newVariant();
    if (!variant || !limit)
        return variant;
    if (type == kInteger) {
        variant->setInt(limit->getInt());
    } else if (type == kFloat) {
        variant->setFloat(limit->getFloat());
    } else {
        // Only vectors reach this branch from madeValueDesc, which returns earlier for switches
        // and matrices.
        ZMath::Vec4f value(0.0f);
        limit->getVec4f(value);
        variant->setVec4(value);
    }
    return variant;
}

// Switches and matrices ignore the limits. The other types get a plain description when both
// limits are missing and a ranged one when at least one exists.
ZUtils::Ptr<ValueDesc> madeValueDesc(uint32_t type, ZShell::Attribute* minimum, ZShell::Attribute* maximum)
{
    if (type == kSwitch)
        return createValueDesc("", "", "", "", 0);
    if (type == kMatrix)
        return createStateValueDesc("", "", "", "");
    if (!minimum && !maximum)
        return createValueDesc("", "", "", "", 1);
    ZUtils::Ptr<ValueRangeDesc> range = createRangeValueDesc("", "", "", "", 1, 0.0f, 0.0f, 0.0f);
    if (!range)
        return {};
    ZUtils::Ptr<Variant> low = limitVariant(type, minimum);
    ZUtils::Ptr<Variant> high = limitVariant(type, maximum);
    ZUtils::Ptr<Variant> step = drawStateStep(type, minimum, maximum);
    // A missing side is passed as null and not as its unset variant, so a single limit leaves the
    // other end without a value.
    range->setMinimum(minimum ? low.get() : nullptr);
    range->setMaximum(maximum ? high.get() : nullptr);
    range->setIncrement(step.get());
    return ZUtils::Ptr<ValueDesc>(range.get());
}

} // namespace

// The step is a tenth of the range, or 1 when a limit is missing or the tenth comes out as zero.
// The result is null for types other than integer, float and vector.
ZUtils::Ptr<Variant> drawStateStep(uint32_t type, ZShell::Attribute* minimum, ZShell::Attribute* maximum)
{
    ZUtils::Ptr<Variant> step = newVariant();
    if (!step)
        return step;
    const bool limited = minimum && maximum;
    switch (type) {
    case kInteger: {
        // Integer division: limits 0 and 255 give 25, while 0 and 5 give 0 and so fall back to 1.
        const int32_t tenth = limited ? (maximum->getInt() - minimum->getInt()) / 10 : 0;
        step->setInt(tenth != 0 ? tenth : 1);
        break;
    }
    case kFloat: {
        // Limits 0 and 2.5 give a step of 0.25.
        const float tenth = limited ? (maximum->getFloat() - minimum->getFloat()) / 10.0f : 0.0f;
        step->setFloat(tenth != 0.0f ? tenth : 1.0f);
        break;
    }
    case kVector: {
        ZMath::Vec4f tenth(0.0f);
        if (limited) {
            ZMath::Vec4f low(0.0f), high(0.0f);
            minimum->getVec4f(low);
            maximum->getVec4f(high);
            tenth = ZMath::Vec4f((high.x - low.x) / 10.0f, (high.y - low.y) / 10.0f, (high.z - low.z) / 10.0f,
                                 (high.w - low.w) / 10.0f);
        }
        // The fallback applies only if all four components are zero, and then sets all four to 1.
        if (tenth.x == 0.0f && tenth.y == 0.0f && tenth.z == 0.0f && tenth.w == 0.0f)
            tenth = ZMath::Vec4f(1.0f);
        step->setVec4(tenth);
        break;
    }
    default:
        return {};
    }
    return step;
}

// Returns false for an unknown type or when the description cannot be created, and *out is then
// left untouched. out itself must not be null.
bool buildDrawStateControl(uint32_t type, const char* stateName, const char* help, ValueDesc* given,
                           ZShell::Attribute* minimum, ZShell::Attribute* maximum, ZUtils::Ptr<AttrDesc>* out)
{
    const int32_t valueType = valueTypeOf(type);
    if (valueType == 0)
        return false;
    ZUtils::Ptr<AttrDesc> description;
    if (ZUtils::failed(description.create(kAttrDescClass)) || !description)
        return false;
    description->setValueType(valueType);
    const std::string name = stateName ? stateName : "";
    std::string title = name;
    ZUtils::Ptr<ValueDesc> value = given ? ZUtils::Ptr<ValueDesc>(given) : madeValueDesc(type, minimum, maximum);
    if (value) {
        // A label on the value description takes precedence over the state name as the title.
        const char* label = value->getLabel();
        if (label && *label)
            title = label;
        // A description made here is named after the state; a given one keeps its name.
        if (!given) {
            // The state name makes the key specific to the state: "blend" becomes
            // zstudio:draw:state:blend.
            const std::string key = "zstudio:draw:state:" + name;
            setNameAndHelp(value.get(), key.c_str(), title.c_str(), help, help);
            value->setLabel(title.c_str());
        }
        description->setValueDesc(value.get());
    }
    // Runs even when no value description could be made; the control then carries just its type
    // and title.
    description->setName(title.c_str());
    *out = description;
    return true;
}

} // namespace ZStudio
