// The rock field: its settings, the instanced draws of its sub-rings and its stored
// form.
//
//   Rocks and sub-rings   kept sorted by volume and by radii
//   Settings              the setters with their refusals
//   Drawing               the phases, scheduling, the field's and each segment's values
//   Storage               the stored form
#include "RingRocksImpl.h"

#include <math.h>

#include <algorithm>

#include "RockSegments.h"
#include "rings/Rings.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderInstances.h"
#include "zscenehelp/ResolveNow.h"
#include "zstore/ObjectName.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The rock meshes are stored as references into their databases.
constexpr uint32_t kMeshReference = 4;

// Compares exactly, without a tolerance: the smallest change of one component counts as a
// difference.
bool differs(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Codes the list as the group `group` holding its "size" and then each element in a
// group `elementGroup` of its own, whose fields `codeFields` codes. Reading keeps the
// elements that read well, in their order; a failed write ends the list.
template <class Element, class CodeFields>
ZUtils::Result persistList(ZIO::Codec* codec, const char* group, const char* elementGroup, std::vector<Element>& list,
                           CodeFields codeFields)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    // When writing, this is the count that gets stored; when reading, codeSizeT replaces it with
    // the stored one, which then drives the loop.
    size_t size = list.size();
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    std::vector<Element> read;
    for (size_t i = 0; i < size; ++i) {
        // Writing works on a copy, because codeFields takes a reference it may write through.
        Element element = reading ? Element{} : list[i];
        result = codec->beginGroup(elementGroup);
        if (ZUtils::succeeded(result))
            result = codeFields(element);
        if (ZUtils::succeeded(result))
            result = codec->endGroup(elementGroup);
        if (!reading && ZUtils::failed(result))
            return result;
        // A bad element is left out and the later ones move up: of three stored elements with an
        // unreadable second, the first and third remain, at positions 0 and 1.
        if (reading && ZUtils::succeeded(result))
            read.push_back(std::move(element));
    }
    // The list is replaced only after the loop, so a failure in the group or its size leaves the
    // old one whole. The stored order is kept without sorting again, and addRock and addSubRing
    // rely on it for their searches.
    if (reading)
        list = std::move(read);
    return codec->endGroup(group);
}

} // namespace

// Marks the field as changed. Setters of values that persist codes call it; setDensity and
// setBandMeasure do not, as their values are set anew from outside and never stored.
void RingRocksImpl::modified()
{
    ZScene::markModified(static_cast<RingRocks*>(this));
}

// Rocks and sub-rings.

