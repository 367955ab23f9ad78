#include "mathmodule/RayMembers.h"

#include "mathmodule/MathCall.h"
#include "zmath/Ray.h"

namespace ZScripting {

namespace {

using ZMath::Rayf;

void init(Frame* frame)
{
    // A ray made without points starts and ends at the origin.
    MathCall(frame).answer(Rayf(ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f)));
}

// A ray between two points given as Vec3f (w = 1) or as Vec4f; other arguments change nothing.
void create(Frame* frame)
{
    MathCall call(frame);
    Rayf* ray = call.record<Rayf>();
    if (call.count() != 2 || !ray)
        return;
    if (call.isNamed(0, "ZMath.Vec3f") && call.isNamed(1, "ZMath.Vec3f")) {
        const auto* start = MathCall::recordOf<ZMath::Vec3<float>>(call.argument(0));
        const auto* end = MathCall::recordOf<ZMath::Vec3<float>>(call.argument(1));
        if (start && end)
            *ray = Rayf(*start, *end);
    } else if (call.isNamed(0, "ZMath.Vec4f") && call.isNamed(1, "ZMath.Vec4f")) {
        const auto* start = MathCall::recordOf<ZMath::Vec4f>(call.argument(0));
        const auto* end = MathCall::recordOf<ZMath::Vec4f>(call.argument(1));
        if (start && end)
            *ray = Rayf(*start, *end);
    }
}

} // namespace

const MemberDefinition kRayMembers[] = {
    Z_RECORD_MEMBERS(Rayf, init),
    {"create", nullptr, "(:void;Vec3f,Vec3f:void;Vec4f,Vec4f:void)", create},
    {},
};

} // namespace ZScripting
