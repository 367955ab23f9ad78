/*
 * Draws a gizmo part in the foreground phase, either as a mesh or as coloured line segments,
 * placed by an aggregated transform. LineSetImpl and LineSetHolderImpl hold the segments and raise
 * revision counters when they change. GizmoPartImpl queues itself in scheduleRender when there are
 * lines to show, and render then builds the vertex model if the device or the summed revision
 * differs from the last build. Meshes take another path: their data is scheduled with the part as
 * its context, and applyContext supplies the world matrix.
 */
#include "GizmoPartImpl.h"

#include <string.h>

#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmath/Color.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/Shader.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zshell/Attribute.h"
#include "zutils/EnumWalk.h"

namespace ZStudioHost {

namespace {

// The segments of all sets share one model of 16-bit indices.
constexpr uint32_t kMostVertices = 0x10000;

// The point is a row vector on the left of the matrix, with w = 1 so that the translation counts.
// The resulting w is dropped without a division, which suits matrices without perspective.
ZMath::Vec3<float> placed(const ZMath::Vec3<float>& point, const ZMath::Matrix4f& placing)
{
    const ZMath::Vec4f moved = ZMath::Vec4f(point.x, point.y, point.z, 1.0f) * placing;
    return {moved.x, moved.y, moved.z};
}

} // namespace

ZUtils::Result LineSetImpl::addSegment(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                                       const ZMath::Matrix4f& placing)
{
    // The matrix is applied now and not kept, so the stored points are already in the set's space.
    // No colour is given, unlike in addLine.
    mSegments.push_back({placed(from, placing), placed(to, placing)});
    ++mRevision;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetImpl::setOption(int32_t option)
{
    mOption = option;
    // The option picks the colour in buildLines, so changing it has to count as a change of the
    // model.
    ++mRevision;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetImpl::addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                                    const ZMath::Vec4f& colour)
{
    // The points are taken as they are, and the final true marks the segment as having a colour of
    // its own, which buildLines prefers to the set's.
    mSegments.push_back({from, to, ZMath::Color4b(colour).value(), true});
    ++mRevision;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetImpl::setLineColour(uint32_t index, const ZMath::Vec4f& colour)
{
    // The index counts segments in the order they were added, whether by addSegment or addLine.
    if (index >= mSegments.size())
        return ZUtils::kInvalidData;
    const uint32_t packed = ZMath::Color4b(colour).value();
    Segment& segment = mSegments[index];
    // The model is built again only for a colour that changed.
    if (segment.coloured && segment.colour == packed)
        return ZUtils::kSuccess;
    // A segment from addSegment gets a colour of its own here and from then on no longer follows
    // the set's option.
    segment.colour = packed;
    segment.coloured = true;
    ++mRevision;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolderImpl::clear()
{
    mLineSets.clear();
    ++mRevision;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolderImpl::addLineSet(ZStudio::LineSet* lines)
{
    if (!lines)
        return ZUtils::kFailure;
    mLineSets.emplace_back(lines);
    ++mRevision;
    return ZUtils::kSuccess;
}

// The out pointer is cleared first, so an index out of range leaves null. On success the temporary
// pointer's reference is detached and becomes the caller's to release.
ZUtils::Result LineSetHolderImpl::getLineSet(uint32_t index, ZStudio::LineSet** out)
{
    *out = nullptr;
    if (index >= mLineSets.size())
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<ZStudio::LineSet>(mLineSets[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolderImpl::setContainer(ZScene::Container* container)
{
    mContainer = container;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolderImpl::getContainer(ZScene::Container** out)
{
    *out = mContainer;
    // The caller gets a reference of its own. Without a container the result is null and still a
    // success.
    if (mContainer)
        mContainer->addRef();
    return ZUtils::kSuccess;
}

// The holder offers no inputs: this and getInput clear the node or collector they would return and
// answer kNotImplemented.
ZUtils::Result LineSetHolderImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result LineSetHolderImpl::getInput(uint32_t, uint32_t, ZScene::Node** sourceNode, uint32_t*, uint32_t*)
{
    *sourceNode = nullptr;
    return ZUtils::kNotImplemented;
}

// The matrix is the identity because the segments' points already lie in the holder's space.
// Without a single segment the box stays invalid and the result is kFalse; sets of another class
// add nothing.
ZUtils::Result LineSetHolderImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box.invalidate();
    matrix = ZMath::Matrix4f::identity;
    for (const ZUtils::Ptr<ZStudio::LineSet>& lines : mLineSets)
        if (const auto* own = dynamic_cast<const LineSetImpl*>(lines.get()))
            for (const LineSetImpl::Segment& segment : own->segments()) {
                box.add(segment.from);
                box.add(segment.to);
            }
    return box.valid() ? ZUtils::kSuccess : ZUtils::kFalse;
}

void LineSetHolderImpl::requestUpdate()
{
    // Without a container there is nobody to ask, and the call does nothing.
    if (mContainer)
        mContainer->updateNode(this);
}

// Adding the sets' counters to the holder's own lets a segment added to a set already held show up
// here, though the holder itself was not called. The cast needs sets of the host's own class,
// which GizmoPartImpl::lineSets checks before buildLines calls this.
uint32_t LineSetHolderImpl::revision() const
{
    uint32_t total = mRevision;
    for (const ZUtils::Ptr<ZStudio::LineSet>& lines : mLineSets)
        total += static_cast<LineSetImpl*>(lines.get())->revision();
    return total;
}

GizmoPartImpl::GizmoPartImpl()
{
    ZUtils::Unknown* outer = static_cast<ZStudio::GizmoPart*>(this);
    // The transform is created as an aggregate with this part as its outer object, and aggregation
    // requires the first request to be for Unknown. If creation fails the part goes on without a
    // transform, and worldMatrix falls back to the identity.
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CTransform::kCLSID, outer, ZUtils::Unknown::kIID,
                                                       mTransform.putVoid())))
        mTransform.reset();
}

ZUtils::Result GizmoPartImpl::queryInterface(const ZUtils::UUID& id, void** out)
{
    // The part's own interfaces come first; anything else is asked of the transform, so from
    // outside both look like one object.
    if (ZUtils::succeeded(Implement::queryInterface(id, out)))
        return ZUtils::kSuccess;
    return mTransform ? mTransform->queryInterface(id, out) : ZUtils::kNoInterface;
}

ZUtils::Result GizmoPartImpl::setNode(ZUtils::Unknown* node)
{
    mDrawn = ZUtils::Ptr<ZUtils::Unknown>(node);
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPartImpl::getNode(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(mDrawn).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPartImpl::clearEntry()
{
    mEntry.reset();
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPartImpl::setEntry(ZStudio::Entry* entry)
{
    mEntry = ZUtils::Ptr<ZStudio::Entry>(entry);
    return ZUtils::kSuccess;
}

LineSetHolderImpl* GizmoPartImpl::lineSets() const
{
    // Only the host's own holders are drawn: their sets are the host's line sets.
    ZUtils::Ptr<ZStudio::LineSetHolder> holder;
    // Null when nothing is set or when the object drawn does not hold line sets, as with a mesh.
    if (!mDrawn || ZUtils::failed(holder.query(mDrawn.get())))
        return nullptr;
    auto* own = dynamic_cast<LineSetHolderImpl*>(holder.get());
    if (!own)
        return nullptr;
    // One foreign set rejects the whole holder. The static casts in revision and buildLines rely
    // on this check.
    for (const ZUtils::Ptr<ZStudio::LineSet>& lines : own->lineSets())
        if (!dynamic_cast<LineSetImpl*>(lines.get()))
            return nullptr;
    return own;
}

// Makes sure mModel holds the current lines for this device, and returns false when there is
// nothing to draw or a device call fails.
bool GizmoPartImpl::buildLines(ZDraw::Renderer* device)
{
    LineSetHolderImpl* holder = lineSets();
    if (!holder)
        return false;
    if (mModel && mModelDevice == device && mModelRevision == holder->revision())
        return true;
    // The old model is dropped before anything can fail. A failed build therefore leaves mModel
    // null, and the next render tries again although the device and revision are already recorded.
    mModel = nullptr;
    mVertices = nullptr;
    mModelDevice = device;
    mModelRevision = holder->revision();
    uint32_t count = 0;
    for (const ZUtils::Ptr<ZStudio::LineSet>& lines : holder->lineSets())
        count += 2 * lines->getSegmentCount();
    // The limit of 65536 vertices, which is 32768 segments, keeps the highest index at 65535, the
    // largest a 16-bit index can hold. Zero is refused here because count - 1 below would wrap.
    if (count == 0 || count > kMostVertices)
        return false;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageStatic, vertices.put())) || !vertices)
        return false;
    vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    vertices->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
    if (ZUtils::failed(
            device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveLines, true, vertices.get(), model.put())) ||
        !model || ZUtils::failed(vertices->setVertexCount(count)))
        return false;
    uint32_t positionStride = 0, colourStride = 0;
    // Positions and colours are locked separately and may have different strides, so each is
    // stepped by its own.
    auto* positions =
        static_cast<uint8_t*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, positionStride));
    auto* colours =
        static_cast<uint8_t*>(vertices->lock(ZDraw::kSemanticColor, 0, 0, 0, ZDraw::kLockWrite, colourStride));
    if (positions && colours) {
        // Runs on across all sets: a set of two segments fills vertices 0 to 3, and the next set
        // starts at 4. The order must agree with the counting loop above.
        size_t vertex = 0;
        for (const ZUtils::Ptr<ZStudio::LineSet>& set : holder->lineSets()) {
            const auto* lines = static_cast<const LineSetImpl*>(set.get());
            const uint32_t setColour = lines->option() == 1 ? kHighlightColour : kGizmoColour;
            for (const LineSetImpl::Segment& segment : lines->segments()) {
                // A segment's own colour wins; the others take the set's, highlighted when the
                // option is 1.
                const uint32_t colour = segment.coloured ? segment.colour : setColour;
                for (const ZMath::Vec3<float>& point : {segment.from, segment.to}) {
                    memcpy(positions + vertex * positionStride, &point, sizeof(point));
                    memcpy(colours + vertex * colourStride, &colour, sizeof(colour));
                    ++vertex;
                }
            }
        }
    }
    // Whichever lock succeeded is released before the failure is returned.
    if (positions)
        vertices->unlock(ZDraw::kSemanticPosition, 0);
    if (colours)
        vertices->unlock(ZDraw::kSemanticColor, 0);
    if (!positions || !colours)
        return false;
    // The range names the first and last vertex, so three segments with six vertices give 0 and 5.
    model->reservedModelOperation(0, count - 1);
    if (ZUtils::failed(model->allocateIndices(count, sizeof(uint16_t))))
        return false;
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, 0, ZDraw::kLockWrite));
    if (!indices)
        return false;
    // Segments share no vertices, so index i is simply vertex i and each pair of indices makes one
    // line.
    for (uint32_t index = 0; index < count; ++index)
        indices[index] = static_cast<uint16_t>(index);
    model->unlockIndices();
    // Members are set only once the model is complete; every earlier return leaves them null.
    mVertices = vertices;
    mModel = model;
    return true;
}

