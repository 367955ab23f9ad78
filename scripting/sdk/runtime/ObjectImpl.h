// An instance of a program compiled from script: the object's variables and, for each
// parent program, the part of the object that belongs to that parent (itself an object
// of the parent program). Held by a value of type 'o' whose type object is the program.
#pragma once

#include <vector>

#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kObjectClassId = ZUtils::UUID::literal("{C88075B0-6DC6-11DC-AB64-0010C64F1AAE}");

class ObjectImpl final : public ZUtils::Implement<Object> {
public:
    // `outer` is the object this one is a parent part of (null for a whole object).
    ObjectImpl(ObjectImpl* outer, Class* program, size_t variables, size_t parents);

    ZUtils::Result getClass(Class** out) override;
    ZUtils::Result getMember(const char* name, Value** out) override;
    ZUtils::Result callMethod(const char* name, uint32_t argc, Value** argv, Value* result) override;

    ObjectImpl* outer() const { return mOuter; }
    Class* program() const { return mProgram.get(); }
    // Variable slot `index`, or null beyond the program's variables.
    Value* variable(size_t index) const { return index < mVariables.size() ? mVariables[index].get() : nullptr; }
    // The part of parent `index`, or null.
    Value* parentPart(size_t index) const { return index < mParents.size() ? mParents[index].get() : nullptr; }
    // A new value of the program holding this object.
    ZUtils::Ptr<Value> asValue();

    // The object of an 'o' value, or null.
    static ObjectImpl* of(Value* value);

private:
    ObjectImpl* mOuter; // not counted: the outer object holds this part
    ZUtils::Ptr<Class> mProgram;
    std::vector<ZUtils::Ptr<Value>> mParents;
    std::vector<ZUtils::Ptr<Value>> mVariables;
};

} // namespace ZScripting
