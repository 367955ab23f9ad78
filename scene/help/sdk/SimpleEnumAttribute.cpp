/*
 * Walks a list of id and slot pairs, asking the provider for each attribute only when next reaches
 * it. The position is the only state that changes, and a clone starts from the same position over
 * the same arrays.
 */
#include "zscenehelp/SimpleEnumAttribute.h"

#include "zshell/Attribute.h"

namespace ZScene {

SimpleEnumAttribute::SimpleEnumAttribute(ZShell::AttributeProvider* provider, const uint32_t* ids,
                                         const uint32_t* slots, uint32_t size)
    : mProvider(provider), mIds(ids), mSlots(slots), mSize(size)
{}

ZUtils::Result SimpleEnumAttribute::next(uint32_t count, ZUtils::Unknown** out, uint32_t* fetched)
{
    uint32_t given = 0;
    ZUtils::Result result = ZUtils::kSuccess;
    while (given < count && mPosition < mSize) {
        ZShell::Attribute* attribute = nullptr;
        // A failure leaves the position on this pair, so a later call asks for it again;
        // attributes already given stay in out and are counted in fetched.
        result = mProvider->getAttribute(mIds[mPosition], mSlots[mPosition], &attribute);
        if (ZUtils::failed(result))
            break;
        out[given++] = attribute;
        ++mPosition;
    }
    if (fetched)
        *fetched = given;
    if (ZUtils::failed(result))
        return result;
    // With five pairs and position 3, asking for four gives two and returns kFalse.
    return given == count ? ZUtils::kSuccess : ZUtils::kFalse;
}

ZUtils::Result SimpleEnumAttribute::skip(uint32_t count)
{
    mPosition += count;
    return mPosition >= mSize ? ZUtils::kFalse : ZUtils::kSuccess;
}

ZUtils::Result SimpleEnumAttribute::reset()
{
    mPosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleEnumAttribute::clone(ZUtils::EnumUnknown** out)
{
    auto copy = ZUtils::make<SimpleEnumAttribute>(mProvider.get(), mIds, mSlots, mSize);
    copy->mPosition = mPosition;
    *out = copy.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
