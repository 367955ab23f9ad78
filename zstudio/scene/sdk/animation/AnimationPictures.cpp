#include "AnimationPictures.h"

#include "PictureIcons.h"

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

ZUtils::Ptr<Icon> registerAnimationIcon(const char* key, AnimationPicture picture)
{
    switch (picture) {
    case AnimationPicture::Animation:
        return registerPictureIcon(key, kAnimation, kColours);
    case AnimationPicture::BlendPoint:
        return registerPictureIcon(key, kBlendPoint, kColours);
    case AnimationPicture::BlendSpace:
        return registerPictureIcon(key, kBlendSpace, kColours);
    case AnimationPicture::SetLink:
        return registerPictureIcon(key, kSetLink, kColours);
    case AnimationPicture::TrackSet:
        return registerPictureIcon(key, kTrackSet, "  c None\n# c #302848\no c #8070C0\n- c #C0B8E8\n");
    case AnimationPicture::Playback:
        return registerPictureIcon(key, kPlayback, kColours);
    case AnimationPicture::Puppet:
        return registerPictureIcon(key, kPuppet, kColours);
    case AnimationPicture::Machine:
        return registerPictureIcon(key, kMachine, kColours);
    }
    return {};
}

} // namespace ZStudio
