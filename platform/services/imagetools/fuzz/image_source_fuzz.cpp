// libFuzzer target: random bytes as a PNG, J2K or JPEG file (the first byte picks
// the codec). The source must refuse them or decode them into an image of the size
// and format it reported; never read or write out of bounds, size anything from a
// header beyond the caps, or crash.
#include <stddef.h>
#include <stdint.h>

#include "FuzzMedia.h"
#include "J2kCodec.h"
#include "JpegCodec.h"
#include "PngCodec.h"
#include "zimagetools/ReadImage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

ZUtils::Ptr<ZImageTools::Source> makeSource(uint8_t choice)
{
    switch (choice % 3) {
    case 0:
        return ZUtils::make<ZImageTools::PngSource>();
    case 1:
        return ZUtils::make<ZImageTools::J2kSource>();
    default:
        return ZUtils::make<ZImageTools::JpegSource>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    auto source = makeSource(data[0]);
    auto media = ZUtils::make<FuzzMedia::InputMedia>(data + 1, size - 1);
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    if (ZUtils::succeeded(handler.query(source.get())) && ZUtils::succeeded(handler->setMediaObject(media.get())))
        ZImageTools::readWholeImage(source.get());
    return 0;
}
