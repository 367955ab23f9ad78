// libFuzzer target: random bytes as a tile image file. The reader must refuse them at
// setMediaObject or read, or decode an image of the size and format of the header;
// never read past the edge bytes or the main image, size anything from the header
// beyond the caps, or crash. The bytes are handed over in a memory clip, as the
// planet's clip unpacker does.
#include <stddef.h>
#include <stdint.h>

#include "KEDGSource.h"
#include "zimagetools/ReadImage.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZStore::CClip clip;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!clip || ZUtils::failed(clip->setMimeType("image/kedg")) || ZUtils::failed(clip->openWrite(0, out.put())))
        return 0;
    uint32_t written = 0;
    if (size > 0 && ZUtils::failed(out->write(data, uint32_t(size), &written, true)))
        return 0;
    out = nullptr;
    auto source = ZUtils::make<HV::KEDGSource>();
    if (ZUtils::succeeded(source->setMediaObject(clip.get())))
        ZImageTools::readWholeImage(source.get());
    return 0;
}
