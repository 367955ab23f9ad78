#include "utilsmodule/AttributeMembers.h"

#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zshell/Attribute.h"

namespace ZScripting {

namespace {

// The attribute a value of the attribute class holds, or null.
ZUtils::Ptr<ZShell::Attribute> attributeOf(Frame* frame)
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (auto* object = reinterpret_cast<ZUtils::Unknown*>(frame->objectData()))
        attribute.query(object);
    return attribute;
}

// The engine object a value gives through the program "ZUtils.Unknown", or null.
ZUtils::Ptr<ZUtils::Unknown> engineObjectOf(MathCall& call, Value* value)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (Class* unknown = call.findProgram("ZUtils.Unknown"))
        unknown->getInterface(value, ZUtils::Unknown::kIID, object.putVoid());
    return object;
}

void init(Frame* frame)
{
    MathCall call(frame);
    ZShell::CAttribute attribute;
    if (attribute)
        call.result()->set(call.program(), reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(attribute.get())));
}

// Gives the attribute the value of a value type held by `value`; false when it holds none
// of them.
template <class Record>
bool setRecord(MathCall& call, Value* value, const char* programName,
               ZUtils::Result (ZShell::Attribute::*setter)(const Record&), ZShell::Attribute* attribute)
{
    if (!call.findProgram(programName) || ZScripting::typeOf(value).get() != call.findProgram(programName))
        return false;
    if (const auto* record = MathCall::recordOf<Record>(value))
        (attribute->*setter)(*record);
    return true;
}

// create(symbol id, slot, value): the attribute's id, slot and value.
void create(Frame* frame)
{
    MathCall call(frame);
    ZUtils::Ptr<ZShell::Attribute> attribute = attributeOf(frame);
    if (call.count() == 0 || !attribute)
        return;
    if (!Frame::checkArgumentCount(frame, 3) || !Frame::checkArgumentType(frame, 0, "i") ||
        !Frame::checkArgumentType(frame, 1, "i"))
        return;
    const int32_t slot = call.argument(1)->toInt();
    attribute->setId(static_cast<uint32_t>(call.argument(0)->toInt()));
    attribute->setSlot(static_cast<uint32_t>(slot < 0 ? 0 : slot));
    Value* value = call.argument(2);
    ZShell::Attribute* a = attribute.get();
    using A = ZShell::Attribute;
    switch (typeCharOf(value)) {
    case '0':
    case 'i':
        attribute->setInt(value->toInt());
        return;
    case 'f':
        attribute->setFloat(value->toFloat());
        return;
    case 's':
        attribute->setString(value->toString());
        return;
    default:
        break;
    }
    if (setRecord<ZMath::Vec2<float>>(call, value, "ZMath.Vec2f", &A::setVec2f, a) ||
        setRecord<ZMath::Vec3<float>>(call, value, "ZMath.Vec3f", &A::setVec3f, a) ||
        setRecord<ZMath::Vec4f>(call, value, "ZMath.Vec4f", &A::setVec4f, a) ||
        setRecord<ZMath::Quat4f>(call, value, "ZMath.Quat4f", &A::setQuat4f, a) ||
        setRecord<ZMath::Color4b>(call, value, "ZMath.Color4b", &A::setColor4b, a) ||
        setRecord<ZMath::Matrix4f>(call, value, "ZMath.Matrix4f", &A::setMatrix4f, a) ||
        setRecord<ZMath::Box2f>(call, value, "ZMath.Box2f", &A::setBox2f, a) ||
        setRecord<ZMath::Box3f>(call, value, "ZMath.Box3f", &A::setBox3f, a) ||
        setRecord<ZUtils::UUID>(call, value, "ZUtils.UUID", &A::setUUID, a))
        return;
    if (ZUtils::Ptr<ZUtils::Unknown> object = engineObjectOf(call, value))
        attribute->setUnknown(object.get());
    else
        Frame::errorf(frame, "Cannot create a %s with a %s value", call.programName(),
                      ZScripting::typeOf(value)->getName());
}

// The attribute's engine object: read with no argument, assigned with one.
void asComUnknown(Frame* frame)
{
    MathCall call(frame);
    ZUtils::Ptr<ZShell::Attribute> attribute = attributeOf(frame);
    if (!attribute)
        return;
    if (call.count() > 0) {
        attribute->setUnknown(engineObjectOf(call, call.argument(0)).get());
        return;
    }
    ZUtils::Ptr<ZUtils::Unknown> object;
    attribute->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
    ZUtils::Ptr<Binding> binding;
    frame->binding(binding.put());
    if (binding)
        binding->wrapObjectAs(object.get(), nullptr, call.result());
}

} // namespace

const MemberDefinition kAttributeClassMembers[] = {
    {"__INIT", nullptr, "(:void)", init},
    {"create", nullptr, "(:void;int, int, mixed:void;int, int, mixed, int:void)", create},
    {"asComUnknown", nullptr, "ZUtils.Unknown", asComUnknown},
    {},
};

} // namespace ZScripting
