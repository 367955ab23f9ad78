#include "PictureXpm.h"

namespace ZStudio {

std::string pictureXpm(const char* const (&rows)[16], const char* colours, int colourCount, int scale)
{
    const int side = 16 * scale;
    std::string xpm =
        std::to_string(side) + " " + std::to_string(side) + " " + std::to_string(colourCount) + " 1\n" + colours;
    for (const char* row : rows) {
        std::string line;
        for (int column = 0; column < 16; ++column)
            line.append(static_cast<size_t>(scale), row[column]);
        for (int copy = 0; copy < scale; ++copy)
            xpm += line + "\n";
    }
    return xpm;
}

} // namespace ZStudio
