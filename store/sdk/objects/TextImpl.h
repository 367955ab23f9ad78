// "ZStore::CText": one UTF-8 text as a stored component.
#pragma once

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Text.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZStore {

class TextImpl final : public ZUtils::ImplementAggregatable<Text, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit TextImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // A new text object holding the text, with one reference for the caller (null
    // when no memory can be had).
    static Text* create(const char* utf8);

    // Text
    ZUtils::Result setText(const char* utf8) override;
    const char* getText() override { return mText.utf8(); }

    // Persistent: "size", then "value" (the text and its terminator).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CText::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::String mText;
};

} // namespace ZStore
