// The callout picture shared by tool tips and panels: a translucent box shaded from
// bottom to top with a faint light outline, rounded corners and optional pointer
// arrows on its sides, composed pixel by pixel at the box's size from four named
// pieces and queued into a draw block as one textured quad.
//
// Frame pixels count rows from the bottom (row 0 is the picture's lower edge, as the
// draw block shows texture row 0 at the bottom of the quad). A corner piece is stored
// as the bottom-left corner, its pixel (0, 0) at the outer corner; an arrow piece as
// an arrow on the top side, row 0 joining the box and its last row at the tip.
#pragma once

#include <stdint.h>

#include "uihelp/UIDrawBlock.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace HV {

using Vec2i = ZMath::Vec2<int32_t>;

// The four pieces: the outline colour and the opacity mask of a rounded corner and of
// an arrow (each border and its mask have one size).
struct CalloutPieces {
    ZUtils::Ptr<ZImageTools::Image> cornerBorder;
    ZUtils::Ptr<ZImageTools::Image> cornerAlpha;
    ZUtils::Ptr<ZImageTools::Image> arrowBorder;
    ZUtils::Ptr<ZImageTools::Image> arrowAlpha;

    bool complete() const { return cornerBorder && cornerAlpha && arrowBorder && arrowAlpha; }
};

// The sides that carry an arrow.
struct CalloutArrows {
    bool left = false, right = false, top = false, bottom = false;
};

// The named clip read into a memory image; null when it is missing or no image.
ZUtils::Ptr<ZImageTools::Image> loadFrameImage(const char* name);

// Blends one piece into the frame: piece pixel origin + i * stepX + j * stepY goes to
// frame pixel target + (i, j), its outline mixed in by its opacity times `edge`, its
// mask multiplying the frame's opacity. A turned piece (stepX with x 0) covers the
// piece's height across. Pixels outside the frame or the piece are skipped.
void blendFramePiece(ZImageTools::Image* frame, const Vec2i& target, ZImageTools::Image* border,
                     ZImageTools::Image* mask, float edge, const Vec2i& origin, const Vec2i& stepX, const Vec2i& stepY);

// The picture of a width x height box: colourA along the bottom row shading towards
// colourB at the top, with `opacity`, the outline lightened by `edge`. Null when a
// piece is missing or the box has no pixel.
ZUtils::Ptr<ZImageTools::Image> composeCalloutFrame(const CalloutPieces& pieces, uint32_t width, uint32_t height,
                                                    const ZMath::Vec3<float>& colourA,
                                                    const ZMath::Vec3<float>& colourB, float opacity, float edge,
                                                    const CalloutArrows& arrows);

// Whether the process's four pieces are found (looked for again while one is
// missing): without them drawCalloutFrame queues nothing.
bool hasCalloutFrame();

// Composes the picture for a box of `size` (truncated to whole pixels) with the
// process's pieces (fetched by name until all four are found) and queues it into the
// block from `position` to `position + size`. Queues nothing while a piece is missing.
void drawCalloutFrame(UIDrawBlock* block, const ZMath::Vec2<float>& position, const ZMath::Vec2<float>& size,
                      const ZMath::Vec3<float>& colourA, const ZMath::Vec3<float>& colourB, float opacity, float edge,
                      bool left, bool right, bool top, bool bottom);

} // namespace HV
