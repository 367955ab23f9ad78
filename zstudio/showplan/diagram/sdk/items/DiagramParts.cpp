/*
 * Makes the meshes, labels and transforms that diagram items are drawn with, and tests rays
 * against the mesh data. The shape builders share one path: newMeshData creates empty data in the
 * colour, the vertex and triangle helpers fill it, and asMeshData finishes it, passing null
 * through when creation failed. meshOf then hangs the data from a transform, while pickAlongRay
 * takes the data directly with an offset in place of the transform. Metrics, palette and fonts
 * come from the current diagram manager, and the code carries on when there is none.
 */
#include "DiagramParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "diagram/DiagramShader.h"
#include "manager/DiagramMgrImpl.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmessage/Field.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplandiagram/TimelineDiagram.h"

namespace ZStudio::DiagramParts {

namespace {

// Mesh data with positions and normals in the colour; null when it cannot be made.
ZUtils::Ptr<ZScene::IndexedMeshData> newMeshData(const ZMath::Vec4f& colour)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh;
    ZUtils::Ptr<ZRender::Shader> shader = createDiagramShader(colour);
    if (!shader || ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CMeshData::kCLSID, nullptr,
                                                                  ZScene::IndexedMeshData::kIID, mesh.putVoid())))
        return nullptr;
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    mesh->setShader(shader.get());
    return mesh;
}

// The normal is the same for each vertex, pointing along -z and so toward the camera, because the
// shapes are flat drawings in the diagram plane.
uint32_t addVertex(ZScene::IndexedMeshData* mesh, const ZMath::Vec3<float>& position)
{
    const uint32_t vertex = mesh->addVertex();
    mesh->setVertexField(vertex, ZScene::kSemanticPosition, 0, position);
    mesh->setVertexField(vertex, ZScene::kSemanticNormal, 0, ZMath::Vec3<float>(0.0f, 0.0f, -1.0f));
    return vertex;
}

// The triangle with both faces: the diagram's camera looks along +z through a frustum
// that runs y down, so the face drawn is the one away from it, while ray tests hit
// only the face toward the ray.
void addTwoSided(ZScene::IndexedMeshData* mesh, uint32_t a, uint32_t b, uint32_t c)
{
    mesh->addTriangle(a, b, c);
    mesh->addTriangle(a, c, b);
}

// Two triangles over the four corners.
void addQuad(ZScene::IndexedMeshData* mesh, const ZMath::Vec3<float> (&corners)[4])
{
    // The two triangles share the diagonal from corner 0 to corner 2, so the corners must run
    // round the outline in order; swapping two neighbours would fold the quad over itself. The
    // indices count on the four vertices being added directly after each other.
    const uint32_t first = addVertex(mesh, corners[0]);
    for (int i = 1; i < 4; ++i)
        addVertex(mesh, corners[i]);
    addTwoSided(mesh, first, first + 1, first + 2);
    addTwoSided(mesh, first, first + 2, first + 3);
}

