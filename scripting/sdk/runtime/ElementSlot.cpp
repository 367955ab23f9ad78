/*
 * Gives a slot that holds a bare null or int its counted cell.
 */
#include "ElementSlot.h"

namespace ZScripting {

Value* ElementSlot::makeCell()
{
    ZUtils::Ptr<Value> made = mWord == kNullWord
                                  ? ZUtils::make<ValueImpl>()
                                  : ZUtils::make<ValueImpl>(static_cast<int32_t>(static_cast<uint32_t>(mWord >> 32)));
    // The word takes over the reference from detach(), which the slot's destructor releases.
    mWord = reinterpret_cast<uintptr_t>(made.detach());
    return reinterpret_cast<Value*>(mWord);
}

} // namespace ZScripting
