// The draw resources of a laid-out text: one vertex array with the components
// Position (x, y, 0), Color (the text colour) and, for a texture font, Texture 0, and
// one model over it of 16-bit indices: triangles for texture-font quads, lines for
// the stroke font. Rebuilt whenever the layout changes; drawn with one call.
#pragma once

#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zmath/Color.h"
#include "zscenerenderables/TextLayout.h"
#include "zutils/Ptr.h"

namespace ZScene {

class TextDrawing {
public:
    // Releases the old resources and builds new ones from the layout. When the device
    // cannot hold the vertices or indices, the render manager is asked to free memory
    // and the build is given up (false, nothing to draw); a layout with no vertices
    // leaves nothing to draw.
    bool build(ZDraw::Renderer* device, const TextLayout& layout, bool textured, const ZMath::Color4b& color);
    void release();

    ZDraw::Model* model() const { return mModel.get(); }

private:
    bool writeVertices(const TextLayout& layout, bool textured, const ZMath::Color4b& color);
    bool writeIndices(const TextLayout& layout);

    ZUtils::Ptr<ZDraw::VertexArray> mVertices;
    ZUtils::Ptr<ZDraw::Model> mModel;
};

} // namespace ZScene
