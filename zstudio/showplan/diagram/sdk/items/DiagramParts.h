// The scene parts diagram items are drawn with: transforms that follow another node
// (an item's root, moved into the item zone of its diagram), flat-coloured meshes
// (filled rectangles and ellipses, the lines of outlines and rings as thin strips),
// picking along a ray through parts placed by known offsets, so that a pick needs no
// frame of the scene to have run, and the layout metrics and palette colours they use.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zmath/Ray.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/HostPalette.h"
#include "zutils/Ptr.h"

namespace ZStudio {
class Diagram;
}

namespace ZStudio::DiagramParts {

// A transform at the position relative to `parent` (bound to its world matrix; none:
// the identity); null when the scene's classes cannot be made.
ZUtils::Ptr<ZScene::Transform> transformAt(const ZMath::Vec3<float>& position, ZScene::Node* parent);
// A one-line label in the diagram font of the index, `height` units high, its top
// left corner at `placer`, which the label turns upright (the view's camera shows
// diagram y running down the screen, where text is laid out with y running up).
// Null when the scene's classes cannot be made.
ZUtils::Ptr<ZScene::TextLayer> textLabel(const char* text, float height, const ZMath::Vec4f& colour, uint32_t fontIndex,
                                         ZScene::Transform* placer);
// Sets the label's text to as much of `text` as it draws no wider than `room` units:
// the whole text when it fits, else its longest beginning (cut between characters)
// followed by "...", else nothing. The text set.
std::string fittedText(ZScene::TextLayer* label, const std::string& text, float room);
// A mesh of the data placed by `placer`.
ZUtils::Ptr<ZScene::Mesh> meshOf(ZScene::MeshData* data, ZScene::Node* placer);
// Moves an item's root transform from the zone it was in (none: in no zone) into the
// item zone of the diagram, bound to the zone root's world matrix; the new zone, null
// for no diagram or one that is no timeline diagram (the root then is in no zone).
ZUtils::Ptr<ZScene::Zone> moveToItemZone(ZScene::Transform* root, ZScene::Zone* from, Diagram* diagram);

// Flat-coloured mesh data facing the camera (normal 0, 0, -1) at depth z; picked
// by rays only when `intersectable`.
ZUtils::Ptr<ZScene::MeshData> rectangle(float x0, float y0, float x1, float y1, float z, const ZMath::Vec4f& colour,
                                        bool intersectable);
ZUtils::Ptr<ZScene::MeshData> ellipse(float cx, float cy, float rx, float ry, uint32_t segments, float z,
                                      const ZMath::Vec4f& colour, bool intersectable);
// The closed outline of the rectangle, `width` wide, inside its edges.
ZUtils::Ptr<ZScene::MeshData> rectangleOutline(float x0, float y0, float x1, float y1, float width, float z,
                                               const ZMath::Vec4f& colour);
// The ellipse's rim, `width` wide, inside it.
ZUtils::Ptr<ZScene::MeshData> ellipseOutline(float cx, float cy, float rx, float ry, float width, uint32_t segments,
                                             float z, const ZMath::Vec4f& colour);
// Triangles (each three corners of `corners` in turn), both faces.
ZUtils::Ptr<ZScene::MeshData> triangles(const std::vector<ZMath::Vec3<float>>& corners, const ZMath::Vec4f& colour,
                                        bool intersectable);
// A line from one point to another, `width` wide.
ZUtils::Ptr<ZScene::MeshData> line(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, float width,
                                   const ZMath::Vec4f& colour);

// A part that can be picked: its mesh data and where the data's origin lies in the
// diagram.
struct PickablePart {
    ZScene::MeshData* data = nullptr;
    ZMath::Vec3<float> offset;
};

// The part the ray meets (the nearest one with `nearest`, else the first in list
// order), as a new hit record naming `owner` with the part's index in the list and
// the part's own hit inside; 1 without a hit.
ZUtils::Result pickAlongRay(const ZMath::Rayf& ray, bool nearest, const std::vector<PickablePart>& parts,
                            ZUtils::Unknown* owner, ZScene::Intersection** out);

} // namespace ZStudio::DiagramParts

namespace ZStudio::DiagramParts {

// The diagram manager's metric (0 while no manager lives).
float metric(uint32_t index);
// The diagram manager's palette; null without a manager.
ZUtils::Ptr<Palette> diagramPalette();
// The diagram palette's colour of the id; `otherwise` when none answers it.
ZMath::Vec4f paletteColour(const ZUtils::UUID& id, const ZMath::Vec4f& otherwise);
// Whether the message is the host's palette change naming a colour id, and that id.
bool changedPaletteColour(ZMessage::Message* message, ZUtils::UUID* colour);

} // namespace ZStudio::DiagramParts
