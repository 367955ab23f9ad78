/*
 * Draws the two mesh data icons from character pictures and registers them under the caller's key,
 * with one colour table for both.
 */
#include "MeshDataIcons.h"

#include "PictureIcons.h"

namespace ZStudio {

namespace {

// Sixteen rows of sixteen characters, each character a key of kMeshDataColours.
constexpr const char* kMeshDataPicture[] = {
    "                ", "       #        ", "      #o#       ", "     #ooo#      ",
    "    #oooo.#     ", "   #ooooo..#    ", "  #ooooo....#   ", " #oooo.......#  ",
    " ############## ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
};
constexpr const char* kIntersectionPicture[] = {
    "*               ", " *     #        ", "  *   #o#       ", "   * #ooo#      ",
    "    *oooo.#     ", "   #o*ooo..#    ", "  #ooo**.....#  ", " #oooo..**....# ",
    " ##########**## ", "             ** ", "               *", "                ",
    "                ", "                ", "                ", "                ",
};

// One line per key. The space is transparent, and "*" occurs only in the intersection picture.
constexpr const char* kMeshDataColours = "  c None\n# c #304060\no c #90B0E0\n. c #6080B0\n* c #E03020\n";

// The array reference makes a picture without exactly 16 rows a compile error; the width of the
// rows is not checked.
ZUtils::Ptr<Icon> iconOf(const char* key, const char* const (&picture)[16])
{
    return registerPictureIcon(key, picture, kMeshDataColours);
}

} // namespace

ZUtils::Ptr<Icon> meshDataIcon(const char* key)
{
    return iconOf(key, kMeshDataPicture);
}

ZUtils::Ptr<Icon> intersectionMeshDataIcon(const char* key)
{
    return iconOf(key, kIntersectionPicture);
}

} // namespace ZStudio