void addQuad(ZScene::IndexedMeshData* mesh, float x0, float y0, float x1, float y1, float z)
{
    addQuad(mesh, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

// The finished data: the vertex changes applied (which indexes the triangles for ray
// tests when it is intersectable).
ZUtils::Ptr<ZScene::MeshData> asMeshData(ZScene::IndexedMeshData* mesh, bool intersectable = false)
{
    // Applied first, so that an intersectable part builds its ray tree once.
    if (mesh) {
        mesh->applyVertexChanges();
        mesh->setIntersectable(intersectable);
    }
    return ZUtils::Ptr<ZScene::MeshData>(mesh);
}

// Angle zero lies at (cx, cy + ry) and a quarter turn leads to (cx + rx, cy), since x takes the
// sine and y the cosine.
ZMath::Vec3<float> onEllipse(float cx, float cy, float rx, float ry, float angle, float z)
{
    return {cx + rx * std::sin(angle), cy + ry * std::cos(angle), z};
}

constexpr float kFullTurn = 6.2831855f;

} // namespace

// Without a current manager each metric is 0, so shapes sized by metrics lose their area instead
// of failing.
float metric(uint32_t index)
{
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    return manager ? manager->getMetric(index) : 0.0f;
}

ZUtils::Ptr<Palette> diagramPalette()
{
    ZUtils::Ptr<ZUtils::Unknown> given;
    ZUtils::Ptr<Palette> palette;
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    // The manager hands out a general object that must still be queried for the palette interface.
    // Failure at either step gives null, which paletteColour treats as having no palette.
    if (manager && ZUtils::succeeded(manager->getPalette(given.put())) && ZUtils::failed(palette.query(given.get())))
        palette = nullptr;
    return palette;
}

ZMath::Vec4f paletteColour(const ZUtils::UUID& id, const ZMath::Vec4f& otherwise)
{
    // Starts as the fallback, so that is what comes back when there is no palette.
    ZMath::Vec4f colour = otherwise;
    if (ZUtils::Ptr<Palette> palette = diagramPalette())
        palette->getColor(id, &colour);
    return colour;
}

// The checks stop at the first failure, so a null message is not touched, and `colour` may be read
// only when the result is true.
bool changedPaletteColour(ZMessage::Message* message, ZUtils::UUID* colour)
{
    ZUtils::Ptr<ZMessage::Field> field;
    return message && message->getType() == kPaletteChangedMessage &&
           ZUtils::succeeded(message->getField(kPaletteColourField, field.put())) && field &&
           ZUtils::succeeded(field->getUUID(*colour));
}

ZUtils::Ptr<ZScene::Transform> transformAt(const ZMath::Vec3<float>& position, ZScene::Node* parent)
{
    ZScene::CTransform transform;
    if (!transform)
        return nullptr;
    transform->setPosition(position);
    // With the parent's world matrix as input, `position` counts relative to the parent; without a
    // parent nothing is connected.
    if (parent)
        transform->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    return ZUtils::Ptr<ZScene::Transform>(transform.get());
}

ZUtils::Ptr<ZScene::TextLayer> textLabel(const char* text, float height, const ZMath::Vec4f& colour, uint32_t fontIndex,
                                         ZScene::Transform* placer)
{
    // A half turn about x: so turned, the label reads upright and faces the camera (its
    // glyphs are not culled as back faces).
    static const ZMath::Quat4f kUpright(1.0f, 0.0f, 0.0f, 0.0f);
    ZUtils::Ptr<ZScene::TextLayer> label;
    if (!placer || ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CTextLayer::kCLSID, nullptr,
                                                                  ZScene::TextLayer::kIID, label.putVoid())))
        return nullptr;
    ZUtils::Ptr<ZScene::Font> font;
    // Without a manager the font stays null, and the label is still made and returned.
    if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
        manager->getFont(fontIndex, font.put());
    label->setPointSize(height);
    label->setPosition(ZMath::Vec2<float>(0.0f, 0.0f));
    // As wide as its text (no width given): a long name stays on one line.
    label->setExtent(ZMath::Vec2<float>(0.0f, height));
    // The layer's top edge at its transform: turned, it hangs down from there.
    label->setOrigin(ZMath::Vec2<float>(0.0f, 1.0f));
    label->setLineSpacing(0.0f);
    label->setMargin(0.0f);
    label->setJustification(ZScene::TextLayer::Left);
    label->setColor(colour);
    label->setText(text);
    label->setFont(font.get());
    // This turns the caller's transform itself, so anything else hanging from the placer turns
    // with the label.
    placer->setOrientation(kUpright);
    label->setInput(ZScene::kAttrMatrix, 0, placer, ZScene::kAttrWorldMatrix, 0);
    return label;
}

