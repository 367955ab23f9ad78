// The tile image writer: the main image through the main codec ("image/j2k"), read
// back to find what the codec changed along the border, then header, main bytes and
// edge stream through the binary codec.
#pragma once

#include <vector>

#include "KEDGHeader.h"
#include "kedg/KEDG.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Media.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class KEDGDestination
    : public ZShell::AttributeProviderBase<ZUtils::Implement<ZImageTools::Destination, ZShell::AttributeProvider,
                                                             ZShell::AttributeOwner, ZIO::MediaHandler, KEDGInfo>> {
public:
    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override { return ZUtils::setMember(mMedia, object); }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override;
    ZUtils::Result write(ZImageTools::Image* image) override;

    ZUtils::Result setMinValue(int64_t value) override;
    ZUtils::Result getMinValue(int64_t* value) override;
    ZUtils::Result setMaxValue(int64_t value) override;
    ZUtils::Result getMaxValue(int64_t* value) override;

protected:
    void declareAttributes() override;

private:
    // Hands the quality and rate on to the main codec where it takes them.
    void configureMain(ZImageTools::Destination* main);
    // The edge stream of `image` against the main codec's version in `clip`.
    ZUtils::Result encodeBorder(ZImageTools::Image* image, ZIO::MediaObject* clip, std::vector<uint8_t>& edges);
    // Header, main bytes and edges into the media object.
    ZUtils::Result writeFile(ZImageTools::Image* image, ZIO::MediaObject* clip, const std::vector<uint8_t>& edges);

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    KEDGHeader mHeader;
    uint32_t mBoundary = 1;
    uint32_t mMainQuality = 75;
    float mMainRate = 0.0f;
};

} // namespace HV
