// libFuzzer target: random bytes as a downloaded chunk clip, unpacked into a system
// texture as the planet does with every clip. The first byte picks the clip's type
// (PNG, JPEG or tile image). The unpacker must refuse the bytes or make a texture of
// the size the image's header gives, within the caps; never crash or read out of
// bounds.
#include <stddef.h>
#include <stdint.h>

#include "planetcreatorbase/ClipUnpacker.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kTypes[] = {"image/png", "image/jpeg", "image/kedg"};
    if (size < 1)
        return 0;
    ZStore::CClip clip;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!clip || ZUtils::failed(clip->setMimeType(kTypes[data[0] % 3])) ||
        ZUtils::failed(clip->openWrite(0, out.put())))
        return 0;
    uint32_t written = 0;
    if (size > 1 && ZUtils::failed(out->write(data + 1, uint32_t(size - 1), &written, true)))
        return 0;
    out = nullptr;
    auto unpacker = ZUtils::make<HV::ClipUnpacker>(clip.get(), HV::ClipUnpacker::Target{});
    ZUtils::Result result = HV::kTaskNotFinished;
    for (int step = 0; step < 100000 && result == HV::kTaskNotFinished; ++step)
        result = unpacker->run(nullptr);
    return 0;
}
