// The "Script" value of a scriptable object's page: the clip its script comes from.
// Choosing another clip (or making one with the script creator) is an undo step of its
// own, whose undo loads the script the object ran before or leaves it without script:
// the host's value change would set the value back to none, which the object refuses.
// None itself goes to the setter and is refused.
#pragma once

#include "zio/Media.h"
#include "zscene/Scriptable.h"
#include "zsdescriptions/FnValue.h"

namespace ZStudio {

class ScriptValue final : public AdaptPtrFnValueImpl<ZScripting::Scriptable, ZIO::MediaObject, int> {
public:
    using PtrFnValueImpl::PtrFnValueImpl;

    ZUtils::Result changeValue(Variant* value) override;
};

} // namespace ZStudio
