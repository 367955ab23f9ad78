#include "VariableStack.h"

#include "types/PrimitiveTypes.h"

namespace ZScripting {

Value* VariableStack::makeAnyway(size_t slot, bool overwritten)
{
    if (slot >= mSlots.size())
        mSlots.resize(slot + 1);
    // Slots skipped over come into use empty: the cells kept there go.
    for (size_t i = mTop; i < slot; ++i) {
        mSlots[i].cell = nullptr;
        mSlots[i].value = nullptr;
    }
    const bool kept = slot >= mTop && mSlots[slot].value;
    if (slot >= mTop)
        mTop = slot + 1;
    Variable& variable = mSlots[slot];
    if (!kept)
        variable.holdCell(ZUtils::make<ValueImpl>());
    else if (!overwritten)
        variable.value->setNull();
    return variable.value.get();
}

void VariableStack::shrink(size_t size)
{
    // Letting a value go may run natives, which may run script: until the end the top
    // stays where it was, so that their frames go on above the slots let go here.
    // The slots mostly hold cells of one stock type: once one was found kept, the next
    // of that type are kept without asking again, until some value went.
    const Class* keptType = nullptr;
    for (size_t i = size; i < mTop; ++i) {
        Variable& variable = mSlots[i];
        variable.frame = nullptr;
        variable.name = nullptr;
        variable.type = nullptr;
        // Kept only when the stack holds the cell's only reference.
        const ValueImpl* cell = variable.cell;
        if (cell && cell->references() == 1) {
            Class* type = cell->type();
            if (type && type == keptType)
                continue;
            if (PrimitiveTypes::stockPayloadType(type)) {
                keptType = type;
                continue;
            }
        }
        release(variable);
        keptType = nullptr;
    }
    mTop = size;
}

void VariableStack::release(Variable& variable)
{
    ZUtils::Ptr<Value> released = std::move(variable.value);
    variable.cell = nullptr;
    released = nullptr; // the slots may have moved meanwhile: `variable` is not used again
}

void VariableStack::clear()
{
    // The values go once the stack is empty (letting them go may run natives).
    auto slots = std::move(mSlots);
    mSlots.clear();
    mTop = 0;
}

} // namespace ZScripting
