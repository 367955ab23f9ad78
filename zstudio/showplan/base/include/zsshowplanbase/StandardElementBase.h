// What every standard element shares: it is its own executor, codes its base in the
// group named after the base, marks itself modified when a setting is stored (or only
// when it changes), and after loading takes its connectors back. And the time elements that act once, at their
// start (OnceElementBase).
#pragma once

#include <stdint.h>

#include "zio/CodedGroup.h"
#include "zio/Persistent.h"
#include "zsshowplanbase/ElementBase.h"
#include "zsshowplanbase/PlanNotices.h"

namespace ZShowPlan {

// `Base` is TimeElementBase or TaggableElementBase over the element's interfaces.
template <class Base>
class StandardElementBase : public Base {
public:
    using Base::Base;

    ZUtils::Result createExecutor(TimeElementExecutor** out) override
    {
        return this->queryInterface(TimeElementExecutor::kIID, reinterpret_cast<void**>(out));
    }
    ZUtils::Result onLoaded() override
    {
        this->mCore.rebind();
        return ZUtils::kSuccess;
    }

protected:
    // Codes the base's data in the group "TaggableElementImplBase" (taggable elements)
    // or "TimeElementImplBase", or in the group named by `group`.
    ZUtils::Result persistBase(ZIO::Codec* codec, bool taggable, const char* group = nullptr)
    {
        if (!group)
            group = taggable ? "TaggableElementImplBase" : "TimeElementImplBase";
        return ZIO::codeInGroup(codec, group, [&] {
            return taggable ? this->mCore.persistTaggable(codec) : this->mCore.persistTime(codec);
        });
    }
    // The stored class `classId` at version 1, the version persistVersion1 codes.
    static ZUtils::Result answerVersion1(const ZUtils::UUID& classId, ZIO::PersistentInfo* info)
    {
        *info = {classId, 1};
        return ZUtils::kSuccess;
    }
    // Codes version 1, refusing any other with kFailure before anything is coded: the
    // base's data (persistBase; the settings are coded whatever it answers), then what
    // `codeSettings` codes, whose result it answers.
    template <class CodeSettings>
    ZUtils::Result persistVersion1(ZIO::Codec* codec, uint32_t version, bool taggable, CodeSettings codeSettings)
    {
        if (version != 1)
            return ZUtils::kFailure;
        persistBase(codec, taggable);
        return codeSettings();
    }
    void modified() { markModified(static_cast<TimeElement*>(this)); }
    // Stores a setting's value and marks the element modified, changed or not. 0.
    template <class V, class W>
    ZUtils::Result storeSetting(V& setting, const W& value)
    {
        setting = value;
        modified();
        return ZUtils::kSuccess;
    }
    // Stores a setting's new value; a change marks the element modified. 0.
    template <class V>
    ZUtils::Result changeSetting(V& setting, V value)
    {
        if (value != setting) {
            setting = value;
            modified();
        }
        return ZUtils::kSuccess;
    }
};

// A standard time element of the interface I, stored, that acts at its start (start,
// which the element writes) and again at a resume; its ticks and its end change nothing.
template <class I>
class OnceElementBase
    : public StandardElementBase<
          TimeElementBase<TimeElement, I, ZIO::Persistent, TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    using StandardElementBase<TimeElementBase<TimeElement, I, ZIO::Persistent, TimeElementExecutorFactory,
                                              TimeElementExecutor>>::StandardElementBase;

    ZUtils::Result resume(Time) override { return this->start(); }
    ZUtils::Result tick(Time) override { return ZUtils::kSuccess; }
    ZUtils::Result stop() override { return ZUtils::kSuccess; }
};

} // namespace ZShowPlan