// The shader is made on the first render that needs it and kept. After a failure mShader is still
// null, so a later render tries once more.
bool GizmoPartImpl::ensureShader()
{
    if (mShader)
        return true;
    ZRender::CUIShader shader;
    // The device's standard shading, lit by nothing: the lines show their vertex colours.
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> shading(ZRender::CFixedFunctionClass::kCLSID);
    if (!shader || !shading)
        return false;
    shading->setPhase(ZRender::kPhaseForeground);
    shader->setShaderClass(shading.get());
    shader->setMode(0);
    // Over the scene: what the gizmo shows is never hidden by what it stands in.
    shader->setDepthTest(false);
    mShader = shader;
    return true;
}

ZMath::Matrix4f GizmoPartImpl::worldMatrix()
{
    // The world matrix of the object followed, through the aggregated transform.
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> matrix;
    // The query goes through the part's own queryInterface and so can reach the transform. If any
    // step gives nothing, the identity is used and the gizmo stands at its local coordinates.
    if (ZUtils::succeeded(attributes.query(static_cast<ZStudio::GizmoPart*>(this))) &&
        ZUtils::succeeded(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, matrix.put())) && matrix &&
        matrix->getMatrix4f())
        return *matrix->getMatrix4f();
    return ZMath::Matrix4f::identity;
}