namespace {

// How wide the label draws the text; 0 when it cannot say.
float widthOf(ZScene::TextLayer* label, const std::string& text)
{
    // Measuring replaces the label's text, so the caller has to see to the final text afterwards.
    // A failed measurement gives 0, which fittedText takes as fitting.
    ZMath::Vec2<float> extent(0.0f, 0.0f);
    label->setText(text.c_str());
    return ZUtils::succeeded(label->getTextExtent(extent)) ? extent.x : 0.0f;
}

} // namespace

// Gives the text itself, or its longest fitting beginning followed by dots, and leaves the label
// set to what it returns. When no beginning fits it falls back to the dots alone, and to an empty
// string when they are too wide as well.
std::string fittedText(ZScene::TextLayer* label, const std::string& text, float room)
{
    // Measuring has already set the full text on the label, so the early return needs no further
    // call.
    if (widthOf(label, text) <= room)
        return text;
    // The byte counts at which a character ends, shortest first.
    std::vector<size_t> ends;
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so a cut is allowed only in
    // front of other bytes. For the bytes 41 C3 B1 62 the cuts are 1 and 3; a cut at 2 would split
    // the two-byte character. The full length is not a candidate because the whole text was
    // already too wide.
    for (size_t at = 1; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            ends.push_back(at);
    // The longest beginning that fits with the dots (a wider beginning draws no
    // narrower), found by halving.
    const std::string dots = "...";
    std::string best;
    size_t low = 0;
    size_t high = ends.size();
    // Cuts before `low` are known to fit and those from `high` on are known not to. With five cuts
    // of which three fit, the loop tries indices 2, 4 and 3, and `best` keeps the text of index 2.
    while (low < high) {
        const size_t middle = (low + high) / 2;
        std::string candidate = text.substr(0, ends[middle]) + dots;
        if (widthOf(label, candidate) <= room) {
            best = std::move(candidate);
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (best.empty() && widthOf(label, dots) <= room)
        best = dots;
    // The last text measured may have been a rejected candidate, so the result has to be set
    // again.
    label->setText(best.c_str());
    return best;
}

ZUtils::Ptr<ZScene::Zone> moveToItemZone(ZScene::Transform* root, ZScene::Zone* from, Diagram* diagram)
{
    // The root leaves its old zone first. If the diagram is null, is no timeline diagram or yields
    // no item zone, the root then belongs to neither zone and the result is null.
    if (from && root)
        from->removeNode(root);
    ZUtils::Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<TimelineDiagram> timeline;
    if (diagram && ZUtils::succeeded(timeline.query(diagram)))
        timeline->getItemContainer(zone.put());
    if (zone && root) {
        ZUtils::Ptr<ZScene::Node> zoneRoot;
        zone->getRoot(zoneRoot.put());
        // The root now takes its world matrix from the item zone's root, replacing the link to
        // whatever it followed before, so its position counts within the new zone.
        root->setInput(ZScene::kAttrWorldMatrix, 0, zoneRoot.get(), ZScene::kAttrWorldMatrix, 0);
        zone->addNode(root);
    }
    return zone;
}

// Null data gives a null mesh, so the result of a failed shape builder can be passed in unchecked.
// Without a placer the mesh gets no matrix input.
ZUtils::Ptr<ZScene::Mesh> meshOf(ZScene::MeshData* data, ZScene::Node* placer)
{
    ZUtils::Ptr<ZScene::Mesh> mesh;
    if (!data || ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CMesh::kCLSID, nullptr, ZScene::Mesh::kIID,
                                                                mesh.putVoid())))
        return nullptr;
    mesh->addMeshData(data);
    if (placer)
        mesh->setInput(ZScene::kAttrWorldMatrix, 0, placer, ZScene::kAttrWorldMatrix, 0);
    return mesh;
}

ZUtils::Ptr<ZScene::MeshData> rectangle(float x0, float y0, float x1, float y1, float z, const ZMath::Vec4f& colour,
                                        bool intersectable)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    if (mesh)
        addQuad(mesh.get(), x0, y0, x1, y1, z);
    return asMeshData(mesh.get(), intersectable);
}

