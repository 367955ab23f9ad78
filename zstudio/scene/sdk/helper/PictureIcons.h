// The icons the scene's editors draw from one 16 by 16 picture (pictureXpm of
// zsframework/HandlerHelpers.h) and its colour table, one line per colour
// ("# c #303838\n"): the picture is the icon's small image and, drawn twice as large
// or at its own size, its large one.
//
//     setIcon(registerPictureIcon("zstudio:scene:lamp", kLampPicture, "  c None\n# c #303838\n").get());
#pragma once

#include <stddef.h>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

enum class LargeImage { Doubled, SameSize };

// The icon registered under `key`; null when the host makes no icons.
ZUtils::Ptr<Icon> registerPictureIcon(const char* key, const char* const* rows, size_t rowCount, const char* colours,
                                      LargeImage large);
template <size_t N>
ZUtils::Ptr<Icon> registerPictureIcon(const char* key, const char* const (&rows)[N], const char* colours,
                                      LargeImage large = LargeImage::Doubled)
{
    return registerPictureIcon(key, rows, N, colours, large);
}

} // namespace ZStudio
