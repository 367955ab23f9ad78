/*
 * Appends to the lists behind the id and text enumerators.
 */
#include "ListEnumerators.h"

namespace ZStore {

bool EnumOIDImpl::add(uint32_t oid)
{
    return mItems.add(oid) != ZUtils::VectorBase::kNoIndex;
}

// False has two meanings: the id was there already, or memory ran out.
bool EnumOIDImpl::addUnique(uint32_t oid)
{
    if (mItems.indexOf(oid) != ZUtils::VectorBase::kNoIndex)
        return false;
    return add(oid);
}

void EnumTextImpl::add(Text* text)
{
    mItems.add(ZUtils::Ptr<Text>(text));
}

} // namespace ZStore
