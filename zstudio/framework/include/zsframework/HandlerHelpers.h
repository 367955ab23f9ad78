// What a scene handler's constructor makes once and hands to every page it builds:
// its icon, registered with the host's icon registry under the type's key
// ("zstudio:scene:camera"), and its page description.
//
//     setIcon(ZStudio::registerIcon("zstudio:scene:lamp", kLampSmallXpm, kLampLargeXpm).get());
//
// An XPM picture is its text lines joined by line breaks, without the C array's quotes.
#pragma once

#include <stddef.h>

#include <string>

#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A 16 by 16 character picture (one character a pixel, each character a colour of the
// picture's table, "  c None" for the clear one) as an XPM text, each pixel drawn
// `scale` times in both directions; `colours` holds one line per colour
// ("# c #303838\n").
std::string pictureXpm(const char* const* rows, size_t rowCount, const char* colours, int colourCount, int scale);
template <size_t N>
std::string pictureXpm(const char* const (&rows)[N], const char* colours, int colourCount, int scale)
{
    return pictureXpm(rows, N, colours, colourCount, scale);
}

// An icon of the host named `key` with the small picture (size 0) and the large one
// (size 1), both of state 0, registered; null when the host makes no icons.
ZUtils::Ptr<Icon> registerIcon(const char* key, const char* smallXpm, const char* largeXpm);
// A two-state icon: state 1 small and large, then state 0 small and large.
ZUtils::Ptr<Icon> registerStateIcon(const char* key, const char* onSmallXpm, const char* onLargeXpm,
                                    const char* offSmallXpm, const char* offLargeXpm);

// The host's property-page description: named and labelled `name`, the title its tip,
// the HTML text its help and `helpPath` the help page F1 opens on it
// ("zstudio/scene/camera"); null when the host makes none.
ZUtils::Ptr<GroupDesc> createPageDesc(const char* name, const char* title, const char* help, const char* helpPath);

// The help path of a scene type's page: "zstudio/scene/" and the letters and digits of
// the type's name in lower case ("Non-indexed MeshData": "zstudio/scene/nonindexedmeshdata").
std::string sceneHelpPath(const char* typeName);

} // namespace ZStudio
