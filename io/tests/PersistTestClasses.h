// Persistent classes for the codec and persister tests. They follow the persist
// conventions every stored class of the system follows: a version check before
// anything is coded, base-class data in a group named after the base class with its
// own "version", shared objects through codeObject. The test program installs their
// factories (binary_codec_test.cpp), so the codecs create them by class id.
#pragma once

#include <string.h>

#include <string>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace PersistTest {

// Two integers. Version 2 is the only one this build reads; the version written can
// be changed to make streams of an unknown version.
class Point : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B0C1E3A-7F41-4C8E-9D2B-1A6F3E8C4D01}");
    static constexpr uint32_t kVersion = 2;
    static inline uint32_t writtenVersion = kVersion;
    // How many persist calls coded fields (not counting refused versions).
    static inline int persisted = 0;

    int32_t x = 0;
    int32_t y = 0;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, writtenVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion && codec->isReading())
            return ZUtils::kFailure;
        ++persisted;
        ZUtils::Result result = codec->codeInt32("x", &x);
        if (ZUtils::succeeded(result))
            result = codec->codeInt32("y", &y);
        return result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

// The base class: its data sit in the group "Shape" with the base's own version.
class Shape : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr uint32_t kShapeVersion = 1;
    static constexpr uint32_t kMaxLabel = 1024;

    uint32_t colour = 0;
    std::string label;

    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    ZUtils::Result persistShape(ZIO::Codec* codec)
    {
        uint32_t version = kShapeVersion;
        ZUtils::Result result = codec->beginGroup("Shape");
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("version", &version);
        if (ZUtils::succeeded(result) && version != kShapeVersion)
            result = ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("colour", &colour);
        uint32_t length = static_cast<uint32_t>(label.size());
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("length", &length);
        // A count read from a stream is bounded before it sizes anything.
        if (ZUtils::succeeded(result) && length > kMaxLabel)
            result = ZUtils::kFailure;
        if (ZUtils::succeeded(result)) {
            std::string text = label;
            text.resize(length);
            result = codec->codeString("label", length + 1, text.data());
            label = text.c_str();
        }
        if (ZUtils::succeeded(result))
            result = codec->endGroup("Shape");
        return result;
    }
};

// A shape with a radius, a centre, a fill point that may be shared with other
// circles, and a link to the next circle (or null).
class Circle : public Shape {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B0C1E3A-7F41-4C8E-9D2B-1A6F3E8C4D02}");
    static constexpr uint32_t kVersion = 3;

    float radius = 0;
    ZMath::Vec3<float> centre{0, 0, 0};
    ZUtils::Ptr<Point> fill;
    ZUtils::Ptr<Circle> next;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZUtils::kFailure;
        ZUtils::Result result = persistShape(codec);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("radius", &radius);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("centre", &centre);
        if (ZUtils::succeeded(result))
            result = codeLink(codec, "fill", fill);
        if (ZUtils::succeeded(result))
            result = codeLink(codec, "next", next);
        return result;
    }

    // codeObject through the Persistent interface into a typed pointer.
    template <class T>
    static ZUtils::Result codeLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& link)
    {
        ZIO::Persistent* object = link.get();
        ZUtils::Result result =
            codec->codeObject(name, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        if (ZUtils::succeeded(result) && codec->isReading() && object != link.get()) {
            // A read object (or a back-reference) comes with a reference for us.
            link.attach(static_cast<T*>(object));
        }
        return result;
    }
};

// A class whose factory is not installed: reading one passes over it.
class Unmade : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B0C1E3A-7F41-4C8E-9D2B-1A6F3E8C4D03}");

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        uint32_t value = 77;
        return codec->codeUInt32("value", &value);
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

// An object that is not persistent at all.
class Plain : public ZUtils::Implement<ZUtils::Unknown> {};

} // namespace PersistTest
