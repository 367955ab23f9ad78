// What both ".z2" fuzz targets do with a medium: open it as a volume, read every
// named element to its end and, for a writable volume, write one more element and
// commit. Whatever the medium holds, this must fail cleanly or succeed.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Volume.h"
#include "zio/Media.h"
#include "zio/MemoryStream.h"
#include "zstore/StoreResults.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace VolumeFuzzing {

inline void readToEnd(ZIO::ReadStream* in, uint32_t size)
{
    uint8_t buffer[4096];
    uint32_t got = 0;
    while (got < size) {
        uint32_t count = 0;
        if (ZUtils::failed(in->read(buffer, std::min<uint32_t>(sizeof buffer, size - got), &count, true)) || !count)
            break;
        got += count;
    }
}

// Damaged volumes are the normal case here: their errors are expected.
inline void quietExpectedErrors()
{
    static ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    static ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    static ZUtils::ErrorSuppression quietMalformed(ZStore::kMalformedData);
    static ZUtils::ErrorSuppression quietNothing(ZStore::kNothingFound);
}

// Opens the volume (writable when `writable`) and works it as described above.
inline void exercise(ZIO::MediaObject* medium, bool writable)
{
    ZStore::Volume volume;
    if (ZUtils::failed(volume.open(medium, writable ? ZStore::Volume::kWritableMode : 0)))
        return;
    std::vector<std::string> names;
    for (const ZStore::Volume::RootEntry& entry : volume.rootTable())
        names.emplace_back(entry.name());
    for (const std::string& name : names) {
        ZUtils::Ptr<ZIO::ReadStream> in;
        uint32_t elementSize = 0;
        if (ZUtils::succeeded(volume.openNamedElement(name.c_str(), in.put(), &elementSize)))
            readToEnd(in.get(), elementSize);
    }
    if (volume.writable()) {
        ZIO::CDataStream payload;
        ZUtils::Ptr<ZIO::WriteStream> out;
        out.query(payload.get());
        uint32_t written = 0;
        out->write("fuzzed", 6, &written, true);
        payload->close();
        if (ZUtils::succeeded(volume.writeNamedElement(payload.get(), "fuzz", ZStore::VolumeFormat::kObjectType)))
            volume.commit();
    }
}

} // namespace VolumeFuzzing
