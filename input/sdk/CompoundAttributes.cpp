/*
 * Computes input values from other attributes at the moment they are read; no result is cached. A
 * scale, a vector or a binding wraps single attributes, while minimum, maximum and sum share one
 * loop that folds a source list with a start value and a combining function. A reader's call
 * passes down to the sources, and a missing source reads as 0 or is skipped. Setters that change
 * stored state mark the object modified, and persist codes the id and slot first, then the class's
 * own fields. A binding must be bound to a provider before it reads anything but 0.
 */
#include "CompoundAttributes.h"

#include <algorithm>
#include <limits>

#include "AttributeLists.h"
#include "InputLog.h"
#include "StoredLists.h"
#include "zstore/Storable.h"
#include "zutils/Collectors.h"

namespace ZInput {

namespace {

constexpr uint32_t kStoredVersion = 1;
// The start value of the minimum, and negated of the maximum. The limit's min() would not do for
// the latter, as it is the smallest positive float.
constexpr float kLargest = std::numeric_limits<float>::max();

ZUtils::Result refuseNull()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Attribute pointer must be non-null", inputLog().id());
}

} // namespace

template <class I>
void CompoundBase<I>::markModified()
{
    // Being storable is asked for at run time; an object that does not offer the interface is
    // changed without any mark.
    ZUtils::Ptr<ZStore::Storable> storable;
    if (ZUtils::succeeded(this->queryInterface(ZStore::Storable::kIID, storable.putVoid())) && storable)
        storable->setModified(true);
}

template <class I>
ZUtils::Result CompoundBase<I>::codeIdAndSlot(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->codeSymbol("name", &this->mId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("slot", &this->mSlot);
    return result;
}

template <class I>
ZUtils::Result CompoundBase<I>::info(ZIO::PersistentInfo* info, const ZUtils::UUID& clsid)
{
    info->clsid = clsid;
    // The version reported here is the only one the persist methods accept, so raising it makes
    // them refuse data stored as version 1 unless they learn to read both.
    info->version = kStoredVersion;
    return ZUtils::kSuccess;
}

template <class I>
ZUtils::Result NamedCompoundBase<I>::setId(uint32_t id)
{
    this->mId = id;
    this->markModified();
    return ZUtils::kSuccess;
}

template <class I>
ZUtils::Result NamedCompoundBase<I>::setSlot(uint32_t slot)
{
    this->mSlot = slot;
    this->markModified();
    return ZUtils::kSuccess;
}

// Scaled value.

uint32_t ScaleValue::getType()
{
    return mSource ? mSource->getType() : ZShell::kAttributeFloat;
}

float ScaleValue::getFloat()
{
    // Any scale is accepted, a negative one turns the axis round: a source of 0.5 with scale -2
    // reads -1.
    return mSource ? static_cast<float>(static_cast<double>(mSource->getFloat()) * mScale) : 0.0f;
}

ZUtils::Result ScaleValue::getVec2f(ZMath::Vec2<float>& out)
{
    // Cleared first so that a source which fails without writing leaves zeros to be scaled, not
    // the caller's old values.
    out = ZMath::Vec2<float>(0.0f, 0.0f);
    if (!mSource)
        return ZUtils::kSuccess;
    ZUtils::Result result = mSource->getVec2f(out);
    out = ZMath::Vec2<float>(out.x * mScale, out.y * mScale);
    // A failure reaches the caller as it is; any other success code of the source becomes
    // kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ScaleValue::getVec3f(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    if (!mSource)
        return ZUtils::kSuccess;
    ZUtils::Result result = mSource->getVec3f(out);
    out = ZMath::Vec3<float>(out.x * mScale, out.y * mScale, out.z * mScale);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ScaleValue::setScale(float scale)
{
    mScale = scale;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ScaleValue::setSourceAttribute(ZShell::Attribute* attribute)
{
    // A source can be replaced but not taken away with null, unlike an axis of the vector.
    if (!attribute)
        return refuseNull();
    mSource = attribute;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ScaleValue::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return this->info(info, kScaleValueClass);
}

ZUtils::Result ScaleValue::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kStoredVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codeIdAndSlot(codec);
    if (ZUtils::succeeded(result))
        result = codeAttribute(codec, "attr", mSource);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("scale", &mScale);
    return result;
}

// Vector of three scalars.

float VectorValue::component(int index)
{
    // The index is not checked here; the callers pass 0 to 2.
    return mAxes[index] ? mAxes[index]->getFloat() : 0.0f;
}

ZUtils::Result VectorValue::getVec2f(ZMath::Vec2<float>& out)
{
    out = ZMath::Vec2<float>(component(0), component(1));
    return ZUtils::kSuccess;
}

ZUtils::Result VectorValue::getVec3f(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(component(0), component(1), component(2));
    return ZUtils::kSuccess;
}

ZUtils::Result VectorValue::setAxis(uint32_t index, ZShell::Attribute* attribute)
{
    if (index > 2)
        return ZUtils::raiseError(ZUtils::kInvalidData, "index out of range", inputLog().id());
    // Null is allowed and empties the axis, which then reads 0.
    mAxes[index] = attribute;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result VectorValue::getAxis(uint32_t index, ZShell::Attribute** out)
{
    *out = nullptr;
    if (index > 2)
        return ZUtils::kNoInterface;
    return ZUtils::handOut(mAxes[index], out);
}

ZUtils::Result VectorValue::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return this->info(info, kVectorValueClass);
}

ZUtils::Result VectorValue::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kStoredVersion)
        return ZUtils::kFailure;
    // These names are part of the stored form; changing one breaks the match with data already
    // stored.
    static constexpr const char* kNames[3] = {"axes[0]", "axes[1]", "axes[2]"};
    ZUtils::Result result = codeIdAndSlot(codec);
    for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i)
        result = codeAttribute(codec, kNames[i], mAxes[i]);
    return result;
}

