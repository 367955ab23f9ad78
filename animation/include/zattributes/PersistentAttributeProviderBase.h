// The attribute base of a stored object class: AttributeProviderBase, and once the
// object is loaded the generators stored with its attributes are bound again. `Impl`
// lists ZIO::Persistent besides what AttributeProviderBase asks; a class that overrides
// onLoaded binds them itself (this onLoaded or applyPendingGenerators).
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zutils/Result.h"

namespace ZShell {

template <class Impl>
class PersistentAttributeProviderBase : public AttributeProviderBase<Impl> {
public:
    using AttributeProviderBase<Impl>::AttributeProviderBase;

    ZUtils::Result onLoaded() override
    {
        this->applyPendingGenerators();
        return ZUtils::kSuccess;
    }
};

} // namespace ZShell
