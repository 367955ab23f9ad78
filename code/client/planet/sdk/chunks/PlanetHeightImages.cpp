/*
 * Reads height maps back from textures and keeps the images with their height ranges. A hit moves
 * its entry to the end of the list; a miss reads the texture and appends a new entry, dropping the
 * first one when the list is full. Each entry holds a reference to its source, so the address
 * compared in the search cannot pass to another object meanwhile.
 */
#include "PlanetHeightImages.h"

#include <utility>

#include "planet/Texture.h"
#include "zimagetools/ImageTools.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result PlanetHeightImages::get(ZUtils::Unknown* source, ZImageTools::Image** image, int64_t* lowest,
                                       int64_t* highest)
{
    *image = nullptr;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].source.get() != source)
            continue;
        // With entries A, B, C, a hit on A leaves B, C, A. The entry is moved out first because
        // erasing shifts the later ones down.
        if (i + 1 != mEntries.size()) {
            Entry used = std::move(mEntries[i]);
            mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
            mEntries.push_back(std::move(used));
        }
        // The hit is last now, whether or not it was moved.
        const Entry& entry = mEntries.back();
        *lowest = entry.lowest;
        *highest = entry.highest;
        *image = entry.image.get();
        (*image)->addRef();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<Texture> texture;
    const ZUtils::Result queried = texture.query(source);
    if (ZUtils::failed(queried))
        return queried;
    if (!texture)
        return ZUtils::raiseError(ZUtils::kFailure);
    // The textures read back into an image of their own size and format.
    Entry entry{source, nullptr, 0, 0};
    const auto [width, height] = texture->getSize();
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (ZUtils::succeeded(texture->getPixelFormat(format.put())) && format)
        format->createImage(width, height, entry.image.put());
    // Without a pixel format, or when it made no image, a plain image object takes the data.
    if (!entry.image)
        entry.image = ZUtils::Ptr<ZImageTools::Image>(ZImageTools::kCLSIDImage);
    if (!entry.image)
        return ZUtils::kFailure;
    texture->readBack(entry.image.get());
    texture->getHeightRange(&entry.lowest, &entry.highest);
    // Done before the push, so a full list of 32 drops to 31 and never exceeds its capacity.
    if (mEntries.size() >= kCapacity)
        mEntries.erase(mEntries.begin());
    *lowest = entry.lowest;
    *highest = entry.highest;
    *image = entry.image.get();
    (*image)->addRef();
    // Last, since the move empties the entry the results above are read from.
    mEntries.push_back(std::move(entry));
    return ZUtils::kSuccess;
}

} // namespace HV