// Binding.

uint32_t BindValue::getType()
{
    return mBound ? mBound->getType() : ZShell::kAttributeFloat;
}

float BindValue::getFloat()
{
    return mBound ? mBound->getFloat() : 0.0f;
}

ZUtils::Result BindValue::getVec2f(ZMath::Vec2<float>& out)
{
    if (mBound)
        return mBound->getVec2f(out);
    out = ZMath::Vec2<float>(0.0f, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result BindValue::getVec3f(ZMath::Vec3<float>& out)
{
    if (mBound)
        return mBound->getVec3f(out);
    out = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    return ZUtils::kSuccess;
}

bool BindValue::isReadOnly()
{
    return mBound ? mBound->isReadOnly() : true;
}

ZUtils::Result BindValue::setFloat(float value)
{
    // Without a bound attribute a write succeeds and the value is dropped; it is not kept for a
    // later bind.
    return mBound ? mBound->setFloat(value) : ZUtils::kSuccess;
}

ZUtils::Result BindValue::setVec2f(const ZMath::Vec2<float>& value)
{
    return mBound ? mBound->setVec2f(value) : ZUtils::kSuccess;
}

ZUtils::Result BindValue::setVec3f(const ZMath::Vec3<float>& value)
{
    return mBound ? mBound->setVec3f(value) : ZUtils::kSuccess;
}

ZUtils::Result BindValue::bind(ZShell::AttributeProvider* provider)
{
    // The first binding stays: a second bind reports success without looking at the new provider,
    // so unbind has to come first to change devices.
    if (mBound)
        return ZUtils::kSuccess;
    if (!provider)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZShell::Attribute> found;
    ZUtils::Result result = provider->getAttribute(mId, mSlot, found.put());
    // Assigned only on success, so a provider without this id and slot leaves the binding unbound
    // and a later bind can try again.
    if (ZUtils::succeeded(result))
        mBound = std::move(found);
    return result;
}

ZUtils::Result BindValue::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return this->info(info, kBindValueClass);
}

ZUtils::Result BindValue::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kStoredVersion)
        return ZUtils::kFailure;
    // The bound attribute is not stored, only what is needed to find it again.
    return codeIdAndSlot(codec);
}

