#include "MarkerBatch.h"

#include <string.h>

#include <algorithm>

#include "zutils/Result.h"

namespace HV {

namespace {

constexpr ZUtils::Result kDeviceLost = ZUtils::resultCode(0x80040303);
constexpr uint32_t kFirstCapacity = 64;
// Four vertices a ball, numbered by 16-bit indices.
constexpr uint32_t kMostBalls = 16384;

// The quad's corners, as the vertex shader spreads them across the ball.
constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};

// A component locked for writing, unlocked when it goes out of scope.
class Locked {
public:
    Locked(ZDraw::VertexArray* array, uint32_t semantic, uint32_t index)
        : mArray(array), mSemantic(semantic), mIndex(index),
          mData(static_cast<uint8_t*>(array->lock(semantic, index, 0, 0, ZDraw::kLockDiscard, mStride)))
    {}
    ~Locked()
    {
        if (mData)
            mArray->unlock(mSemantic, mIndex);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    explicit operator bool() const { return mData != nullptr; }
    void write(uint32_t vertex, const float* values, size_t count)
    {
        memcpy(mData + size_t(vertex) * mStride, values, count * sizeof(float));
    }

private:
    ZDraw::VertexArray* mArray;
    uint32_t mSemantic;
    uint32_t mIndex;
    uint32_t mStride = 0;
    uint8_t* mData;
};

} // namespace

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
    if (pass.taken) {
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
    found->second.taken = true;
    return markers;
}

void MarkerBatch::forget(MarkerImpl* marker)
{
    for (auto& [context, pass] : mPasses)
        std::erase_if(pass.members, [marker](const Member& member) { return member.marker == marker; });
}

bool MarkerBatch::buildModel(ZDraw::Renderer* device, uint32_t capacity)
{
    mModel = nullptr;
    mVertices = nullptr;
    mCapacity = 0;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageDynamic, vertices.put())) || !vertices)
        return false;
    vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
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
        const uint16_t first = uint16_t(4 * ball);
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
    Locked centres(mVertices.get(), ZDraw::kSemanticPosition, 0);
    Locked shapes(mVertices.get(), ZDraw::kSemanticTexture, 0);
    Locked diffuse(mVertices.get(), ZDraw::kSemanticTexture, 1);
    Locked ambient(mVertices.get(), ZDraw::kSemanticTexture, 2);
    Locked light(mVertices.get(), ZDraw::kSemanticTexture, 3);
    if (!centres || !shapes || !diffuse || !ambient || !light)
        return false;
    // The places past the last ball hold balls of no size, which cover no pixel.
    const MarkerBall none{};
    for (uint32_t n = 0; n < mCapacity; ++n) {
        const MarkerBall& ball = n < balls.size() ? balls[n] : none;
        const float centre[3] = {ball.centre.x, ball.centre.y, ball.centre.z};
        const float diffuseColour[4] = {ball.diffuse.x, ball.diffuse.y, ball.diffuse.z, 1.0f};
        const float ambientColour[4] = {ball.ambient.x, ball.ambient.y, ball.ambient.z, 1.0f};
        const float toLight[4] = {ball.toLight.x, ball.toLight.y, ball.toLight.z, 1.0f};
        for (uint32_t corner = 0; corner < 4; ++corner) {
            const uint32_t vertex = 4 * n + corner;
            const float shape[4] = {kCorners[corner][0], kCorners[corner][1], ball.radius, ball.fade};
            centres.write(vertex, centre, 3);
            shapes.write(vertex, shape, 4);
            diffuse.write(vertex, diffuseColour, 4);
            ambient.write(vertex, ambientColour, 4);
            light.write(vertex, toLight, 4);
        }
    }
    return true;
}

ZUtils::Result MarkerBatch::draw(ZDraw::Renderer* device, ZDraw::Shader* shader, const std::vector<MarkerBall>& balls)
{
    if (balls.empty())
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Renderer> owner;
    if (mModel && (ZUtils::failed(mModel->getRenderer(owner.put())) || owner.get() != device))
        mModel = nullptr;
    if (!mModel || balls.size() > mCapacity) {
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
        const ZUtils::ErrorSuppression quiet(kDeviceLost);
        drawn = shader->renderModel(mModel.get(), 0);
    }
    if (drawn == kDeviceLost) {
        mModel = nullptr;
        mVertices = nullptr;
    }
    return drawn;
}

} // namespace HV
