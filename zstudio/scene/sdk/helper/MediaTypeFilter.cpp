/*
 * Narrows an object choice by MIME type: offerMediaOfType installs a MediaTypeFilter on the
 * description, and its accepts asks hasMediaType about a candidate entry.
 */
#include "MediaTypeFilter.h"

#include <string.h>

#include "zio/Media.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

class MediaTypeFilter final : public ZUtils::Implement<ObjectValueFilter> {
public:
    explicit MediaTypeFilter(const char* prefix) : mPrefix(prefix) {}

    bool accepts(Entry* candidate) override { return hasMediaType(candidate, mPrefix); }

private:
    const char* mPrefix;
};

} // namespace

bool hasMediaType(Entry* entry, const char* prefix)
{
    ZUtils::Ptr<ZIO::MediaObject> media = entryObject<ZIO::MediaObject>(entry);
    if (!media)
        return false;
    const char* type = media->mimeType();
    // The comparison is case-sensitive and covers just the prefix's length: with "audio/",
    // "audio/wav" passes, "Audio/wav" and "audio" do not. A null type is refused.
    return type && strncmp(type, prefix, strlen(prefix)) == 0;
}

void offerMediaOfType(ControlDesc* description, const char* prefix)
{
    ZUtils::Ptr<ObjectValueFilterHolder> holder;
    if (description && ZUtils::succeeded(holder.query(description)))
        holder->setValueFilter(ZUtils::make<MediaTypeFilter>(prefix).get());
}

} // namespace ZStudio