ZUtils::Result GizmoPartImpl::scheduleMesh(ZScene::Mesh* mesh, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                           ZRender::ShaderProfile* profile, uint32_t flags)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> datas;
    if (ZUtils::failed(mesh->getMeshDatas(datas.put())) || !datas)
        return ZUtils::kFalse;
    // The part passes itself as the context that places the mesh data; applyContext is where the
    // world matrix is then set.
    auto* placing = static_cast<ZRender::RenderableContext*>(this);
    ZUtils::Result result = ZUtils::kFalse;
    // One mesh data scheduled with success is enough for kSuccess; otherwise the result stays
    // kFalse. The mask clears the low eight bits of the flags and keeps the rest, so 0x1FF becomes
    // 0x100.
    ZUtils::forEachOffering<ZScene::MeshData>(datas.get(), [&](ZScene::MeshData* data) {
        // The gizmo's mesh is in no container that would keep its box: no culling.
        if (data->isRenderable() &&
            data->scheduleRender(context, device, profile, placing, flags & ~0xFFu) == ZUtils::kSuccess)
            result = ZUtils::kSuccess;
    });
    return result;
}

ZUtils::Result GizmoPartImpl::applyContext(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*)
{
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPartImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Ptr<ZScene::Mesh> mesh;
    // A mesh is scheduled by its own data and returns here, so the line code below and render are
    // not involved.
    if (drawsMeshes() && mDrawn && ZUtils::succeeded(mesh.query(mDrawn.get())) && mesh)
        return scheduleMesh(mesh.get(), context, device, profile, flags);
    // A scene node over the line sets (a visualiser's own node) is brought up to date
    // first: it may change its lines as the scene changed in this frame's update.
    ZUtils::Ptr<ZScene::Node> content;
    ZUtils::Ptr<ZStudio::LineSetHolder> sets;
    if (mDrawn && ZUtils::succeeded(content.query(mDrawn.get())) && content &&
        ZUtils::succeeded(sets.query(mDrawn.get())) && sets) {
        ZScene::UpdateState state;
        content->update(nullptr, state, 0);
    }
    // Read after the update above, which may have replaced the sets or their segments.
    LineSetHolderImpl* holder = lineSets();
    bool any = false;
    // Stops at the first set that has a segment. A missing or inactive holder counts as having no
    // lines, and the part is then not queued for this frame.
    for (size_t i = 0; holder && holder->isActive() && i < holder->lineSets().size() && !any; ++i)
        any = holder->lineSets()[i]->getSegmentCount() > 0;
    if (!any)
        return ZUtils::kFalse;
    // The phase matches the one ensureShader gives the shading class.
    context->queueRenderable(this, ZRender::kPhaseForeground, 0, extra, static_cast<uint8_t>(flags), 0);
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPartImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile*,
                                     uint32_t phase, ZUtils::Unknown*)
{
    // The model comes first, so no shader is created for a part without lines to draw.
    if (!device || !buildLines(device) || !ensureShader())
        return ZUtils::kFalse;
    const ZMath::Matrix4f world = worldMatrix();
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    // beginPhase takes the state as an in-out pointer and may replace it. Detaching hands over the
    // reference held here, and attaching afterwards takes back whatever is there without adding
    // one.
    ZUtils::Unknown* state = mShaderState.detach();
    bool rebuilt = false;
    const ZUtils::Result begun =
        mShader->beginPhase(context, device, nullptr, phase, drawShader.put(), &state, rebuilt);
    // Comes before the result is checked, so that the state is owned again on the failing path
    // too.
    mShaderState.attach(state);
    // A phase that did not begin is not ended: anything but kSuccess goes straight back to the
    // caller.
    if (begun != ZUtils::kSuccess)
        return begun;
    // Without a draw shader nothing is drawn, but the phase has begun and is still ended below.
    if (drawShader) {
        device->setState(ZDraw::StateWorldMatrix, 0, world);
        drawShader->renderModel(mModel.get(), 0);
    }
    return mShader->endPhase(context, device, nullptr, phase, mShaderState.get());
}

} // namespace ZStudioHost