ZUtils::Ptr<ZScene::MeshData> ellipse(float cx, float cy, float rx, float ry, uint32_t segments, float z,
                                      const ZMath::Vec4f& colour, bool intersectable)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    // Fewer than three segments enclose no area: the result is then data without triangles, and
    // null only if the data could not be made.
    if (!mesh || segments < 3)
        return asMeshData(mesh.get(), intersectable);
    // A fan around the centre.
    const uint32_t centre = addVertex(mesh.get(), {cx, cy, z});
    const float step = kFullTurn / static_cast<float>(segments);
    for (uint32_t i = 0; i < segments; ++i)
        addVertex(mesh.get(), onEllipse(cx, cy, rx, ry, static_cast<float>(i) * step, z));
    // The ring's vertices follow the centre, and the modulo closes the fan. With 32 segments and
    // the centre at vertex 0, the last triangle joins 0, 32 and 1.
    for (uint32_t i = 0; i < segments; ++i)
        addTwoSided(mesh.get(), centre, centre + 1 + i, centre + 1 + (i + 1) % segments);
    return asMeshData(mesh.get(), intersectable);
}

ZUtils::Ptr<ZScene::MeshData> rectangleOutline(float x0, float y0, float x1, float y1, float width, float z,
                                               const ZMath::Vec4f& colour)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    if (!mesh)
        return nullptr;
    // The strips lie inside the rectangle, so the outline does not enlarge it. For (0, 0) to (10,
    // 6) and a width of 1 they cover y 0 to 1, y 5 to 6, x 0 to 1 and x 9 to 10, overlapping at
    // the corners in the same colour.
    addQuad(mesh.get(), x0, y0, x1, y0 + width, z);
    addQuad(mesh.get(), x0, y1 - width, x1, y1, z);
    addQuad(mesh.get(), x0, y0, x0 + width, y1, z);
    addQuad(mesh.get(), x1 - width, y0, x1, y1, z);
    return asMeshData(mesh.get());
}

ZUtils::Ptr<ZScene::MeshData> ellipseOutline(float cx, float cy, float rx, float ry, float width, uint32_t segments,
                                             float z, const ZMath::Vec4f& colour)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    if (!mesh || segments < 3)
        return asMeshData(mesh.get());
    const float step = kFullTurn / static_cast<float>(segments);
    for (uint32_t i = 0; i < segments; ++i) {
        const float from = static_cast<float>(i) * step;
        const float to = static_cast<float>(i + 1) * step;
        // Each segment is a quad between the outer ellipse and one whose radii are smaller by the
        // width, so the rim grows inward. The corners go out along the outer edge and back along
        // the inner one, the order addQuad needs. Neighbours share no vertices: 32 segments make
        // 128.
        addQuad(mesh.get(),
                {onEllipse(cx, cy, rx, ry, from, z), onEllipse(cx, cy, rx, ry, to, z),
                 onEllipse(cx, cy, rx - width, ry - width, to, z), onEllipse(cx, cy, rx - width, ry - width, from, z)});
    }
    return asMeshData(mesh.get());
}

ZUtils::Ptr<ZScene::MeshData> triangles(const std::vector<ZMath::Vec3<float>>& corners, const ZMath::Vec4f& colour,
                                        bool intersectable)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    // Takes the corners in threes and ignores a remainder, so seven corners give two triangles.
    // The null test on the mesh skips the loop when the data could not be made.
    for (size_t first = 0; mesh && first + 3 <= corners.size(); first += 3) {
        const uint32_t a = addVertex(mesh.get(), corners[first]);
        addVertex(mesh.get(), corners[first + 1]);
        addVertex(mesh.get(), corners[first + 2]);
        addTwoSided(mesh.get(), a, a + 1, a + 2);
    }
    return asMeshData(mesh.get(), intersectable);
}

