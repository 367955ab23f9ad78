// A time element that acts once on one object it holds (a scene node, a puppet) and
// keeps one setting of its own: the object's getter and setter (another object marks
// the element modified, after what `targetReplaced` resets), the setting's setter, and
// the stored form (the base, the setting, then the object under its name).
#pragma once

#include <stdint.h>

#include "zscenehelp/CodedReference.h"
#include "zsshowplanbase/StandardElementBase.h"

namespace ZShowPlan {

template <class I, class T>
class OnceTargetElementBase : public OnceElementBase<I> {
public:
    using OnceElementBase<I>::OnceElementBase;

protected:
    ZUtils::Result copyTarget(T** out) { return ZUtils::handOut(mTarget, out); }
    ZUtils::Result setTarget(T* target)
    {
        if (target != mTarget.get()) {
            mTarget = target;
            targetReplaced();
            this->modified();
        }
        return ZUtils::kSuccess;
    }
    // What another object resets.
    virtual void targetReplaced() {}
    // Codes version 1: the time element's base, then what `codeSetting` codes, then
    // the object as `name`.
    template <class CodeSetting>
    ZUtils::Result persistTarget(ZIO::Codec* codec, uint32_t version, const char* name, CodeSetting codeSetting)
    {
        return this->persistVersion1(codec, version, false, [&] {
            ZUtils::Result result = codeSetting();
            if (ZUtils::succeeded(result))
                result = ZScene::codeHeldObject(codec, name, mTarget, 4);
            return ZUtils::failed(result) ? result : ZUtils::kSuccess;
        });
    }

    ZUtils::Ptr<T> mTarget;
};

} // namespace ZShowPlan
