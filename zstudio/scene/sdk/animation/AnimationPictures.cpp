#include "AnimationPictures.h"
#include "zsframework/HandlerHelpers.h"

namespace ZStudio {

namespace {

constexpr const char* kColours = "  c None\n# c #302848\no c #8070C0\n. c #C0B8E8\n";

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

} // namespace

std::string animationXpm(AnimationPicture picture, int scale)
{
    switch (picture) {
    case AnimationPicture::Animation:
        return pictureXpm(kAnimation, kColours, 4, scale);
    case AnimationPicture::BlendPoint:
        return pictureXpm(kBlendPoint, kColours, 4, scale);
    case AnimationPicture::BlendSpace:
        return pictureXpm(kBlendSpace, kColours, 4, scale);
    case AnimationPicture::SetLink:
        return pictureXpm(kSetLink, kColours, 4, scale);
    case AnimationPicture::TrackSet:
        return pictureXpm(kTrackSet, "  c None\n# c #302848\no c #8070C0\n- c #C0B8E8\n", 4, scale);
    case AnimationPicture::Playback:
        return pictureXpm(kPlayback, kColours, 4, scale);
    case AnimationPicture::Puppet:
        return pictureXpm(kPuppet, kColours, 4, scale);
    case AnimationPicture::Machine:
        return pictureXpm(kMachine, kColours, 4, scale);
    }
    return {};
}

} // namespace ZStudio
