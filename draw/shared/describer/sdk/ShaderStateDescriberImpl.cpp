/*
 * Answers questions about a standard state from its row in the constant table, and turns the row's
 * values into new attributes. The three public create calls differ only in the pointer to member
 * they pass to createAttribute, which checks the row, picks the attribute class and writes the out
 * argument last. The names bound in the symbol manager come from the state definitions instead. No
 * method here changes a member, so one object can serve every caller.
 */
#include "ShaderStateDescriberImpl.h"

#include <string>

#include "ReadOnlyAttributes.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/DrawAllocation.h"
#include "zdrawstates/States.h"

namespace ZDraw {

uint32_t ShaderStateDescriberImpl::getStateType(uint32_t id)
{
    // The type comes from the state definitions, not from the described row, so it can differ from
    // the attribute's: the alpha reference is a float state with integer attributes.
    return standardStateType(id);
}

const char* ShaderStateDescriberImpl::getStateDescription(uint32_t id)
{
    const StateDescription* state = describedState(id);
    return state != nullptr ? state->description : nullptr;
}

bool ShaderStateDescriberImpl::isStateSettable(uint32_t id)
{
    const StateDescription* state = describedState(id);
    return state != nullptr && state->settable;
}

bool ShaderStateDescriberImpl::isMarkedState(uint32_t id)
{
    const StateDescription* state = describedState(id);
    return state != nullptr && state->marked;
}

ZUtils::Result ShaderStateDescriberImpl::createDefaultAttribute(uint32_t id, ZShell::Attribute** out)
{
    return createAttribute(id, &StateDescription::defaultValue, out);
}

ZUtils::Result ShaderStateDescriberImpl::createMinimumAttribute(uint32_t id, ZShell::Attribute** out)
{
    return createAttribute(id, &StateDescription::minimum, out);
}

ZUtils::Result ShaderStateDescriberImpl::createMaximumAttribute(uint32_t id, ZShell::Attribute** out)
{
    return createAttribute(id, &StateDescription::maximum, out);
}

ZUtils::Result ShaderStateDescriberImpl::createAttribute(uint32_t id, DescribedValue StateDescription::*which,
                                                         ZShell::Attribute** out)
{
    const StateDescription* state = describedState(id);
    // The null test must come first, because the second test reads through the row.
    if (state == nullptr || !(state->*which).present) {
        return ZUtils::kFailure;
    }
    const DescribedValue& value = state->*which;
    // The new object is held here first, so that a failure leaves the caller's `*out` untouched.
    ZShell::Attribute* made = nullptr;
    ZUtils::Result result = ZUtils::kFailure;
    switch (state->attribute) {
    case AttributeClass::Bool:
        result = makeObjectAs<BoolAttribute>(&made, id, value.integer != 0);
        break;
    case AttributeClass::UInt:
        result = makeObjectAs<UIntAttribute>(&made, id, value.integer);
        break;
    case AttributeClass::Float:
        result = makeObjectAs<FloatAttribute>(&made, id, value.vector[0]);
        break;
    case AttributeClass::Vec4f:
        result = makeObjectAs<Vec4fAttribute>(
            &made, id, ZMath::Vec4f(value.vector[0], value.vector[1], value.vector[2], value.vector[3]));
        break;
    case AttributeClass::Matrix:
        result = makeObjectAs<ROAttribute>(&made, id, uint32_t{ZShell::kAttributeMatrix4f});
        break;
    // Leaves `result` at kFailure. Rows of this class hold no values, so they already stop at the
    // `present` check above.
    case AttributeClass::None:
        break;
    }
    // Whatever code the maker gave, callers see the single code kFailure.
    if (ZUtils::failed(result)) {
        return ZUtils::kFailure;
    }
    *out = made;
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderStateDescriberImpl::addSymbols(ZUtils::SymbolManager* manager)
{
    // Without a manager there is nothing to bind, which counts as success.
    if (manager == nullptr) {
        return ZUtils::kSuccess;
    }
    // Stops at the first identifier that is not standard, so it relies on the standard ones having
    // no gaps.
    for (uint32_t id = kFirstStandardState; isStandardState(id); ++id) {
        const std::string name = std::string("ZDraw::State") + standardState(id).name;
        manager->map(name.c_str(), id);
    }
    manager->map("diffuseMap", kDiffuseMapEntry);
    manager->map("specularMap", kSpecularMapEntry);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
