/*
 * Makes values, programs and listeners for the runtime tests and runs compiled sources. The free
 * functions wrap single runtime calls and mostly return owning pointers, so a test need not
 * release anything by hand. Two classes tie state to a scope: ListenerScope stays registered with
 * the interpreter while it lives, and StockProgram enters a binding of its own, compiles and
 * instantiates a source there, and leaves the binding when destroyed.
 */
#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"

namespace RuntimeTest {

int32_t typeCharOf(ZScripting::Value* value)
{
    ZUtils::Ptr<ZScripting::Class> type;
    value->getClass(type.put());
    return type->typeChar();
}

ZUtils::Ptr<ZScripting::Interpreter> interpreter()
{
    return ZScripting::CInterpreter();
}

ZUtils::Ptr<ZScripting::Binding> defaultBinding()
{
    ZUtils::Ptr<ZScripting::Binding> binding;
    interpreter()->getDefaultBinding(binding.put());
    return binding;
}

ZUtils::Ptr<ZScripting::Class> program(const char* name, const ZScripting::MemberDefinition* members,
                                       ZScripting::Class* const* parents)
{
    ZScripting::ClassDefinition definition;
    definition.name = name;
    definition.members = members;
    definition.parents = parents;
    return ZScripting::createClass(definition);
}

std::string typeText(ZScripting::Class* program, const char* member)
{
    const char* text = nullptr;
    if (ZUtils::failed(program->getMemberInfo(nullptr, member, nullptr, &text, nullptr, nullptr, nullptr)))
        return "<none>";
    return text;
}

void defineScriptMember(ZScripting::Class* program, const char* name, uint32_t flags)
{
    // The cast to a reference throws std::bad_cast when the program is not a ClassImpl, so a wrong
    // argument stops the test here.
    dynamic_cast<ZScripting::ClassImpl&>(*program).defineMember(name, nullptr, "int", flags, nullptr);
}

ZUtils::Ptr<ZScripting::Value> programValue(ZScripting::Class* program)
{
    auto value = ZScripting::newValue();
    ZScripting::Value::setTyped(value.get(), 'p', reinterpret_cast<ZScripting::DataWord>(program));
    return value;
}

ZUtils::Ptr<ZScripting::Value> intValue(int32_t n)
{
    auto value = ZScripting::newValue();
    value->setInt(n);
    return value;
}

ZUtils::Ptr<ZScripting::Value> stringValue(const char* text)
{
    auto value = ZScripting::newValue();
    value->setString(text);
    return value;
}

void answer(ZScripting::Frame* frame, const char* text)
{
    ZUtils::Ptr<ZScripting::Value> result;
    frame->result(result.put());
    result->setString(text);
}

ListenerScope::ListenerScope() : mListener(ZUtils::make<RecordingListener>())
{
    interpreter()->addListener(mListener.get());
}

ListenerScope::~ListenerScope()
{
    interpreter()->removeListener(mListener.get());
}

StockProgram::StockProgram(const char* source, const std::function<void(ZScripting::BindingImpl&)>& prepare)
{
    EXPECT_EQ(mBinding.create(ZScripting::kBindingClassId), ZUtils::kSuccess);
    // The binding is entered before prepare runs, and prepare runs before the compile, so the
    // source can use members that prepare defines.
    mBinding->enter();
    if (prepare)
        prepare(static_cast<ZScripting::BindingImpl&>(*mBinding));
    mProgram = ZUtils::make<ZScripting::ClassImpl>();
    mObject = ZScripting::newValue();
    // A failed compile is recorded, not raised, and the object is still initialized below; tests
    // look at compiled before they rely on the program.
    compiled = mProgram->compileText(source, ZScripting::kParseNoTokens, nullptr) == ZUtils::kSuccess;
    mProgram->initObject(nullptr, 0, nullptr, mObject.get());
}

StockProgram::~StockProgram()
{
    // Releases the object while its binding is still entered. The program and then the binding
    // follow as members, in reverse order of declaration.
    mObject.reset();
    mBinding->leave();
}

ZUtils::Result StockProgram::invoke(const char* method, int32_t argument, ZScripting::Value* result)
{
    auto value = intValue(argument);
    ZScripting::Value* argv[] = {value.get()};
    return mProgram->invoke(mObject.get(), method, 0, 1, argv, result);
}

void StockProgram::callF(int32_t argument, ZScripting::Value* result)
{
    // A failed expectation does not end the test, so the caller goes on with whatever invoke left
    // in result.
    EXPECT_EQ(invoke("f", argument, result), ZUtils::kSuccess);
}

} // namespace RuntimeTest
