// The documentary ("HV::CDocumentary"): a stored plan the user starts from the menu,
// with its title, its clickable class and an optional script run when it ends. Only
// version 1 is read.
#pragma once

#include "navigator/Documentary.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace HV {

class DocumentaryImpl final : public ZUtils::ImplementAggregatable<Documentary, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit DocumentaryImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result getPlan(ZUtils::Unknown** out) override;
    ZUtils::Result setTitle(const char* text) override;
    const char* getTitle() override { return mTitle.utf8(); }
    ZUtils::Result setClickableClass(uint32_t clickableClass) override;
    uint32_t getClickableClass() override { return mClickableClass; }
    ZUtils::Result setClickableClassName(const char* name) override;
    const char* getClickableClassName() override;
    ZUtils::Result setShowPlan(ZShowPlan::ShowPlan* plan) override;
    ZUtils::Result setCleanupScript(ZIO::MediaObject* script) override;
    ZUtils::Result getCleanupScript(ZIO::MediaObject** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Any version but 1 raises "Version not supported" (category "io") and fails.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    void modified();

    ZUtils::String mTitle;
    uint32_t mClickableClass = 0;
    ZUtils::Ptr<ZShowPlan::ShowPlan> mPlan;
    ZUtils::Ptr<ZIO::MediaObject> mCleanupScript;
};

} // namespace HV
