// The value of one event argument. An event's arguments are numbers or a pair of
// numbers (Event::add...Argument), so the base answers every other kind as a value
// that holds none; an argument class gives the type, the numbers and the pair.
//
//     class Argument final : public ZShellExt::EventArgumentBase {
//         uint32_t getType() override { return ZShell::kAttributeFloat; }
//         float getFloat() override { return mValue; }
//         ...
//     };
#pragma once

#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace ZShellExt {

class EventArgumentBase : public ZUtils::Implement<ZShell::ValueGenerator> {
public:
    ZUtils::Result getVec3f(ZMath::Vec3<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result getVec4f(ZMath::Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getQuat4f(ZMath::Quat4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getColor4b(ZMath::Color4b&) override { return ZUtils::kFailure; }
    const ZMath::Matrix4f* getMatrix4f() override { return nullptr; }
    ZUtils::Result getBox3f(ZMath::Box3f&) override { return ZUtils::kFailure; }
    ZUtils::Result getBox2f(ZMath::Box2f&) override { return ZUtils::kFailure; }
    const char* getString() override { return ""; }
    ZUtils::Result getUUID(ZUtils::UUID&) override { return ZUtils::kFailure; }
    // No argument holds an object.
    ZUtils::Result getUnknown(const ZUtils::UUID&, void** out) override
    {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
};

} // namespace ZShellExt
