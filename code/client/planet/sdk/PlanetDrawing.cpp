// The planet's drawing: its draw states, the per-view visible node lists the renderers
// read and the drawing of one chunk slot's visible nodes.
#include <algorithm>

#include "DeclaredDrawStates.h"
#include "PixelSpan.h"
#include "PlanetImpl.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/NodeWorldPosition.h"
#include "planet/PlanetManager.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zshell/Attribute.h"

namespace HV {

namespace {

constexpr uint32_t kColourState = 0x1000111;
constexpr uint32_t kScaledRadiusState = 0x1000110;
constexpr uint32_t kInitialRadiusState = 0x10001DC;
constexpr uint32_t kScaledRangeState = 0x1000136;
constexpr uint32_t kShaderParameterState = 0x1000113;
constexpr uint32_t kTopographyModeState = 0x1000105;

// How far on the screen a node's ground may move where it is drawn through a coarser grid
// (pixels).
constexpr float kGroundShareOfPixel = 0.5f;

struct PlanetDrawState {
    uint32_t id;
    uint32_t type;
    const char* description;
};

// The states the planet sets for its renderers and its chunk slots and nodes set while
// drawing, whether or not the bound program reads them (the node level's symbol is
// made when first used).
constexpr PlanetDrawState kPlanetDrawStates[] = {
    {kTopographyModeState, ZDraw::kStateInt, "The planet's topography mode"},
    {kColourState, ZDraw::kStateVec4f, "The planet's colour"},
    {kEyePositionState, ZDraw::kStateVec4f, "The eye in the planet's space"},
    {kSunDirectionState, ZDraw::kStateVec4f, "The sun's direction in the planet's space"},
    {kScaledRadiusState, ZDraw::kStateFloat, "The planet's radius with its heights scaled"},
    {kInitialRadiusState, ZDraw::kStateFloat, "The planet's reference radius"},
    {kScaledRangeState, ZDraw::kStateVec4f, "The planet's scaled height range"},
    {kShaderParameterState, ZDraw::kStateFloat, "The planet manager's shader parameter"},
    {kFaceMatrixState, ZDraw::kStateMatrix, "The texture group's matrix or the node's frame"},
};

// Can run before each draw, because declareDrawState skips what the device already knows. The
// level's state is declared apart from the table, since its symbol exists only at run time and
// cannot stand in a constexpr array.
void declarePlanetDrawStates(ZDraw::Renderer* device)
{
    for (const PlanetDrawState& state : kPlanetDrawStates)
        declareDrawState(device, state.id, state.type, state.description);
    declareDrawState(device, nodeLevelState(), ZDraw::kStateInt, "The drawn chunk's level");
}

} // namespace

// Makes the record on first request, so asking about a view that was never culled finds empty
// lists and zero counts. PlanetImpl::update drops the records again.
PlanetViewRecord& PlanetImpl::viewRecord(ZUtils::Unknown* view)
{
    PlanetViewRecord& record = mViews[view];
    if (!record.view)
        record.view = view;
    return record;
}

ZUtils::Result PlanetImpl::applyWorldMatrix(ZDraw::Renderer* device)
{
    device->setState(ZDraw::StateWorldMatrix, 0, mWorld);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::applyTopographyMode(ZDraw::Renderer* device)
{
    declarePlanetDrawStates(device);
    device->setState(kTopographyModeState, 0, static_cast<int32_t>(mTopographyMode));
    return ZUtils::kSuccess;
}

// Sets the states that hold for the whole planet; those of a single chunk slot follow in
// beginSlotDrawing.
ZUtils::Result PlanetImpl::applyRenderStates(ZDraw::Renderer* device, ZRender::RenderContext*, ZRender::ShaderProfile*)
{
    declarePlanetDrawStates(device);
    device->setState(ZDraw::StateAmbientColor, 0, mAmbientColor);
    device->setState(kColourState, 0, ZMath::Vec4f(mColor[0], mColor[1], mColor[2], 1.0f));
    // Kept for PlanetImpl::update, which puts both matrices back on the screen's device before the
    // level-of-detail run. With tracking off the last pair stays.
    if (mViewTracking) {
        device->getState(ZDraw::StateViewMatrix, 0, mView);
        device->getState(ZDraw::StateProjectionMatrix, 0, mProjection);
    }
    // Must come before the inverse matrices are read below, since they are derived from the world
    // matrix on the device.
    applyWorldMatrix(device);
    ZMath::Matrix4f inverseWorldView;
    device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
    // Vectors are rows here, so the last row is where the view space origin (0, 0, 0, 1) lands:
    // the eye in the planet's space.
    device->setState(kEyePositionState, 0, inverseWorldView[3]);
    ZMath::Vec3<float> sun;
    // Without a sun, or with one that has no world matrix, the sun direction on the device is left
    // as it was.
    if (mSun && worldPosition(mSun.get(), sun)) {
        ZMath::Matrix4f inverseWorld;
        device->getState(ZDraw::StateInverseWorldMatrix, 0, inverseWorld);
        ZMath::Vec4f local = ZMath::Vec4f(sun, 1.0f) * inverseWorld;
        ZMath::Vec3<float> direction = local.xyz();
        const float length = direction.length();
        // A sun exactly at the planet's centre has no direction; the zero vector is kept rather
        // than divided by 0.
        if (length > 0.0f)
            direction = direction / length;
        // Negated, so the vector points from the sun towards the planet. The w of 0 marks a
        // direction.
        device->setState(kSunDirectionState, 0, ZMath::Vec4f(-direction.x, -direction.y, -direction.z, 0.0f));
    }
    const float initial = getInitialRadius();
    // Only the part of the radius beyond the reference radius is scaled: reference 100, radius 110
    // and scale 2 give 120.
    device->setState(kScaledRadiusState, 0, initial + (getRadius() - initial) * mHeightScale);
    device->setState(kInitialRadiusState, 0, initial);
    device->setState(kScaledRangeState, 0, ZMath::Vec4f(mScaledMinimum, mScaledMaximum, 0.0f, 0.0f));
    // Stays 0 when the planet manager cannot be had.
    float parameter = 0.0f;
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    if (manager)
        manager->getShaderParameter(&parameter);
    device->setState(kShaderParameterState, 0, parameter);
    return ZUtils::kSuccess;
}

uint32_t PlanetImpl::getVisibleSlotCount(ZUtils::Unknown* view)
{
    return static_cast<uint32_t>(viewRecord(view).visible.size());
}

// A slot beyond the view's lists counts as empty, as happens for every slot before the view is
// culled.
uint32_t PlanetImpl::getVisibleNodeCount(ZUtils::Unknown* view, uint32_t slot)
{
    const PlanetViewRecord& record = viewRecord(view);
    return slot < record.visible.size() ? static_cast<uint32_t>(record.visible[slot].size()) : 0;
}

// Shared start of both slot drawing methods: binds the slot's group matrix and height range and
// returns its visible nodes, or null for a slot beyond the view's lists. The list belongs to the
// view's record, so it must not be kept past the next update, which clears the records.
const std::vector<PlanetNode*>* PlanetImpl::beginSlotDrawing(ZDraw::Renderer* device, ZUtils::Unknown* view,
                                                             uint32_t slot, int64_t minimum, int64_t maximum)
{
    const PlanetViewRecord& record = viewRecord(view);
    if (slot >= record.visible.size())
        return nullptr;
    // A slot without a runtime has no key to take the group from, so the matrix state keeps its
    // earlier value.
    if (ChunkRuntime* runtime = mChunks.slotRuntime(slot)) {
        ZMath::Matrix4f groupMatrix = ZMath::Matrix4f::identity;
        getGroupMatrix(runtime->getKey().group, &groupMatrix);
        device->setState(kFaceMatrixState, 0, groupMatrix);
    }
    // The limits arrive as integers in thousandths. A minimum of -2500 with a height scale of 2 is
    // bound as -5.
    device->setState(kHeightRangeState, 0,
                     ZMath::Vec4f(static_cast<float>(minimum) / 1000.0f * mHeightScale,
                                  static_cast<float>(maximum) / 1000.0f * mHeightScale, 0.0f, 0.0f));
    return &record.visible[slot];
}

ZUtils::Result PlanetImpl::drawChunkSlot(ZDraw::Renderer* device, ZUtils::Unknown*, ZUtils::Unknown* view,
                                         uint32_t slot, ZDraw::Shader* shader, int64_t minimum, int64_t maximum)
{
    const std::vector<PlanetNode*>* nodes = beginSlotDrawing(device, view, slot, minimum, maximum);
    if (!nodes || nodes->empty())
        return ZUtils::kSuccess;
    // Far nodes are drawn through coarser grids where those move them by less than
    // kGroundShareOfPixel on the target: llvmpipe shades every vertex and sets up every
    // triangle of a whole patch on the drawing thread, and at orbit the flat ones (the
    // sea's floor) need far fewer.
    applyWorldMatrix(device);
    // Read only after applyWorldMatrix, so that the eye comes out in this planet's space, the
    // space of its nodes.
    ZMath::Matrix4f inverseWorldView;
    device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
    const ZMath::Vec3<float> eye = inverseWorldView[3].xyz();
    // Half a pixel per unit of distance: a pixel span of 0.002 gives 0.001, so a node 500 away may
    // move by 0.5. A parallel projection gives 0.
    const float tolerancePerDistance = kGroundShareOfPixel * pixelSpanPerDistance(device);
    for (PlanetNode* node : *nodes)
        node->drawSeenFrom(device, shader, mWorld, eye, tolerancePerDistance);
    return ZUtils::kSuccess;
}

// Draws the slot's visible nodes on a sphere of the given radius. The eye and the tolerance per
// distance come from the caller, which can work them out once for many slots. An unknown slot
// draws nothing and still succeeds.
ZUtils::Result PlanetImpl::drawChunkSlotOnSphere(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                                 ZDraw::Shader* shader, int64_t minimum, int64_t maximum, float radius,
                                                 float tolerance, const ZMath::Vec3<float>& eye,
                                                 float tolerancePerDistance)
{
    if (const std::vector<PlanetNode*>* nodes = beginSlotDrawing(device, view, slot, minimum, maximum))
        for (PlanetNode* node : *nodes) {
            // Uses the nearest distance of the node, so the allowance holds for all of it. A
            // tolerance per distance of 0 turns the allowance off and skips the distance.
            const float far =
                tolerancePerDistance > 0.0f ? tolerancePerDistance * node->nearestSphereDistance(eye, radius) : 0.0f;
            // Only the excess over the given tolerance counts, and it raises radius and tolerance
            // alike. With tolerance 2 and an allowance of 5 the node is drawn 3 further out with
            // tolerance 5; with an allowance of 1 nothing changes.
            const float extra = std::max(far - tolerance, 0.0f);
            node->drawOnSphere(device, shader, mWorld, radius + extra, tolerance + extra);
        }
    return ZUtils::kSuccess;
}

} // namespace HV
