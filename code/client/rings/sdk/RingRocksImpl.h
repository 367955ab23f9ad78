// The rock field class ("HV::CRingRocks"); stored form version 1. It draws the chosen
// rock mesh once per visible segment of each near sub-ring, as many instances as the
// segment's rock counts give; the rock shader places the rocks from the field's
// shader values.
#pragma once

#include <stdint.h>

#include <vector>

#include "planet/FieldSetters.h"
#include "rings/RingRocks.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/StateBlock.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

// The shader values of the rock field (at index 0), read by id by the rock shader.
inline constexpr uint32_t kRocksVerticalCount = 0x1000175;
inline constexpr uint32_t kRocksRadialCount = 0x1000176;
inline constexpr uint32_t kRocksAlongCount = 0x1000177;
inline constexpr uint32_t kRocksSegmentAngle = 0x1000178;
inline constexpr uint32_t kRocksSubRingVector = 0x1000179;
inline constexpr uint32_t kRocksSubRingInner = 0x100017A;
inline constexpr uint32_t kRocksSubRingOuter = 0x100017B;
inline constexpr uint32_t kRocksSegmentSeed = 0x100017C;
inline constexpr uint32_t kRocksOffset = 0x100017D;
inline constexpr uint32_t kRocksMinScale = 0x100017E;
inline constexpr uint32_t kRocksMaxScale = 0x100017F;

