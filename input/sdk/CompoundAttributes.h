// Compound attributes: stored value objects computing one attribute from others: a
// scalar multiple, the minimum, maximum or sum of a set, a vector of three scalars, and
// a run-time binding to an attribute of a device. An input mapping keeps them.
#pragma once

#include <stdint.h>

#include <vector>

#include "AttrBase.h"
#include "zinput/Device.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZInput {

template <class I>
class CompoundBase : public AttrBase<ZUtils::ImplementAggregatable<I, ZIO::Persistent>> {
public:
    using AttrBase<ZUtils::ImplementAggregatable<I, ZIO::Persistent>>::AttrBase;

    // Succeeds with nothing done, so a compound that needs no work after loading has no override
    // to write; CompoundAttributeBase replaces it.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // Tells the object's store (through the outer object when aggregated) that it
    // changed.
    void markModified();
    // "name" and "slot".
    ZUtils::Result codeIdAndSlot(ZIO::Codec* codec);
    // The caller names its own class id here, which lets one shared body describe any of the
    // derived classes.
    ZUtils::Result info(ZIO::PersistentInfo* info, const ZUtils::UUID& clsid);
};

// A compound value whose id and slot (stored as "name" and "slot") can be changed; a
// change marks it modified.
template <class I>
class NamedCompoundBase : public CompoundBase<I> {
public:
    using CompoundBase<I>::CompoundBase;

    ZUtils::Result setId(uint32_t id) override;
    ZUtils::Result setSlot(uint32_t slot) override;
};

// Derives from CompoundBase directly, so it lacks the setId and setSlot overrides that the named
// compounds have.
class ScaleValue final : public CompoundBase<ScaledAttribute> {
public:
    explicit ScaleValue(ZUtils::Unknown* outer) : CompoundBase(outer) {}

    uint32_t getType() override;
    float getFloat() override;
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result setScale(float scale) override;
    float getScale() override { return mScale; }
    ZUtils::Result setSourceAttribute(ZShell::Attribute* attribute) override;
    ZUtils::Result getSourceAttribute(ZShell::Attribute** out) override { return ZUtils::handOut(mSource, out); }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Ptr<ZShell::Attribute> mSource;
    // 1 is the neutral factor: until a scale is set, a source of 0.5 still stands for 0.5.
    float mScale = 1.0f;
};

// Reports a three-component type whatever its axes hold, so the type stays the same while axes are
// set or replaced one at a time.
class VectorValue final : public NamedCompoundBase<VectorAttribute> {
public:
    explicit VectorValue(ZUtils::Unknown* outer) : NamedCompoundBase(outer) {}

    uint32_t getType() override { return ZShell::kAttributeVec3f; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result setAxis(uint32_t index, ZShell::Attribute* attribute) override;
    ZUtils::Result getAxis(uint32_t index, ZShell::Attribute** out) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    // The index goes into mAxes, so it must lie between 0 and 2.
    float component(int index);
    // All three start out null, and code that reads an axis has to allow for one that was never
    // set.
    ZUtils::Ptr<ZShell::Attribute> mAxes[3];
};

// The bound attribute can change while the program runs, so the type and the read-only state are
// asked for by call instead of being fixed here as in VectorValue.
class BindValue final : public NamedCompoundBase<BindAttribute> {
public:
    explicit BindValue(ZUtils::Unknown* outer) : NamedCompoundBase(outer) {}

    uint32_t getType() override;
    float getFloat() override;
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    bool isReadOnly() override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    // Drops the binding alone. The id and slot stay, so the same object can be bound again later.
    ZUtils::Result unbind() override { return ZUtils::setMember(mBound, nullptr); }
    ZUtils::Result bind(ZShell::AttributeProvider* provider) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    // Null until the first bind and again after unbind.
    ZUtils::Ptr<ZShell::Attribute> mBound;
};

// The minimum, maximum and sum: the sources' values folded, per component, with `combine`
// from `start`.
class CompoundAttributeBase : public NamedCompoundBase<CompoundAttribute> {
public:
    using Combine = float (*)(float current, float next);

    // `start` has to be neutral for `combine`, because it takes part in the fold. A sum from 0
    // over 2 and 3 gives 5, but a minimum from 0 over the same sources would give 0 instead of 2.
    CompoundAttributeBase(ZUtils::Unknown* outer, float start, Combine combine, const ZUtils::UUID& clsid)
        : NamedCompoundBase(outer), mStart(start), mCombine(combine), mClass(clsid)
    {}

    uint32_t getType() override;
    float getFloat() override;
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getSources(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addSource(ZShell::Attribute* attribute) override;
    ZUtils::Result removeSource(ZShell::Attribute* attribute) override;
    // The parameter hides the inherited method of the same name, so the call needs `this->`.
    // Passing mClass lets this one override serve the minimum, maximum and sum.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return this->info(info, mClass); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    const float mStart;
    // A plain function pointer carries no state, so a result can depend only on the running value
    // and the next source.
    const Combine mCombine;
    const ZUtils::UUID mClass;
    // Each entry holds a reference, which keeps a source alive for as long as it is listed.
    std::vector<ZUtils::Ptr<ZShell::Attribute>> mSources;
};

// Folding runs per component, so the result need not equal any one source: (1, 5, 0) and (3, 2, 0)
// give (1, 2, 0).
class MinValue final : public CompoundAttributeBase {
public:
    explicit MinValue(ZUtils::Unknown* outer);
};

// For the same two vectors, (1, 5, 0) and (3, 2, 0), the result is (3, 5, 0).
class MaxValue final : public CompoundAttributeBase {
public:
    explicit MaxValue(ZUtils::Unknown* outer);
};

// Here (1, 5, 0) and (3, 2, 0) give (4, 7, 0).
class SumValue final : public CompoundAttributeBase {
public:
    explicit SumValue(ZUtils::Unknown* outer);
};

} // namespace ZInput
