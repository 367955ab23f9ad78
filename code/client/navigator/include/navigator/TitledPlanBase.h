// What a stored attract shot and a stored documentary share: a show plan with its
// title and the class of clickables it is played at. Every setter stores what it is
// given and marks the stored object modified, even when nothing changes. The stored
// form of both begins with "title" (a text group), "clickableClass" (a symbol) and
// "showPlan" (a reference to the plan):
//
//     class DocumentaryImpl final : public TitledPlanBase<Documentary> {
//         ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
//         {
//             ZUtils::Result result = codePlanFields(codec);
//             ...
//         }
//     };
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredLinks.h"
#include "zio/StoredText.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace HV {

// `Interface` declares getPlan, setTitle, setShowPlan and the clickable class's
// setters and getters.
template <class Interface>
class TitledPlanBase : public ZUtils::ImplementAggregatable<Interface, ZIO::Persistent> {
public:
    explicit TitledPlanBase(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>(outer)
    {}

    ZUtils::Result getPlan(ZUtils::Unknown** out) override
    {
        *out = mPlan ? ZUtils::Ptr<ZUtils::Unknown>(mPlan.get()).detach() : nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setTitle(const char* text) override
    {
        mTitle = ZUtils::String(text ? text : "");
        modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setShowPlan(ZShowPlan::ShowPlan* plan) override
    {
        mPlan = plan;
        modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setClickableClass(uint32_t clickableClass) override
    {
        mClickableClass = clickableClass;
        modified();
        return ZUtils::kSuccess;
    }
    uint32_t getClickableClass() override { return mClickableClass; }
    // kFailure without a name or a symbol manager.
    ZUtils::Result setClickableClassName(const char* name) override
    {
        ZUtils::CSymbolManager symbols;
        if (!symbols || !name)
            return ZUtils::kFailure;
        return setClickableClass(symbols->intern(name));
    }
    // "" for a class the symbol manager does not name.
    const char* getClickableClassName() override
    {
        ZUtils::CSymbolManager symbols;
        const char* name = symbols ? symbols->name(mClickableClass) : nullptr;
        return name ? name : "";
    }

    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // The reference flags the plan (and any further link of the record) is stored with.
    static constexpr uint32_t kLinkFlags = 4;

    void modified()
    {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::succeeded(stored.query(static_cast<Interface*>(this))))
            stored->setModified(true);
    }

    // "title", "clickableClass" and "showPlan", up to the first field that fails.
    ZUtils::Result codePlanFields(ZIO::Codec* codec)
    {
        ZUtils::Result result = ZIO::codeTextGroup(codec, "title", mTitle);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("clickableClass", &mClickableClass);
        if (ZUtils::succeeded(result))
            result = ZIO::codeObjectLink(codec, "showPlan", mPlan, kLinkFlags);
        return result;
    }

    ZUtils::String mTitle;
    uint32_t mClickableClass = 0;
    ZUtils::Ptr<ZShowPlan::ShowPlan> mPlan;
};

} // namespace HV
