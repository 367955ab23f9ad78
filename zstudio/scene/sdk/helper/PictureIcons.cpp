#include "PictureIcons.h"

#include <string.h>

#include <string>

#include "zsframework/HandlerHelpers.h"

namespace ZStudio {

ZUtils::Ptr<Icon> registerPictureIcon(const char* key, const char* const* rows, size_t rowCount, const char* colours,
                                      LargeImage large)
{
    int colourCount = 0;
    for (const char* line = strchr(colours, '\n'); line; line = strchr(line + 1, '\n'))
        ++colourCount;
    const std::string small = pictureXpm(rows, rowCount, colours, colourCount, 1);
    if (large == LargeImage::SameSize)
        return registerIcon(key, small.c_str(), small.c_str());
    return registerIcon(key, small.c_str(), pictureXpm(rows, rowCount, colours, colourCount, 2).c_str());
}

} // namespace ZStudio
