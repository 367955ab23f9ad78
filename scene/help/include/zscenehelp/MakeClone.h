// The copy a clone context makes of a library's own object, seen as its implementation
// class, so that the object's clone operation can fill it in; and the whole clone
// operation around such a fill.
#pragma once

#include "zscene/CloneContext.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Asks `context` for the copy of `self` (class `clsid`, held in `made` as `Interface`).
// The copy as `Impl`, or null with the failure in `result`.
template <class Impl, class Interface>
Impl* makeClone(CloneContext* context, const ZUtils::UUID& clsid, Interface* self, ZUtils::Ptr<Interface>& made,
                ZUtils::Result& result)
{
    result = context->createClone(clsid, Interface::kIID, self, made.putVoid());
    if (ZUtils::failed(result) || !made) {
        if (ZUtils::succeeded(result))
            result = ZUtils::kFailure;
        return nullptr;
    }
    auto* impl = dynamic_cast<Impl*>(made.get());
    if (!impl)
        result = ZUtils::kFailure;
    return impl;
}

// Which face of the copy a clone operation hands out: the interface it was made as,
// or its Cloneable face.
enum class CloneFace { Made, Cloneable };

// A whole clone operation: the copy of `self` made as above, `fill(copy, made)` giving
// it the object's state, and the copy handed out in *out as face `kFace`; a failure of
// either step is returned with *out null.
template <class Impl, CloneFace kFace = CloneFace::Made, class Interface, class Fill>
ZUtils::Result cloneWith(CloneContext* context, const ZUtils::UUID& clsid, Interface* self, ZUtils::Unknown** out,
                         Fill fill)
{
    *out = nullptr;
    ZUtils::Ptr<Interface> made;
    ZUtils::Result result;
    Impl* other = makeClone<Impl>(context, clsid, self, made, result);
    if (!other)
        return result;
    result = fill(*other, made.get());
    if (ZUtils::failed(result))
        return result;
    if constexpr (kFace == CloneFace::Cloneable) {
        *out = static_cast<Cloneable*>(other);
        made.detach();
    } else {
        *out = made.detach();
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
