// The planet's cache of chunk height maps read back from their textures, so that the
// nodes' height look-ups read a height map from the device only once while it stays
// among the 32 most recently used.
//
//     HV::PlanetHeightImages images;
//     ZUtils::Ptr<ZImageTools::Image> image;
//     int64_t lowest = 0, highest = 0;
//     images.get(heightMapData, image.put(), &lowest, &highest);   // millimetres
#pragma once

#include <stdint.h>

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace HV {

class PlanetHeightImages {
public:
    static constexpr size_t kCapacity = 32;

    // The image of the source's texture (with a reference) and its height range. The
    // source's own failure code when it is no texture, kFailure raised when it answers
    // with none.
    ZUtils::Result get(ZUtils::Unknown* source, ZImageTools::Image** image, int64_t* lowest, int64_t* highest);
    void clear() { mEntries.clear(); }
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        ZUtils::Ptr<ZUtils::Unknown> source;
        ZUtils::Ptr<ZImageTools::Image> image;
        int64_t lowest = 0;
        int64_t highest = 0;
    };

    // In use order, the most recently used last.
    std::vector<Entry> mEntries;
};

} // namespace HV