ZUtils::Ptr<ZScene::MeshData> line(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, float width,
                                   const ZMath::Vec4f& colour)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh = newMeshData(colour);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Returning here also keeps the divisions below from dividing by zero. The length is measured
    // in x and y only, so two points that differ just in z give data without triangles.
    if (!mesh || length <= 0.0f)
        return asMeshData(mesh.get());
    // Half the width to each side of the line.
    const float nx = -dy / length * width * 0.5f;
    const float ny = dx / length * width * 0.5f;
    // From (0, 0) to (10, 0) with a width of 2 the sideways step is (0, 1), which gives a quad
    // from y -1 to y 1. The ends are cut off square at the two points.
    addQuad(mesh.get(), {{from.x + nx, from.y + ny, from.z},
                         {to.x + nx, to.y + ny, to.z},
                         {to.x - nx, to.y - ny, to.z},
                         {from.x - nx, from.y - ny, from.z}});
    return asMeshData(mesh.get());
}

// Tests the parts in order and reports the closest hit, or with `nearest` false the first part
// that is hit. On success `out` receives a reference the caller must release; on a miss or a
// failure it is left untouched.
ZUtils::Result pickAlongRay(const ZMath::Rayf& ray, bool nearest, const std::vector<PickablePart>& parts,
                            ZUtils::Unknown* owner, ZScene::Intersection** out)
{
    ZUtils::Ptr<ZScene::Intersection> best;
    uint32_t bestIndex = 0;
    float bestDistance = 0.0f;
    // The index counts parts without data too, so the one reported matches the position in
    // `parts`.
    for (uint32_t index = 0; index < parts.size(); ++index) {
        const PickablePart& part = parts[index];
        if (!part.data)
            continue;
        // Parts are only shifted, not turned or scaled. The ray is taken into the part's own space
        // by the inverse shift, and the forward matrix goes along with it to the test.
        ZMath::Matrix4f toDiagram = ZMath::Matrix4f::identity;
        toDiagram.setPosition(part.offset);
        ZMath::Matrix4f toPart;
        toPart.invertAffine(toDiagram);
        ZUtils::Ptr<ZScene::Intersection> hit;
        if (part.data->intersect(ray.transform(toPart), nearest, owner, toDiagram, hit.put()) != ZUtils::kSuccess ||
            !hit)
            continue;
        ZMath::Vec3<float> point;
        hit->getCoord(point);
        // The distance is the hit's offset from the ray's start projected on its direction. The
        // start and direction are those of the untransformed ray, so hits on differently placed
        // parts can be compared.
        const float distance = (point.x - ray.start().x) * ray.direction().x +
                               (point.y - ray.start().y) * ray.direction().y +
                               (point.z - ray.start().z) * ray.direction().z;
        // The comparison is strict, so at equal distance the earlier part wins. Hits at 5 and then
        // 3 leave the second part as the best.
        if (!best || distance < bestDistance) {
            best = hit;
            bestIndex = index;
            bestDistance = distance;
        }
        if (!nearest)
            break;
    }
    if (!best)
        return ZUtils::kFalse;
    // The part's own hit does not say which part it belongs to, so a new record wraps it: the
    // index names the part, the point and matrix are taken over, and the original stays reachable
    // as the sub-intersection.
    ZUtils::Ptr<ZScene::Intersection> record(ZScene::CIntersection::kCLSID);
    if (!record)
        return ZUtils::kFailure;
    ZMath::Vec3<float> point;
    ZMath::Matrix4f matrix;
    best->getCoord(point);
    best->getMatrix(matrix);
    record->setNode(owner);
    record->setIndex(bestIndex);
    record->setCoord(point);
    record->setMatrix(matrix);
    record->setSubIntersection(best.get());
    *out = record.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio::DiagramParts
