// The documentary ("HV::CDocumentary"): a stored plan the user starts from the menu,
// with its title, its clickable class and an optional script run when it ends. Only
// version 1 is read.
#pragma once

#include "navigator/Documentary.h"
#include "navigator/TitledPlanBase.h"
#include "zio/Media.h"

namespace HV {

class DocumentaryImpl final : public TitledPlanBase<Documentary> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit DocumentaryImpl(ZUtils::Unknown* outer) : TitledPlanBase(outer) {}

    const char* getTitle() override { return mTitle.utf8(); }
    ZUtils::Result setCleanupScript(ZIO::MediaObject* script) override;
    ZUtils::Result getCleanupScript(ZIO::MediaObject** out) override { return ZUtils::handOut(mCleanupScript, out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Any version but 1 raises "Version not supported" (category "io") and fails.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Ptr<ZIO::MediaObject> mCleanupScript;
};

} // namespace HV
