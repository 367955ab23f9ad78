#include "ShaderIcons.h"

#include <string>

#include "zsframework/HandlerHelpers.h"

namespace ZStudio {

namespace {

constexpr const char* kBall[] = {
    "                ", "     ######     ", "   ##xxxx..##   ", "  #xxxxxx....#  ",
    "  #xxoxxx....#  ", " #xxooxx......# ", " #xxxxxx......# ", " #xxxx........# ",
    " #x...........# ", " #............# ", "  #..........#  ", "  #..........#  ",
    "   ##......##   ", "     ######     ", "                ", "                ",
};

constexpr const char* kCards[] = {
    "                ", "      ########  ", "      #xxxxxx#  ", "   ########xx#  ",
    "   #xxxxxx#xx#  ", "########xx#xx#  ", "#xxxxxx#xx#xx#  ", "#x....x#xx#xx#  ",
    "#xxxxxx#xx####  ", "#x....x#xx#     ", "#xxxxxx#####    ", "#x....x#        ",
    "#xxxxxx#        ", "########        ", "                ", "                ",
};

constexpr const char* kLines[] = {
    "                ", "  ###########   ", "  #xxxxxxxxx##  ", "  #x.....xxx#x# ",
    "  #xxxxxxxxx### ", "  #x........x#  ", "  #xxxxxxxxxx#  ", "  #x......xxx#  ",
    "  #xxxxxxxxxx#  ", "  #x.......xx#  ", "  #xxxxxxxxxx#  ", "  #x.....xxxx#  ",
    "  #xxxxxxxxxx#  ", "  ############  ", "                ", "                ",
};

std::string xpmOf(IconPicture picture, const char* colour, int scale)
{
    const std::string colours = std::string("  c None\n# c #283040\nx c ") + colour + "\n. c #F0F0F0\no c #FFFFFF\n";
    switch (picture) {
    case IconPicture::Ball:
        return pictureXpm(kBall, colours.c_str(), 5, scale);
    case IconPicture::Cards:
        return pictureXpm(kCards, colours.c_str(), 5, scale);
    default:
        return pictureXpm(kLines, colours.c_str(), 5, scale);
    }
}

} // namespace

ZUtils::Ptr<Icon> registerShaderIcon(const char* key, IconPicture picture, const char* colour)
{
    return registerIcon(key, xpmOf(picture, colour, 1).c_str(), xpmOf(picture, colour, 2).c_str());
}

} // namespace ZStudio
