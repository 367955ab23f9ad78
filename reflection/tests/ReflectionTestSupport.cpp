/*
 * Makes descriptions for the tests and reads parts of them back. Objects are created through their
 * class wrappers and then named through the implementation classes, since define is called on
 * those.
 */
#include "ReflectionTestSupport.h"

#include <gtest/gtest.h>

#include "InterfaceImpl.h"
#include "NamespaceImpl.h"
#include "zutils/EnumWalk.h"

namespace ReflectionTest {

ZUtils::Ptr<ZReflection::Interface> makeInterface(const char* fullName, const ZUtils::UUID* iid,
                                                  uint32_t virtualTableOffset)
{
    ZReflection::CInterface description;
    // The cast relies on the wrapper creating an InterfaceImpl; if creation fails, the null
    // pointer is returned for the test to check.
    if (description)
        static_cast<ZReflection::InterfaceImpl*>(description.get())
            ->define(fullName, "described", iid, virtualTableOffset);
    return description;
}

ZUtils::Ptr<ZReflection::Namespace> makeNamespace(const char* fullName)
{
    ZReflection::CNamespace description;
    if (description)
        static_cast<ZReflection::NamespaceImpl*>(description.get())->define(fullName, nullptr);
    return description;
}

ZUtils::Ptr<ZReflection::Type> argumentOf(ZReflection::Method* method, uint32_t index)
{
    ZUtils::Ptr<ZReflection::Type> type;
    // A failed lookup is recorded without stopping the test, and the pointer is returned as it
    // stands.
    EXPECT_EQ(method->getArgument(index, nullptr, type.put()), ZUtils::kSuccess);
    return type;
}

std::vector<std::string> methodNames(ZUtils::UnknownCollector* collection)
{
    std::vector<std::string> names;
    ZUtils::forEachOffering<ZReflection::Method>(
        collection, [&](ZReflection::Method* method) { names.push_back(method->getName()); });
    return names;
}

} // namespace ReflectionTest
