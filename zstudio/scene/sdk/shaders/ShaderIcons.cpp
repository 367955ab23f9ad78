/*
 * Draws the editors' icons from three fixed character pictures that share one small colour table,
 * in which only the tint changes from icon to icon.
 */
#include "ShaderIcons.h"

#include <string>

#include "PictureIcons.h"

namespace ZStudio {

namespace {

constexpr size_t kPictureRows = 16;

// Each character is one pixel and must have a line in the colour table of registerShaderIcon; each
// row must be 16 characters wide. Only this picture uses "o", the white highlight.
constexpr const char* kBall[kPictureRows] = {
    "                ", "     ######     ", "   ##xxxx..##   ", "  #xxxxxx....#  ",
    "  #xxoxxx....#  ", " #xxooxx......# ", " #xxxxxx......# ", " #xxxx........# ",
    " #x...........# ", " #............# ", "  #..........#  ", "  #..........#  ",
    "   ##......##   ", "     ######     ", "                ", "                ",
};

constexpr const char* kCards[kPictureRows] = {
    "                ", "      ########  ", "      #xxxxxx#  ", "   ########xx#  ",
    "   #xxxxxx#xx#  ", "########xx#xx#  ", "#xxxxxx#xx#xx#  ", "#x....x#xx#xx#  ",
    "#xxxxxx#xx####  ", "#x....x#xx#     ", "#xxxxxx#####    ", "#x....x#        ",
    "#xxxxxx#        ", "########        ", "                ", "                ",
};

constexpr const char* kLines[kPictureRows] = {
    "                ", "  ###########   ", "  #xxxxxxxxx##  ", "  #x.....xxx#x# ",
    "  #xxxxxxxxx### ", "  #x........x#  ", "  #xxxxxxxxxx#  ", "  #x......xxx#  ",
    "  #xxxxxxxxxx#  ", "  #x.......xx#  ", "  #xxxxxxxxxx#  ", "  #x.....xxxx#  ",
    "  #xxxxxxxxxx#  ", "  ############  ", "                ", "                ",
};

const char* const* rowsOf(IconPicture picture)
{
    switch (picture) {
    case IconPicture::Ball:
        return kBall;
    case IconPicture::Cards:
        return kCards;
    // Lines and any value without a case of its own get the page picture, so the result is never
    // null.
    default:
        return kLines;
    }
}

} // namespace

ZUtils::Ptr<Icon> registerShaderIcon(const char* key, IconPicture picture, const char* colour)
{
    // The colour is pasted in unchecked and must not be null: "#4080C0" gives the line "x c
    // #4080C0", which tints every "x" pixel.
    const std::string colours = std::string("  c None\n# c #283040\nx c ") + colour + "\n. c #F0F0F0\no c #FFFFFF\n";
    return registerPictureIcon(key, rowsOf(picture), kPictureRows, colours.c_str(), LargeImage::Doubled);
}

} // namespace ZStudio
