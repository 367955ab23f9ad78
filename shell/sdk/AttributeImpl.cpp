/*
 * Passes an optional generator's values into the held attribute value and stores symbol, slot and
 * value in that order; the generator itself is not stored.
 */
#include "AttributeImpl.h"
#include "zio/StoredVersion.h"

namespace ZShell {

ZUtils::Result AttributeImpl::getGenerator(ValueGenerator** out)
{
    if (out) {
        *out = mGenerator.get();
        // The caller gets a reference of its own to release; without a generator, null is returned
        // with success.
        if (*out)
            (*out)->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeImpl::update()
{
    if (mGenerator)
        mValue.update(mGenerator.get());
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeImpl::setOwner(AttributeOwner*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result AttributeImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeSymbol("name", &mId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("slot", &mSlot);
    if (ZUtils::succeeded(result))
        result = mValue.persist(codec, version);
    return result;
}

} // namespace ZShell
