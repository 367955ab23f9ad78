/*
 * Collects the markers scheduled for a render context and draws their balls with one model. A pass
 * goes through join() for each marker, then take(), which hands the sorted members out once, and
 * then draw() with the balls made from them. draw() makes the model when there is none that fits,
 * fills all its vertices anew and renders it. The passes hold plain pointers, so a marker has to
 * call forget() before it is destroyed.
 */
#include "MarkerBatch.h"

#include <string.h>

#include <algorithm>

#include "zdraw/LockedComponent.h"
#include "zutils/Result.h"

namespace HV {

namespace {

constexpr ZUtils::Result kDeviceLost = ZUtils::resultCode(0x80040303);
constexpr uint32_t kFirstCapacity = 64;
// Four vertices a ball, numbered by 16-bit indices.
constexpr uint32_t kMostBalls = 16384;

// The quad's corners, as the vertex shader spreads them across the ball.
constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};

} // namespace

// Only a weak pointer is kept here, so the markers alone hold the batch alive and a later marker
// gets a new one. The weak pointer itself is allocated and never deleted, so it stays valid for
// markers destroyed while the program shuts down.
std::shared_ptr<MarkerBatch> MarkerBatch::shared()
{
    static std::weak_ptr<MarkerBatch>* const current = new std::weak_ptr<MarkerBatch>;
    std::shared_ptr<MarkerBatch> batch = current->lock();
    if (!batch) {
        batch = std::make_shared<MarkerBatch>();
        *current = batch;
    }
    return batch;
}

void MarkerBatch::join(ZRender::RenderContext* context, MarkerImpl* marker, uint32_t phase)
{
    Pass& pass = mPasses[context];
    // A marker joining again starts a new pass too: the last one was never drawn.
    const bool again = std::any_of(pass.members.begin(), pass.members.end(),
                                   [marker](const Member& member) { return member.marker == marker; });
    // A drawn pass is emptied here, at the first join after it, and not in take().
    if (pass.taken || again) {
        pass.members.clear();
        pass.taken = false;
    }
    pass.members.push_back({phase, marker});
}

std::vector<MarkerImpl*> MarkerBatch::take(ZRender::RenderContext* context)
{
    std::vector<MarkerImpl*> markers;
    auto found = mPasses.find(context);
    if (found == mPasses.end() || found->second.taken)
        return markers;
    std::vector<Member>& members = found->second.members;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.phase < b.phase; });
    for (const Member& member : members)
        markers.push_back(member.marker);
    // The members stay listed, but further calls for this context get an empty answer until a
    // marker joins again.
    found->second.taken = true;
    return markers;
}

void MarkerBatch::forget(MarkerImpl* marker)
{
    for (auto& [context, pass] : mPasses)
        std::erase_if(pass.members, [marker](const Member& member) { return member.marker == marker; });
}

// The old model is let go first and the fields are set only at the end, so a failure at any step
// leaves no model and a capacity of 0, and the next draw() tries again.
bool MarkerBatch::buildModel(ZDraw::Renderer* device, uint32_t capacity)
{
    mModel = nullptr;
    mVertices = nullptr;
    mCapacity = 0;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageDynamic, vertices.put())) || !vertices)
        return false;
    vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    // The texture sets carry, in order, the corner with radius and fade, the diffuse colour, the
    // ambient colour and the direction to the light; fill() must write them in the same layout.
    for (uint32_t index = 0; index < 4; ++index)
        vertices->setComponent(ZDraw::kFieldVec4f, ZDraw::kSemanticTexture, index);
    if (ZUtils::failed(vertices->setVertexCount(4 * capacity)))
        return false;
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::failed(
            device->createModel(ZDraw::kUsageDynamic, ZDraw::kPrimitiveTriangles, true, vertices.get(), model.put())) ||
        !model || ZUtils::failed(model->allocateIndices(6 * capacity, sizeof(uint16_t))))
        return false;
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, 6 * capacity, ZDraw::kLockWrite));
    if (!indices)
        return false;
    for (uint32_t ball = 0; ball < capacity; ++ball) {
        // Fits 16 bits up to kMostBalls: the last ball, 16383, starts at 65532 and ends at vertex
        // 65535.
        const uint16_t first = uint16_t(4 * ball);
        // Two triangles sharing the edge between corners 1 and 2: ball 2 starts at vertex 8 and
        // gets 8, 9, 10 and 10, 9, 11.
        const uint16_t quad[6] = {first,
                                  uint16_t(first + 1),
                                  uint16_t(first + 2),
                                  uint16_t(first + 2),
                                  uint16_t(first + 1),
                                  uint16_t(first + 3)};
        memcpy(indices + 6 * ball, quad, sizeof quad);
    }
    model->unlockIndices();
    mModel = std::move(model);
    mVertices = std::move(vertices);
    mCapacity = capacity;
    return true;
}