// Minimum, maximum and sum.

uint32_t CompoundAttributeBase::getType()
{
    // The first source decides the type, so removing it can change the type of the whole.
    return mSources.empty() || !mSources.front() ? ZShell::kAttributeFloat : mSources.front()->getType();
}

ZUtils::Result CompoundAttributeBase::getSources(ZUtils::UnknownCollector** out)
{
    return collectAttributes(nullptr, mSources, out);
}

ZUtils::Result CompoundAttributeBase::addSource(ZShell::Attribute* attribute)
{
    if (!attribute)
        return refuseNull();
    // Duplicates are kept: a source of 0.5 added twice makes a sum of 1.0, and removeSource takes
    // out one entry for each call.
    mSources.emplace_back(attribute);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundAttributeBase::removeSource(ZShell::Attribute* attribute)
{
    auto found = std::find_if(mSources.begin(), mSources.end(),
                              [attribute](const ZUtils::Ptr<ZShell::Attribute>& s) { return s.get() == attribute; });
    if (found == mSources.end())
        return ZUtils::kFailure;
    mSources.erase(found);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundAttributeBase::onLoaded()
{
    dropEmpty(mSources);
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundAttributeBase::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kStoredVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codeIdAndSlot(codec);
    if (ZUtils::succeeded(result))
        result = codeAttributeList(codec, "attrs", mSources);
    return result;
}

float CompoundAttributeBase::getFloat()
{
    // With no sources the start value itself is the result: 0 for a sum, the largest float for a
    // minimum.
    float value = mStart;
    for (const ZUtils::Ptr<ZShell::Attribute>& source : mSources)
        if (source)
            value = mCombine(value, source->getFloat());
    return value;
}

ZUtils::Result CompoundAttributeBase::getVec2f(ZMath::Vec2<float>& out)
{
    ZMath::Vec2<float> value(mStart, mStart);
    for (const ZUtils::Ptr<ZShell::Attribute>& source : mSources) {
        if (!source)
            continue;
        ZMath::Vec2<float> v(0.0f, 0.0f);
        // The result code is ignored and v starts at zero, so a source that gives no vector counts
        // as (0, 0): a minimum of it and (0.5, 0.5) is (0, 0).
        source->getVec2f(v);
        value = ZMath::Vec2<float>(mCombine(value.x, v.x), mCombine(value.y, v.y));
    }
    out = value;
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundAttributeBase::getVec3f(ZMath::Vec3<float>& out)
{
    ZMath::Vec3<float> value(mStart, mStart, mStart);
    for (const ZUtils::Ptr<ZShell::Attribute>& source : mSources) {
        if (!source)
            continue;
        ZMath::Vec3<float> v(0.0f, 0.0f, 0.0f);
        source->getVec3f(v);
        value = ZMath::Vec3<float>(mCombine(value.x, v.x), mCombine(value.y, v.y), mCombine(value.z, v.z));
    }
    out = value;
    return ZUtils::kSuccess;
}

namespace {

// The current result is kept while it is below (above) the next value.
float keepLower(float current, float next)
{
    return current < next ? current : next;
}
float keepHigher(float current, float next)
{
    return current > next ? current : next;
}
float add(float current, float next)
{
    return current + next;
}

} // namespace

MinValue::MinValue(ZUtils::Unknown* outer) : CompoundAttributeBase(outer, kLargest, keepLower, kMinValueClass) {}

// Starting far below any usual reading lets negative values win: a single source of -0.5 gives
// -0.5, where a start of 0 would give 0.
MaxValue::MaxValue(ZUtils::Unknown* outer) : CompoundAttributeBase(outer, -kLargest, keepHigher, kMaxValueClass) {}

SumValue::SumValue(ZUtils::Unknown* outer) : CompoundAttributeBase(outer, 0.0f, add, kSumValueClass) {}

} // namespace ZInput
