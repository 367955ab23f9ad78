// The shader state values (classes "BoolStateValue", "IntStateValue" and
// "FloatStateValue"): a state symbol ("state"), an index ("index") and a default
// ("default"); the number kinds also a range ("min", "max").
#pragma once

#include <stdint.h>

#include "RenderLog.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderStateValue.h"
#include "zutils/Implement.h"

namespace ZRender {

// ValueInterface is BoolValue, IntValue or FloatValue; T its value type. The number
// kinds (kRanged) also hold and store a range.
template <class ValueInterface, class T, const ZUtils::UUID& kClass, bool kRanged>
class ShaderStateValueBase : public ZUtils::ImplementAggregatable<ShaderState, ValueInterface, ZIO::Persistent> {
public:
    // The one version persist accepts, for reading and for writing alike. A change to the stored
    // fields needs a new number and a branch in persist that still reads the old layout.
    static constexpr uint32_t kVersion = 1;

    explicit ShaderStateValueBase(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<ShaderState, ValueInterface, ZIO::Persistent>(outer)
    {}

    ZUtils::Result setState(uint32_t state) override
    {
        mState = state;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setIndex(uint32_t index) override
    {
        mIndex = index;
        return ZUtils::kSuccess;
    }
    uint32_t getState() override { return mState; }
    uint32_t getIndex() override { return mIndex; }

    // The override compiles only if ValueInterface declares setDefault with exactly this T, which
    // ties the two template arguments together.
    ZUtils::Result setDefault(T value) override { return store(mDefault, value); }
    T getDefault() override { return mDefault; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClass, kVersion);
    }
    // One routine serves both directions: the codec gets the address of each field and either
    // reads it or fills it. The order is state, index, default, then min and max. After a failure
    // the remaining fields are skipped, so the first failure is the one returned, and fields read
    // before it keep their new values.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZIO::refuseStoredVersion();
        ZUtils::Result result = codec->codeSymbol("state", &mState);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("index", &mIndex);
        if (ZUtils::succeeded(result))
            result = code(codec, "default", mDefault);
        // Decided at compile time, so the bool kind has no "min" or "max" in its stored form.
        if constexpr (kRanged) {
            if (ZUtils::succeeded(result))
                result = code(codec, "min", mMinimum);
            if (ZUtils::succeeded(result))
                result = code(codec, "max", mMaximum);
        }
        // Any success code a codec call gives is reduced to kSuccess, while a failure passes
        // through unchanged.
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    static ZUtils::Result store(T& field, T value)
    {
        field = value;
        return ZUtils::kSuccess;
    }
    // The type of the field picks among these overloads. They take non-const references, so no
    // conversion applies: a new T needs an overload of its own.
    static ZUtils::Result code(ZIO::Codec* codec, const char* name, bool& value)
    {
        return codec->codeBool(name, &value);
    }
    static ZUtils::Result code(ZIO::Codec* codec, const char* name, int32_t& value)
    {
        return codec->codeInt32(name, &value);
    }
    static ZUtils::Result code(ZIO::Codec* codec, const char* name, float& value)
    {
        return codec->codeFloat(name, &value);
    }

    uint32_t mState = 0;
    uint32_t mIndex = 0;
    T mDefault{};
    // The bool kind carries the range members too, but neither stores nor exposes them.
    T mMinimum{};
    T mMaximum{};
};

class BoolStateValueImpl final : public ShaderStateValueBase<BoolValue, bool, CBoolStateValue::kCLSID, false> {
public:
    explicit BoolStateValueImpl(ZUtils::Unknown* outer) : ShaderStateValueBase(outer) {}
};

// Adds the range accessors that the number interfaces declare and fixes kRanged to true, so
// whatever the setters change is also stored.
template <class ValueInterface, class T, const ZUtils::UUID& kClass>
class RangedStateValueImpl final : public ShaderStateValueBase<ValueInterface, T, kClass, true> {
    using Base = ShaderStateValueBase<ValueInterface, T, kClass, true>;

public:
    explicit RangedStateValueImpl(ZUtils::Unknown* outer) : Base(outer) {}

    // The base depends on the template parameters, so its members must be reached through this->
    // or Base:: for the compiler to find them.
    ZUtils::Result setMinimum(T value) override { return Base::store(this->mMinimum, value); }
    T getMinimum() override { return this->mMinimum; }
    ZUtils::Result setMaximum(T value) override { return Base::store(this->mMaximum, value); }
    T getMaximum() override { return this->mMaximum; }
};

using IntStateValueImpl = RangedStateValueImpl<IntValue, int32_t, CIntStateValue::kCLSID>;
using FloatStateValueImpl = RangedStateValueImpl<FloatValue, float, CFloatStateValue::kCLSID>;

} // namespace ZRender
