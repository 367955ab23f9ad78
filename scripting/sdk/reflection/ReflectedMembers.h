// The native functions behind the members of generated programs: calls of reflected
// methods, properties, constants, the fixed members of interface and component
// programs, member access by name through engine attributes, and the members of
// reflected namespaces.
#pragma once

#include <string>

#include "zscripting/NativeModules.h"

namespace ZShell {
class Attribute;
class AttributeProvider;
} // namespace ZShell

namespace ZScripting {

namespace InterfaceProgram {
void method(Frame* frame);
void property(Frame* frame);
void symbolProperty(Frame* frame);
void enumerationProperty(Frame* frame);
void constant(Frame* frame);
void init(Frame* frame);
void cast(Frame* frame);
void iid(Frame* frame);
void isNull(Frame* frame);
void equals(Frame* frame);
void create(Frame* frame);
void describe(Frame* frame);
void index(Frame* frame);
void indices(Frame* frame);
} // namespace InterfaceProgram

namespace NamespaceModule {
void intConstant(Frame* frame);
void symbolConstant(Frame* frame);
void interfaceProgram(Frame* frame);
} // namespace NamespaceModule

namespace ComponentProgram {
void init(Frame* frame);
void clsid(Frame* frame);
} // namespace ComponentProgram

// The program that owns the running member, and the call's result value.
ZUtils::Ptr<Class> programOf(Frame* frame);
ZUtils::Ptr<Value> resultOf(Frame* frame);

// Calls the reflected method `name` (the frame's chosen alternative) on the frame's
// engine object; unless quiet, a missing method is a script error.
void callMethod(Frame* frame, Value* result, const char* name, uint32_t argc, Value** argv, bool quiet);
// Makes `value` a value of `program` holding the engine object (the current binding's
// wrapObjectAs).
void wrapAs(ZUtils::Unknown* object, Class* program, Value* value);
// The script name of an attribute ("ZScene::AttrColor" gives "color").
std::string attributeName(ZShell::Attribute* attribute);
// The provider's attribute of a script name, or null.
ZUtils::Ptr<ZShell::Attribute> attributeNamed(ZShell::AttributeProvider* provider, const char* name);

} // namespace ZScripting
