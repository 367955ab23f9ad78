// The values both persistence codecs store as one unsigned 32-bit word (a count, a
// colour) or as a run of floats (vectors, quaternions, boxes: FloatRuns.h), coded here
// once over the two coders a codec `Derived` gives:
//
//     ZUtils::Result codeWord(const char* kind, const char* name, uint32_t* word);
//     ZUtils::Result codeRun(const char* kind, const char* name, float* run, uint32_t count);
//
// `kind` is the value's type name: the XML codec's element; the binary codec drops it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "FloatRuns.h"
#include "IOLog.h"
#include "ObjectGraphCodec.h"
#include "zio/BinaryFormat.h"
#include "zmath/Color.h"

namespace ZIO {

template <class Derived>
class CompoundValueCodec : public ObjectGraphCodec {
public:
    // Writing a size of 2^32 or more fails.
    ZUtils::Result codeSizeT(const char* name, size_t* value) override
    {
        if (mWrite && *value > 0xFFFFFFFFu)
            return ZUtils::raiseError(BinaryFormat::kFormatError,
                                      "Format error: a size of 4 GB or more cannot be stored", ioCategory());
        uint32_t count = static_cast<uint32_t>(*value);
        ZUtils::Result result = derived().codeWord("size_t", name, &count);
        if (ZUtils::succeeded(result) && mRead)
            *value = count;
        return result;
    }
    ZUtils::Result codeColor4b(const char* name, ZMath::Color4b* value) override
    {
        uint32_t word = value->value();
        ZUtils::Result result = derived().codeWord("Color4b", name, &word);
        if (ZUtils::succeeded(result) && mRead)
            value->setValue(word);
        return result;
    }
    ZUtils::Result codeVec2f(const char* name, ZMath::Vec2<float>* value) override
    {
        return codeAsRun("Vec2f", name, value);
    }
    ZUtils::Result codeVec3f(const char* name, ZMath::Vec3<float>* value) override
    {
        return codeAsRun("Vec3f", name, value);
    }
    ZUtils::Result codeVec4f(const char* name, ZMath::Vec4f* value) override { return codeAsRun("Vec4f", name, value); }
    ZUtils::Result codeQuat4f(const char* name, ZMath::Quat4f* value) override
    {
        return codeAsRun("Quat4f", name, value);
    }
    ZUtils::Result codeBox3f(const char* name, ZMath::Box3f* value) override { return codeAsRun("Box3f", name, value); }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    template <class T>
    ZUtils::Result codeAsRun(const char* kind, const char* name, T* value)
    {
        return codeFloatRun(value, static_cast<bool>(mRead),
                            [&](float* run, uint32_t count) { return derived().codeRun(kind, name, run, count); });
    }
};

} // namespace ZIO