// The field depends on the ring that holds it. RingsImpl::buildSurface hands over depth, radii,
// density, rock index and world matrix and then activates it, and RingsImpl::buildStateBlocks
// supplies the state block. Its own update does nothing, because the elapsed time reaches the
// rocks through that block, written by RingsImpl::refillParameters.
class RingRocksImpl final
    : public ZScene::ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<RingRocks, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 1;
    // The largest 32-bit index, so it cannot clash with a rock that is really in the list. It is
    // also what a count of 0 minus 1 wraps to, which is the index the ring passes for a field
    // without rocks.
    static constexpr uint32_t kNoRock = 0xFFFFFFFFu;

    explicit RingRocksImpl(ZUtils::Unknown* outer) : ChildNodeBaseExt(outer) {}

    // ZScene::Node
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}

    // HV::RingRocks
    ZUtils::Result addRock(ZScene::MeshData* mesh) override;
    // Callers use this count to pick a rock: the ring subtracts 1 from it to select the last one
    // added.
    uint32_t getRockCount() override { return static_cast<uint32_t>(mRocks.size()); }
    ZUtils::Result getRock(uint32_t index, ZScene::MeshData** out) override;
    ZUtils::Result addSubRing(const ZMath::Vec3<float>& vector, float density, float innerRadius,
                              float outerRadius) override;
    uint32_t getSubRingCount() override { return static_cast<uint32_t>(mSubRings.size()); }
    ZUtils::Result getSubRing(uint32_t index, ZMath::Vec3<float>& vector, float& density, float& innerRadius,
                              float& outerRadius) override;
    // Goes through setStored, so setting the count it already has does not mark the rocks
    // modified.
    ZUtils::Result setSegmentCount(uint32_t count) override { return setStored(mSegmentCount, count); }
    uint32_t getSegmentCount() override { return mSegmentCount; }
    ZUtils::Result setMaxRocks(uint32_t x, uint32_t y, uint32_t z) override;
    ZUtils::Result getMaxRocks(uint32_t& x, uint32_t& y, uint32_t& z) override;
    ZUtils::Result setMinRocks(uint32_t x, uint32_t y, uint32_t z) override;
    ZUtils::Result getMinRocks(uint32_t& x, uint32_t& y, uint32_t& z) override;
    ZUtils::Result setDensity(float density) override;
    float getDensity() override { return mDensity; }
    ZUtils::Result setRockRenderIndex(uint32_t index) override;
    uint32_t getRockRenderIndex() override { return mRockRenderIndex; }
    // Null is a normal argument here: RingsImpl::dropStates passes it to make the field let go of
    // a block that is about to be rebuilt.
    ZUtils::Result setStateBlock(ZRender::StateBlock* block) override { return ZUtils::setMember(mStateBlock, block); }
    // The three band setters avoid setStored on purpose of their data: the ring pushes these
    // values again whenever it rebuilds its surface, so a change is not an edit of the field.
    ZUtils::Result setInnerRadius(float radius) override { return setBandMeasure(mInnerRadius, radius); }
    float getInnerRadius() override { return mInnerRadius; }
    ZUtils::Result setOuterRadius(float radius) override { return setBandMeasure(mOuterRadius, radius); }
    float getOuterRadius() override { return mOuterRadius; }
    ZUtils::Result setDepth(float depth) override { return setBandMeasure(mDepth, depth); }
    float getDepth() override { return mDepth; }
    ZUtils::Result getRockPhases(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** out) override;
    ZUtils::Result setRange(float range) override;
    float getRange() override { return mRange; }
    ZUtils::Result setRotationSpeed(float speed) override { return setStored(mRotationSpeed, speed); }
    float getRotationSpeed() override { return mRotationSpeed; }
    ZUtils::Result setLocalRotationSpeed(float speed) override { return setStored(mLocalRotationSpeed, speed); }
    float getLocalRotationSpeed() override { return mLocalRotationSpeed; }
    ZUtils::Result setMinSpacing(float spacing) override;
    float getMinSpacing() override { return mMinSpacing; }
    ZUtils::Result setScaleRange(const ZMath::Vec3<float>& minimum, const ZMath::Vec3<float>& maximum) override;
    ZUtils::Result getScaleRange(ZMath::Vec3<float>& minimum, ZMath::Vec3<float>& maximum) override;
    ZUtils::Result setMaxOffset(const ZMath::Vec3<float>& offset) override;
    ZUtils::Result getMaxOffset(ZMath::Vec3<float>& offset) override;
    ZUtils::Result setLodCount(uint32_t count) override;
    uint32_t getLodCount() override { return mLodCount; }

    // ZRender::Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // ZIO::Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The version given here is the one for new stored data, so a change of the stored layout
        // has to raise kVersion and keep persist able to read the earlier form.
        return ZIO::describePersistent(info, CRingRocks::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Rock {
        ZUtils::Ptr<ZScene::MeshData> mesh;
        float volume = 0.0f;
    };
    // One ring of rocks inside the band. Its density and radii are its own, separate from
    // mDensity, mInnerRadius and mOuterRadius, which describe the field as a whole.
    struct SubRing {
        ZMath::Vec3<float> vector{0.0f, 0.0f, 0.0f};
        float density = 0.0f;
        float innerRadius = 0.0f;
        float outerRadius = 0.0f;
        // Compares exactly, without a tolerance. Two sub-rings whose radii differ in the last bit
        // are different, and one that holds a NaN is not even equal to itself.
        bool operator==(const SubRing& other) const
        {
            return vector.x == other.vector.x && vector.y == other.vector.y && vector.z == other.vector.z &&
                   density == other.density && innerRadius == other.innerRadius && outerRadius == other.outerRadius;
        }
    };

    void modified();
    // Takes a value unlike the field's and marks the rocks modified; kSuccess.
    template <class T>
    ZUtils::Result setStored(T& field, T value)
    {
        // The lambda carries `this` into storeChanged, which leaves this template usable for both
        // the float and the integer settings.
        return storeChanged(field, value, [this] { modified(); });
    }
    // Takes one of the band's measures, which the ring sets and the field does not
    // store; raises kInvalidData for a negative one.
    static ZUtils::Result setBandMeasure(float& field, float value);
    // Sets the three rock counts (marking the rocks modified when they change); 0.
    ZUtils::Result setCounts(uint32_t (&counts)[3], uint32_t x, uint32_t y, uint32_t z);
    // The parameter is a reference to an array of exactly three, so an array of another length
    // does not compile. Being static, it can serve mMaxRocks and mMinRocks alike.
    static ZUtils::Result getCounts(const uint32_t (&counts)[3], uint32_t& x, uint32_t& y, uint32_t& z);
    // The sub-rings of the field, drawn from the eye `eye` (in the field's frame).
    void drawSubRings(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                      uint32_t phase, ZUtils::Unknown* extra, ZRender::Renderable* rock, const ZMath::Vec3<float>& eye,
                      float cellSize, const ZMath::Vec3<float>& offset);
    ZUtils::Result persistRocks(ZIO::Codec* codec);
    ZUtils::Result persistSubRings(ZIO::Codec* codec);

    std::vector<Rock> mRocks;
    std::vector<SubRing> mSubRings;
    uint32_t mSegmentCount = 0;
    float mDensity = 0.0f;
    // Stays at kNoRock until a rock is chosen; the ring does that each time it builds its surface.
    uint32_t mRockRenderIndex = kNoRock;
    // The three band measures are 0 until the ring's first buildSurface call, and after loading
    // they are 0 again until that call.
    float mInnerRadius = 0.0f;
    float mOuterRadius = 0.0f;
    float mDepth = 0.0f;
    // The ring compares this with the distance from the eye to its bounding box and schedules the
    // field when the range is at least that distance. At the default of 0 only an eye at distance
    // 0 qualifies. The ring also ends its rock fade at 0.75 of this value.
    float mRange = 0.0f;
    float mRotationSpeed = 0.0f;
    float mLocalRotationSpeed = 0.0f;
    float mMinSpacing = 1.0f;
    // Equal minimum and maximum leave no room for variation, so with these defaults the scale
    // range is the single value 1 on each axis.
    ZMath::Vec3<float> mMinScale{1.0f, 1.0f, 1.0f};
    ZMath::Vec3<float> mMaxScale{1.0f, 1.0f, 1.0f};
    ZMath::Vec3<float> mMaxOffset{1.0f, 1.0f, 1.0f};
    uint32_t mLodCount = 1;
    // The defaults multiply to 64 * 4 * 128 = 32768, against 3 * 1 * 6 = 18 for mMinRocks, so
    // raising one axis multiplies the total.
    uint32_t mMaxRocks[3] = {64, 4, 128};
    uint32_t mMinRocks[3] = {3, 1, 6};
    // The ring holds the same block as mRockStates and rewrites the time, lighting and colour
    // values in it between draws, without calling setStateBlock again.
    ZUtils::Ptr<ZRender::StateBlock> mStateBlock;
};

} // namespace HV
