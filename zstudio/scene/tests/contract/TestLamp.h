// The test types the tests show on a page and bind values to: a lamp with a property
// of each kind the hosts show (a level, a count, a flag, a title, a tint, a choice of
// mode and an offset), each held in a plain field, every write through a setter
// counted; and a dial whose object clamps the setting it is given.
//
//     auto entry = ZUtils::make<TestLamp::LampEntry>("lamp", ZUtils::make<TestLamp::LampImpl>());
//     auto level = TestLamp::boundTo<ZStudio::FnValueImpl<TestLamp::Lamp, float>>(
//         entry.get(), desc.get(), &TestLamp::Lamp::getLevel, &TestLamp::Lamp::setLevel);
#pragma once

#include <stdint.h>

#include <algorithm>
#include <string>

#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptionstest/ObjectEntry.h"
#include "zsframework/EditorFunctions.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace TestLamp {

class Lamp : public ZUtils::Unknown {
public:
    Z_INTERFACE(Lamp, ZUtils::Unknown, "{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7705}");
    virtual float getLevel() = 0;
    virtual ZUtils::Result setLevel(float level) = 0;
    virtual uint32_t getCount() = 0;
    virtual ZUtils::Result setCount(uint32_t count) = 0;
    virtual bool isLit() = 0;
    virtual ZUtils::Result setLit(bool lit) = 0;
    virtual const char* getTitle() = 0;
    virtual ZUtils::Result setTitle(const char* title) = 0;
    virtual ZUtils::Result getTint(ZMath::Vec4f& tint) = 0;
    virtual ZUtils::Result setTint(const ZMath::Vec4f& tint) = 0;
    virtual uint32_t getMode() = 0;
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual ZUtils::Result getOffset(ZMath::Vec3<float>& offset) = 0;
    virtual ZUtils::Result setOffset(const ZMath::Vec3<float>& offset) = 0;
};

class LampImpl final : public ZUtils::Implement<Lamp> {
public:
    float getLevel() override { return level; }
    ZUtils::Result setLevel(float value) override { return write(level, value); }
    uint32_t getCount() override { return count; }
    ZUtils::Result setCount(uint32_t value) override { return write(count, value); }
    bool isLit() override { return lit; }
    ZUtils::Result setLit(bool value) override { return write(lit, value); }
    const char* getTitle() override { return title.c_str(); }
    ZUtils::Result setTitle(const char* value) override { return write(title, std::string(value)); }
    ZUtils::Result getTint(ZMath::Vec4f& out) override
    {
        out = tint;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setTint(const ZMath::Vec4f& value) override { return write(tint, value); }
    uint32_t getMode() override { return mode; }
    ZUtils::Result setMode(uint32_t value) override { return write(mode, value); }
    ZUtils::Result getOffset(ZMath::Vec3<float>& out) override
    {
        out = offset;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOffset(const ZMath::Vec3<float>& value) override { return write(offset, value); }

    float level = 2.0f;
    uint32_t count = 2;
    bool lit = false;
    std::string title = "Lamp";
    ZMath::Vec4f tint{0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t mode = 0;
    ZMath::Vec3<float> offset{1.0f, 2.0f, 3.0f};
    int writes = 0;

private:
    template <class T>
    ZUtils::Result write(T& field, const T& value)
    {
        ++writes;
        field = value;
        return ZUtils::kSuccess;
    }
};

using LampEntry = StudioHost::ObjectEntry<LampImpl>;

// A dial whose setting is kept within [0, 10]: what it is given beyond is clamped.
class Dial : public ZUtils::Unknown {
public:
    Z_INTERFACE(Dial, ZUtils::Unknown, "{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7704}");
    virtual float getSetting() = 0;
    virtual ZUtils::Result setSetting(float setting) = 0;
};

class DialImpl final : public ZUtils::Implement<Dial> {
public:
    float getSetting() override { return mSetting; }
    ZUtils::Result setSetting(float setting) override
    {
        mSetting = std::clamp(setting, 0.0f, 10.0f);
        return ZUtils::kSuccess;
    }

private:
    float mSetting = 2.0f;
};

using DialEntry = StudioHost::ObjectEntry<DialImpl>;

// A value of class V on the entry's object (a lamp or a dial), described by `desc` and
// read and written through the accessors.
template <class V, class... Accessors>
ZUtils::Ptr<ZStudio::Value> boundTo(ZStudio::Entry* entry, ZStudio::ControlDesc* desc, Accessors... accessors)
{
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) V(nullptr, entry, desc, accessors...));
    return value;
}

// The dial's setting as a value of its entry: a number from 0 to 10 in steps of 0.5,
// under the key and the title.
inline ZUtils::Ptr<ZStudio::Value> boundSetting(DialEntry* entry, const char* key, const char* title)
{
    ZUtils::Ptr<ZStudio::ValueRangeDesc> desc =
        ZStudio::createRangeValueDesc(key, title, nullptr, nullptr, 0, 0.0f, 10.0f, 0.5f);
    return boundTo<ZStudio::FnValueImpl<Dial, float>>(entry, desc.get(), &Dial::getSetting, &Dial::setSetting);
}

} // namespace TestLamp
