/*
 * Holds the icons of the animation editors as character pictures and registers one of them on
 * request. A table pairs every picture with its row count and colours, and its order matches the
 * AnimationPicture enumeration, so the enumerator serves directly as the index.
 * registerAnimationIcon looks up the table entry and passes it on to registerPictureIcon, asking
 * for a doubled large image.
 */
#include "AnimationPictures.h"

#include <iterator>

#include "PictureIcons.h"

namespace ZStudio {

namespace {

// Each line assigns a colour to one character, in the manner of the XPM format; the space is None
// and so stays transparent. A character used in a picture needs a line in the colour text that is
// paired with it.
constexpr const char* kAnimationColours = "  c None\n# c #302848\no c #8070C0\n. c #C0B8E8\n";

// A curve rising over a time axis.
constexpr const char* kAnimation[] = {
    "                ", "            ooo ", "          oo    ", "         o      ",
    "        o       ", "       o        ", "      o         ", "     o          ",
    "    o           ", "   o            ", "  o             ", " o              ",
    "################", "#  #  #  #  #  #", "                ", "                ",
};
// A point on two axes.
constexpr const char* kBlendPoint[] = {
    "                ", " #              ", " #              ", " #      ...     ",
    " #     .ooo.    ", " #     .ooo.    ", " #      ...     ", " #              ",
    " #              ", " #              ", " #              ", " #              ",
    " ###############", "                ", "                ", "                ",
};
// Three points joined into a triangle.
constexpr const char* kBlendSpace[] = {
    "                ", "       oo       ", "      #oo#      ", "     #    #     ",
    "    #      #    ", "   #        #   ", "  #          #  ", " oo          oo ",
    " oo##########oo ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
};
// A set of frames joined to an object.
constexpr const char* kSetLink[] = {
    "                ", " ###            ", " #o#            ", " ###            ",
    " #o#            ", " ###....        ", " #o#    ..      ", " ###      ..    ",
    "            .   ", "          ####  ", "          #oo#  ", "          #oo#  ",
    "          ####  ", "                ", "                ", "                ",
};
// Keys on three tracks.
constexpr const char* kTrackSet[] = {
    "                ", "                ", " o---o------o-- ", "                ",
    "                ", " --o-----o----- ", "                ", "                ",
    " o-------o---o- ", "                ", "                ", "################",
    "                ", "                ", "                ", "                ",
};
// A play button.
constexpr const char* kPlayback[] = {
    "                ", "   #            ", "   #o#          ", "   #ooo#        ",
    "   #ooooo#      ", "   #ooooooo#    ", "   #ooooooooo#  ", "   #ooooooo#    ",
    "   #ooooo#      ", "   #ooo#        ", "   #o#          ", "   #            ",
    "                ", "                ", "                ", "                ",
};
// A figure on strings.
constexpr const char* kPuppet[] = {
    " ############## ", "  .    .    .   ", "  .   ooo   .   ", "  .   ooo   .   ",
    "  .    o    .   ", "  .ooooooooo.   ", "       o        ", "       o        ",
    "      o o       ", "     o   o      ", "    o     o     ", "    o     o     ",
    "                ", "                ", "                ", "                ",
};
// Two states and a transition.
constexpr const char* kMachine[] = {
    "                ", " ####           ", " #oo#           ", " #oo#.....      ",
    " ####     .     ", "           .    ", "            .   ", "           ###  ",
    "           #oo# ", "           #oo# ", "           #### ", "                ",
    "                ", "                ", "                ", "                ",
};

// The pictures in the order of AnimationPicture, each with its colours.
struct Picture {
    // Points at one of the static arrays above and owns nothing. An array passed this way loses
    // its length, hence the separate count.
    const char* const* rows;
    size_t rowCount;
    // The colour text for this picture, with one line for each character it uses.
    const char* colours;
};
// A new picture must take the same place here as in the enumeration. Puppet, for example, has the
// value 6 and finds kPuppet at index 6; an entry inserted before it here alone would shift every
// later icon. The track set has its own colour text because it draws its lines with '-' where the
// others use '.'.
constexpr Picture kPictures[] = {
    {kAnimation, std::size(kAnimation), kAnimationColours},
    {kBlendPoint, std::size(kBlendPoint), kAnimationColours},
    {kBlendSpace, std::size(kBlendSpace), kAnimationColours},
    {kSetLink, std::size(kSetLink), kAnimationColours},
    {kTrackSet, std::size(kTrackSet), "  c None\n# c #302848\no c #8070C0\n- c #C0B8E8\n"},
    {kPlayback, std::size(kPlayback), kAnimationColours},
    {kPuppet, std::size(kPuppet), kAnimationColours},
    {kMachine, std::size(kMachine), kAnimationColours},
};

} // namespace

ZUtils::Ptr<Icon> registerAnimationIcon(const char* key, AnimationPicture picture)
{
    // The conversion to an unsigned type turns a negative value into a very large one, so the
    // single comparison below catches values on both sides of the range.
    const size_t index = static_cast<size_t>(picture);
    // An enumerator added without a table entry ends here and gives an empty pointer, not a read
    // past the table.
    if (index >= std::size(kPictures))
        return {};
    const Picture& chosen = kPictures[index];
    // The count is passed explicitly because rows is a plain pointer here.
    return registerPictureIcon(key, chosen.rows, chosen.rowCount, chosen.colours, LargeImage::Doubled);
}

} // namespace ZStudio