bool MarkerBatch::fill(const std::vector<MarkerBall>& balls)
{
    ZDraw::VertexArray* vertices = mVertices.get();
    ZDraw::LockedComponent centres(vertices, ZDraw::kSemanticPosition, 0, ZDraw::kLockDiscard);
    ZDraw::LockedComponent shapes(vertices, ZDraw::kSemanticTexture, 0, ZDraw::kLockDiscard);
    ZDraw::LockedComponent diffuse(vertices, ZDraw::kSemanticTexture, 1, ZDraw::kLockDiscard);
    ZDraw::LockedComponent ambient(vertices, ZDraw::kSemanticTexture, 2, ZDraw::kLockDiscard);
    ZDraw::LockedComponent light(vertices, ZDraw::kSemanticTexture, 3, ZDraw::kLockDiscard);
    if (!centres || !shapes || !diffuse || !ambient || !light)
        return false;
    // The places past the last ball hold balls of no size, which cover no pixel.
    const MarkerBall none{};
    // Runs over the whole capacity, not just the balls: the model draws all its quads and the
    // discarding lock keeps none of the old contents. With 3 balls in a model for 64, 61 places
    // are blanked.
    for (uint32_t n = 0; n < mCapacity; ++n) {
        const MarkerBall& ball = n < balls.size() ? balls[n] : none;
        const ZMath::Vec4f diffuseColour(ball.diffuse, 1.0f);
        const ZMath::Vec4f ambientColour(ball.ambient, 1.0f);
        const ZMath::Vec4f toLight(ball.toLight, 1.0f);
        for (uint32_t corner = 0; corner < 4; ++corner) {
            const uint32_t vertex = 4 * n + corner;
            centres.write(vertex, ball.centre);
            shapes.write(vertex, ZMath::Vec4f(kCorners[corner][0], kCorners[corner][1], ball.radius, ball.fade));
            diffuse.write(vertex, diffuseColour);
            ambient.write(vertex, ambientColour);
            light.write(vertex, toLight);
        }
    }
    return true;
}

ZUtils::Result MarkerBatch::draw(ZDraw::Renderer* device, ZDraw::Shader* shader, const std::vector<MarkerBall>& balls)
{
    if (balls.empty())
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Renderer> owner;
    // A model belongs to the device that made it and cannot be drawn on another.
    if (mModel && (ZUtils::failed(mModel->getRenderer(owner.put())) || owner.get() != device))
        mModel = nullptr;
    if (!mModel || balls.size() > mCapacity) {
        // Starts from the capacity last reached, so a model made again after a loss keeps its
        // size. Doubling from 64 gives 128 for 100 balls and lands exactly on kMostBalls after
        // eight steps.
        uint32_t capacity = std::max(kFirstCapacity, mCapacity);
        while (capacity < balls.size() && capacity < kMostBalls)
            capacity *= 2;
        if (!buildModel(device, capacity))
            return ZUtils::kFailure;
    }
    if (!fill(balls))
        return ZUtils::kFailure;
    ZUtils::Result drawn;
    {
        // Covers the render call alone, so that errors raised while building or filling are still
        // reported.
        const ZUtils::ErrorSuppression quiet(kDeviceLost);
        drawn = shader->renderModel(mModel.get(), 0);
    }
    // Dropping the model makes the next draw() build a new one; the lost result still goes back to
    // the caller.
    if (drawn == kDeviceLost) {
        mModel = nullptr;
        mVertices = nullptr;
    }
    return drawn;
}

} // namespace HV
