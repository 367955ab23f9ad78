// What is where: the members of component programs (making an engine object of the
// class: new, by stored name, or named in a database; the class id) and the members
// of reflected namespaces (integer and symbol constants, interface programs).
#include <string.h>

#include "reflection/Marshaller.h"
#include "reflection/ReflectedMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/FactoryManager.h"

namespace ZScripting {

namespace {

// The constant of the frame's member in the namespace registered under the module's name.
ZUtils::Ptr<ZReflection::Constant> namespaceConstant(Frame* frame)
{
    ZUtils::Ptr<ZReflection::Constant> constant;
    ZUtils::Ptr<Class> module = programOf(frame);
    const char* name = strcmp(frame->name(), "_create") == 0 ? "create" : frame->name();
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    theBinding()->reflection().findNamespaceConstant(module->getName(), name, constant.put());
    if (!constant)
        Frame::errorf(frame, "cannot find method %s.%s", module->getName(), frame->name());
    return constant;
}

// An engine object of the class made in the database that `near` is (or is stored in).
ZUtils::Ptr<ZUtils::Unknown> createInDatabase(ZUtils::Unknown* near, const char* name, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(database.query(near))) {
        database->createObject(0, name, classId, ZUtils::Unknown::kIID, object.putVoid());
        return object;
    }
    ZStore::CDatabaseManager manager;
    if (manager)
        manager->createObject(near, name, classId, ZUtils::Unknown::kIID, object.putVoid());
    return object;
}

} // namespace

namespace ComponentProgram {

void init(Frame* frame)
{
    ZUtils::Ptr<Class> program = programOf(frame);
    ZUtils::Ptr<Value> result = resultOf(frame);
    ReflectedHook* hook = theBinding()->reflection().findHook(program.get());
    if (!hook) {
        result->setNull();
        return;
    }
    const uint32_t count = frame->argumentCount();
    Value** arguments = frame->arguments();
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (count == 0) {
        ZUtils::CFactoryManager manager;
        if (manager)
            manager->createInstance(hook->classId, nullptr, ZUtils::Unknown::kIID, object.putVoid());
    } else if (count == 1) {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        object = ZStore::findNamedObject<ZUtils::Unknown>(arguments[0]->toString());
    } else {
        // Argument 0 is read as an engine object only when its program says it holds one.
        Marshaller marshaller(frame, true);
        ZUtils::Ptr<Class> unknown = marshaller.findProgram("ZUtils.Unknown");
        ZUtils::Ptr<Class> type;
        arguments[0]->getClass(type.put());
        const char* name = arguments[1]->toString();
        if (unknown && Class::inherits(type.get(), unknown.get()) && arguments[0]->getData() && name)
            object = createInDatabase(reinterpret_cast<ZUtils::Unknown*>(arguments[0]->getData()), name, hook->classId);
    }
    if (object)
        wrapAs(object.get(), program.get(), result.get());
    else
        result->setNull();
}

void clsid(Frame* frame)
{
    ReflectedHook* hook = theBinding()->reflection().findHook(programOf(frame).get());
    ZUtils::UUID id = hook ? hook->classId : ZUtils::UUID();
    Value::setNamed(resultOf(frame).get(), "ZUtils.UUID", reinterpret_cast<DataWord>(&id));
}

} // namespace ComponentProgram

namespace NamespaceModule {

void intConstant(Frame* frame)
{
    if (ZUtils::Ptr<ZReflection::Constant> constant = namespaceConstant(frame))
        resultOf(frame)->setInt(constant->getValue());
}

void symbolConstant(Frame* frame)
{
    if (ZUtils::Ptr<ZReflection::Constant> constant = namespaceConstant(frame)) {
        const int32_t id = constant->getValue();
        Value::setTyped(resultOf(frame).get(), 'S', reinterpret_cast<DataWord>(&id));
    }
}

void interfaceProgram(Frame* frame)
{
    ZUtils::Ptr<Class> module = programOf(frame);
    const std::string moduleName = module->getName();
    const std::string fullName = moduleName == "predef" ? frame->name() : moduleName + "." + frame->name();
    ZUtils::Ptr<Value> result = resultOf(frame);
    if (Class* program = theBinding()->reflection().findProgram(fullName.c_str()))
        Value::setTyped(result.get(), 'p', reinterpret_cast<DataWord>(program));
    else
        result->setNull();
}

} // namespace NamespaceModule

} // namespace ZScripting