ZUtils::Result RingRocksImpl::addRock(ZScene::MeshData* mesh)
{
    // The volume of the mesh's own box, before any scaling, is both the sort key and the test for
    // duplicates. The mesh must not be null.
    ZMath::Box3f box;
    mesh->getBoundingBox(box);
    const float volume = box.volume();
    auto place = std::lower_bound(mRocks.begin(), mRocks.end(), volume,
                                  [](const Rock& rock, float v) { return rock.volume < v; });
    // lower_bound stops at the first volume not below the new one, so a single comparison finds a
    // duplicate. With 1, 4 and 9 held, 4 stops at the equal one and is refused, while 5 stops at 9
    // and goes in before it.
    if (place != mRocks.end() && place->volume == volume)
        return ZUtils::kFalse;
    // Positions follow volume, so inserting a smaller rock raises the index of every larger one by
    // one.
    mRocks.insert(place, Rock{ZUtils::Ptr<ZScene::MeshData>(mesh), volume});
    const char* name = ZStore::objectName(mesh);
    // A mesh may have no name, and %s must not be given null.
    Z_LOG_INFO("rings", "added mesh %s volume %f", name ? name : "", static_cast<double>(volume));
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::getRock(uint32_t index, ZScene::MeshData** out)
{
    *out = nullptr;
    // A bad index leaves the caller with the null written above, not with an old pointer.
    if (index >= mRocks.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    *out = ZUtils::Ptr<ZScene::MeshData>(mRocks[index].mesh).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::addSubRing(const ZMath::Vec3<float>& vector, float density, float innerRadius,
                                         float outerRadius)
{
    SubRing added{vector, density, innerRadius, outerRadius};
    if (std::find(mSubRings.begin(), mSubRings.end(), added) != mSubRings.end())
        return ZUtils::kFalse;
    // After every element whose radii are both not above the new one's.
    auto place = std::partition_point(mSubRings.begin(), mSubRings.end(), [&](const SubRing& element) {
        // With bands 10 to 20 and 30 to 40 held, a band 20 to 30 passes the first (20 >= 10 and 30
        // >= 20) and stops at the second (20 < 30), so it lands between them.
        return added.innerRadius >= element.innerRadius && added.outerRadius >= element.outerRadius;
    });
    // drawSubRings works a sub-ring's position into its segment seeds, so the sub-rings behind the
    // new one get other seeds from now on.
    mSubRings.insert(place, added);
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::getSubRing(uint32_t index, ZMath::Vec3<float>& vector, float& density, float& innerRadius,
                                         float& outerRadius)
{
    // Unlike getRock, a bad index leaves the caller's variables as they were.
    if (index >= mSubRings.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    const SubRing& ring = mSubRings[index];
    vector = ring.vector;
    density = ring.density;
    innerRadius = ring.innerRadius;
    outerRadius = ring.outerRadius;
    return ZUtils::kSuccess;
}

// Settings.

ZUtils::Result RingRocksImpl::setCounts(uint32_t (&counts)[3], uint32_t x, uint32_t y, uint32_t z)
{
    // Shared by the maximum and minimum counts. Setting the same three values again does not mark
    // the field as changed.
    if (x != counts[0] || y != counts[1] || z != counts[2]) {
        counts[0] = x;
        counts[1] = y;
        counts[2] = z;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::getCounts(const uint32_t (&counts)[3], uint32_t& x, uint32_t& y, uint32_t& z)
{
    x = counts[0];
    y = counts[1];
    z = counts[2];
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setMaxRocks(uint32_t x, uint32_t y, uint32_t z)
{
    return setCounts(mMaxRocks, x, y, z);
}

ZUtils::Result RingRocksImpl::getMaxRocks(uint32_t& x, uint32_t& y, uint32_t& z)
{
    return getCounts(mMaxRocks, x, y, z);
}

ZUtils::Result RingRocksImpl::setMinRocks(uint32_t x, uint32_t y, uint32_t z)
{
    return setCounts(mMinRocks, x, y, z);
}

ZUtils::Result RingRocksImpl::getMinRocks(uint32_t& x, uint32_t& y, uint32_t& z)
{
    return getCounts(mMinRocks, x, y, z);
}

ZUtils::Result RingRocksImpl::setDensity(float density)
{
    // Both ends are allowed; 0 makes getRockPhases answer kFalse. No call to modified, as persist
    // does not code the density.
    if (density < 0.0f || density > 1.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    mDensity = density;
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setRockRenderIndex(uint32_t index)
{
    // Counts in the order of volume and needs the rock to be held already, so rocks are added
    // before one is chosen. The value kNoRock cannot be set through here.
    if (index >= mRocks.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    if (index != mRockRenderIndex) {
        modified();
        mRockRenderIndex = index;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setBandMeasure(float& field, float value)
{
    // Zero is accepted, though getRockPhases takes a zero radius or depth as nothing to draw.
    if (value < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    field = value;
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setRange(float range)
{
    if (range < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    return setStored(mRange, range);
}

ZUtils::Result RingRocksImpl::setMinSpacing(float spacing)
{
    // render makes a cell spacing + 1 rock sizes wide, so the least spacing of 1 still leaves
    // cells twice as wide as the largest scaled rock.
    if (spacing < 1.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    return setStored(mMinSpacing, spacing);
}

ZUtils::Result RingRocksImpl::setScaleRange(const ZMath::Vec3<float>& minimum, const ZMath::Vec3<float>& maximum)
{
    // Written as a negated test so that a NaN component is refused along with zero and negative
    // ones.
    for (const ZMath::Vec3<float>& v : {minimum, maximum})
        if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f))
            return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    if (minimum.x > maximum.x && minimum.y > maximum.y && minimum.z > maximum.z)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    if (differs(minimum, mMinScale) || differs(maximum, mMaxScale)) {
        mMinScale = minimum;
        mMaxScale = maximum;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::getScaleRange(ZMath::Vec3<float>& minimum, ZMath::Vec3<float>& maximum)
{
    minimum = mMinScale;
    maximum = mMaxScale;
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setMaxOffset(const ZMath::Vec3<float>& offset)
{
    if (differs(offset, mMaxOffset)) {
        mMaxOffset = offset;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::getMaxOffset(ZMath::Vec3<float>& offset)
{
    offset = mMaxOffset;
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::setLodCount(uint32_t count)
{
    if (count == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, 0);
    return setStored(mLodCount, count);
}

// Drawing.

ZUtils::Result RingRocksImpl::getRockPhases(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** out)
{
    // The index is compared with the list again because persist reads it without the check in
    // setRockRenderIndex, and unreadable rocks may have shortened the list. On kFalse nothing is
    // written to out.
    if (mDensity == 0.0f || mSegmentCount == 0 || mInnerRadius == 0.0f || mOuterRadius == 0.0f || mDepth == 0.0f ||
        mRockRenderIndex == kNoRock || mRockRenderIndex >= mRocks.size())
        return ZUtils::kFalse;
    // The chosen rock's own shader decides the phases, so the field is drawn in just those the
    // rock would be drawn in.
    ZUtils::Ptr<ZRender::Shader> shader;
    ZUtils::Result result = mRocks[mRockRenderIndex].mesh->getShader(shader.put());
    if (ZUtils::failed(result))
        return result;
    return shader->getPhases(context, device, profile, out);
}

ZUtils::Result RingRocksImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    ZUtils::Result result = getRockPhases(context, device, profile, phases.put());
    if (ZUtils::failed(result))
        return result;
    // Queues the field itself, not the mesh; render then draws the mesh as often as needed for
    // each phase.
    ZRender::queueInPhases(context, this, phases.get(), extra, static_cast<uint8_t>(flags));
    return ZUtils::kSuccess;
}

ZUtils::Result RingRocksImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    const ZMath::Matrix4f& parent = *mInput.parentMatrix();
    // Has to come before the inverse world-view matrix is read below: with the parent as world
    // matrix, that matrix gives the eye in the ring's own frame.
    device->setState(ZDraw::StateWorldMatrix, 0, parent);
    // Tested again here because render runs later from the queue, and because the segment count
    // divides a few lines down.
    if (mRockRenderIndex >= mRocks.size() || mSegmentCount == 0)
        return ZUtils::kSuccess;
    ZScene::MeshData* mesh = mRocks[mRockRenderIndex].mesh.get();

    ZMath::Box3f box;
    mesh->getBoundingBox(box);
    const ZMath::Vec3<float> d = box.dimensions();
    // The longest side at the largest scale stands for the rock in every direction. A 2 × 1 × 1
    // box with a largest scale of 3 gives 6; with a spacing of 1 the cell is (1 + 1) × 6 = 12
    // wide, and the offset is mMaxOffset × 6.
    const float rockSize = std::max({d.x * mMaxScale.x, d.y * mMaxScale.y, d.z * mMaxScale.z});
    const float cellSize = (mMinSpacing + 1.0f) * rockSize;
    const ZMath::Vec3<float> offset = mMaxOffset * (rockSize * mMinSpacing);
    const float segmentAngle = 2.0f * kRockPi / static_cast<float>(mSegmentCount);

    // These values hold for the whole field, so they are set once, ahead of what drawSubRings sets
    // per sub-ring and per segment.
    device->setState(kRingInnerRadius, 0, mInnerRadius);
    device->setState(kRingOuterRadius, 0, mOuterRadius);
    device->setState(kRocksSegmentAngle, 0, segmentAngle);
    device->setState(kRocksMinScale, 0, ZMath::Vec4f(mMinScale, 1.0f));
    device->setState(kRocksMaxScale, 0, ZMath::Vec4f(mMaxScale, 1.0f));
    // This state's id comes from its name at run time, unlike the constants above; without a
    // symbol manager the state is left as it is.
    if (ZUtils::CSymbolManager symbols; symbols)
        device->setState(symbols->intern("RingsRocksRotationSpeed"), 0, mLocalRotationSpeed);

    ZUtils::Ptr<ZRender::Shader> shader;
    ZUtils::Ptr<ZRender::RawShader> raw;
    // Only a raw shader takes a state block. A rock whose shader is of another kind is still
    // drawn, without the block.
    if (ZUtils::succeeded(mesh->getShader(shader.put())) && ZUtils::succeeded(raw.query(shader.get())))
        raw->setStateBlock(mStateBlock.get());

    ZUtils::Ptr<ZRender::Renderable> rock;
    if (ZUtils::failed(rock.query(mesh))) {
        Z_LOG_ERROR("rings", "No rocks renderable");
        // Reported as success, so a mesh that cannot be rendered is logged and the frame goes on.
        return ZUtils::kSuccess;
    }
    ZMath::Matrix4f inverseWorldView = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
    // The ring lies in the plane y = 0 of this frame, so the eye splits into its height above or
    // below the plane and its distance from the axis: (3, -2, 4) has height 2 and radius 5.
    const ZMath::Vec3<float> eye = inverseWorldView.position();
    const float height = fabsf(eye.y);
    const float radius = ZMath::Vec3<float>(eye.x, 0.0f, eye.z).length();
    // Leaves early when the whole band is out of range; drawSubRings repeats the test with the
    // radii of each sub-ring.
    if (bandDistance(radius, height, mInnerRadius, mOuterRadius) > mRange)
        return ZUtils::kSuccess;
    drawSubRings(context, device, profile, phase, extra, rock.get(), eye, cellSize, offset);
    // Put back to one, or whatever is drawn next with this device would be repeated as often as
    // the last segment's rocks.
    device->setState(ZDraw::StateInstanceCount, 0, int32_t(1));
    return ZUtils::kSuccess;
}

// For each sub-ring in range, walks the angular segments of the window around the eye. A segment
// is drawn by turning the world matrix to it, testing its box, choosing a detail level and
// rendering the rock once with as many instances as that level has rocks. States set per sub-ring
// stay valid for all its segments, so the inner loop sets only what differs between them.
void RingRocksImpl::drawSubRings(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra,
                                 ZRender::Renderable* rock, const ZMath::Vec3<float>& eye, float cellSize,
                                 const ZMath::Vec3<float>& offset)
{
    const ZMath::Matrix4f& parent = *mInput.parentMatrix();
    const float segmentAngle = 2.0f * kRockPi / static_cast<float>(mSegmentCount);
    const float height = fabsf(eye.y);
    const float radius = ZMath::Vec3<float>(eye.x, 0.0f, eye.z).length();
    ZMath::Matrix4f step = ZMath::Matrix4f::identity;
    step.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), segmentAngle);
    for (uint32_t i = 0; i < mSubRings.size(); ++i) {
        const SubRing& ring = mSubRings[i];
        // The negated comparison also skips a sub-ring exactly at the range, which the test in
        // render lets through.
        if (!(bandDistance(radius, height, ring.innerRadius, ring.outerRadius) < mRange))
            continue;
        const AngularWindow window = angularWindow(eye, segmentAngle);
        // Lower density widens the spacing in the plane, and the offsets grow with it. Densities
        // of 0.5 and 0.5 give 0.25: with cells of 12 the rate passed on is 0.25 / 12 = 1/48, and
        // an offset of 6 becomes 24, still half the spacing. The vertical offset is not scaled.
        const float scale = ring.density * mDensity;
        const RockCounts counts =
            rockCounts(ring.innerRadius, ring.outerRadius, mDepth, segmentAngle, scale / cellSize, mMaxRocks);
        device->setState(kRocksSubRingVector, 0, ZMath::Vec4f(ring.vector, 1.0f));
        device->setState(kRocksSubRingInner, 0, ring.innerRadius);
        device->setState(kRocksSubRingOuter, 0, ring.outerRadius);
        device->setState(kRocksOffset, 0, ZMath::Vec4f(offset.x / scale, offset.y, offset.z / scale, 1.0f));
        const ZMath::Vec3<float> a(ring.innerRadius, 0.0f, 0.0f);
        const ZMath::Vec3<float> b(ring.outerRadius, 0.0f, 0.0f);
        // Built once in a segment's own frame from four corners, the two radii at angle 0 and
        // turned by one segment. It then serves every segment, as only the world matrix changes.
        ZMath::Box3f segmentBox;
        segmentBox.invalidate();
        for (const ZMath::Vec3<float>& p : {a, b})
            for (const ZMath::Vec3<float>& q : {p, (ZMath::Vec4f(p, 0.0f) * step).xyz()})
                segmentBox.add(q);
        for (uint32_t k = 0; k < window.count; ++k) {
            // Past the circle's last segment the seeds go on from its first.
            const uint32_t segment = (window.first + k) % mSegmentCount;
            // Taken from the segment's place on the circle, not in the window, so a segment keeps
            // its seed while the eye moves. With 8 segments, first 6 and k 3, the segment is 9 % 8
            // = 1; for sub-ring 2 the seed is 2 × (1 + 2 + 1) = 8.
            device->setState(kRocksSegmentSeed, 0, static_cast<int32_t>(2 * (segment + i + 1)));
            ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
            rotation.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f),
                                 -(static_cast<float>(k) * segmentAngle + window.start));
            ZMath::Matrix4f world;
            // Vectors multiply from the left here, so the segment is turned within the ring's
            // frame first and placed by the parent second.
            world.product(rotation, parent);
            device->setState(ZDraw::StateWorldMatrix, 0, world);
            ZMath::Matrix4f inverseWorldView = ZMath::Matrix4f::identity;
            // Read only after the segment's world matrix is set, so the eye comes out in the
            // segment's own frame, the one segmentDetail and the box use.
            device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
            if (!device->isBoxVisible(segmentBox))
                continue;
            const int32_t level = segmentDetail(inverseWorldView.position(), ring.innerRadius, ring.outerRadius,
                                                mSegmentCount, mRange, mLodCount);
            // A negative level means the segment is not drawn at all.
            if (level < 0)
                continue;
            const RockCounts drawn = detailCounts(counts, static_cast<uint32_t>(level), mMinRocks);
            device->setState(kRocksRadialCount, 0, static_cast<int32_t>(drawn.radial));
            device->setState(kRocksVerticalCount, 0, static_cast<int32_t>(drawn.vertical));
            device->setState(kRocksAlongCount, 0, static_cast<int32_t>(drawn.along));
            // One instance for each combination of the three counts: 4, 2 and 10 make 80. The
            // shader gets the counts separately too, since 80 alone does not tell how it divides.
            device->setState(ZDraw::StateInstanceCount, 0,
                             static_cast<int32_t>(drawn.radial * drawn.vertical * drawn.along));
            rock->render(context, device, profile, phase, extra);
        }
    }
}

// Storage.

ZUtils::Result RingRocksImpl::persistRocks(ZIO::Codec* codec)
{
    return persistList(codec, "rocks", "Rocks", mRocks, [&](Rock& rock) {
        void* object = rock.mesh.get();
        // Reading lets the codec fill the empty pointer directly; writing lends it the address of
        // a plain pointer, so the rock keeps its reference. The volume is stored beside the mesh,
        // so the order does not depend on measuring the mesh again.
        ZUtils::Result result = codec->codeObject("meshdata", nullptr, ZScene::MeshData::kIID,
                                                  codec->isReading() ? rock.mesh.putVoid() : &object, kMeshReference);
        return ZUtils::succeeded(result) ? codec->codeFloat("element", &rock.volume) : result;
    });
}

ZUtils::Result RingRocksImpl::persistSubRings(ZIO::Codec* codec)
{
    return persistList(codec, "subrings", "SortableSubRing", mSubRings, [&](SubRing& ring) {
        // All four values share the name "element", so only their order tells them apart: vector,
        // density, inner radius, outer radius. Keep it, or stored fields read wrongly.
        ZUtils::Result result = codec->codeVec3f("element", &ring.vector);
        for (float* value : {&ring.density, &ring.innerRadius, &ring.outerRadius})
            if (ZUtils::succeeded(result))
                result = codec->codeFloat("element", value);
        return result;
    });
}

// Codes the values in one fixed sequence for both directions, and the first failure skips the
// rest. Density, radii, depth and state block are left out.
ZUtils::Result RingRocksImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = persistRocks(codec);
    if (ZUtils::succeeded(result))
        result = persistSubRings(codec);
    // The codec takes size_t and the members are 32 bits wide, so these copies go between. They
    // start with the current values: writing stores them, and a read that stops early keeps those
    // not reached.
    size_t segmentCount = mSegmentCount;
    size_t rockRenderIndex = mRockRenderIndex;
    size_t lodCount = mLodCount;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("segmentCount", &segmentCount);
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("rockRenderIndex", &rockRenderIndex);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mRange);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("rotationSpeed", &mRotationSpeed);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("localRotationSpeed", &mLocalRotationSpeed);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("minSpacing", &mMinSpacing);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("minScale", &mMinScale);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("maxScale", &mMaxScale);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("maxOffset", &mMaxOffset);
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("lodCount", &lodCount);
    const char* counts[] = {"maxRocksX", "maxRocksY", "maxRocksZ", "minRocksX", "minRocksY", "minRocksZ"};
    // The first three names go to the maximum counts and the rest to the minimum ones: i = 4 is
    // minRocksY and codes mMinRocks[1].
    for (int i = 0; i < 6 && ZUtils::succeeded(result); ++i)
        result = codec->codeUInt32(counts[i], i < 3 ? &mMaxRocks[i] : &mMinRocks[i - 3]);
    // Values read arrive without the setters' checks and without a call to modified, so the
    // drawing code tests the segment count and the rock index itself.
    if (codec->isReading()) {
        mSegmentCount = static_cast<uint32_t>(segmentCount);
        mRockRenderIndex = static_cast<uint32_t>(rockRenderIndex);
        mLodCount = static_cast<uint32_t>(lodCount);
    }
    return result;
}

} // namespace HV
