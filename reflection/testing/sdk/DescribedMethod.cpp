/*
 * Builds a method on an interface description from TypeSpecs: the method is added first, then its
 * result type and each argument's type are fetched as views and filled in.
 */
#include "zreflectiontest/DescribedMethod.h"

#include <gtest/gtest.h>

#include "zutils/Ptr.h"

namespace ZReflectionTest {
namespace {

void describeType(ZReflection::Type* type, const TypeSpec& spec)
{
    type->setKind(spec.kind);
    type->setFlags(spec.flags);
    type->setPointerCount(spec.pointers);
    type->setArraySize(spec.arraySize);
    if (spec.interface)
        type->setInterface(spec.interface);
    if (spec.typeName)
        type->setTypeName(spec.typeName);
}

} // namespace

void describe(ZReflection::Interface* description, const char* name, const TypeSpec& result,
              const std::vector<TypeSpec>& arguments, uint32_t flags)
{
    ZUtils::Ptr<ZReflection::Method> method;
    // ASSERT_EQ leaves this function only; the calling test records the failure and runs on.
    ASSERT_EQ(description->addMethod(name, nullptr, flags, method.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZReflection::Type> type;
    method->getReturnType(type.put());
    describeType(type.get(), result);
    for (const TypeSpec& argument : arguments) {
        // Each argument gets the same name, so only its position tells it apart.
        ASSERT_EQ(method->addArgument("arg", type.put()), ZUtils::kSuccess);
        describeType(type.get(), argument);
    }
}

} // namespace ZReflectionTest
