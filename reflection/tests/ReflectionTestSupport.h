// Shared helpers of the reflection tests: the reflection's interfaces by their plain
// names, descriptions made by class id and named as the reflection names them.
#pragma once

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zreflection/Reflection.h"
#include "zutils/Ptr.h"

namespace ReflectionTest {

using ZReflection::Constant;
using ZReflection::Interface;
using ZReflection::Method;
using ZReflection::Namespace;
using ZReflection::Type;

// A new interface description with the full name, interface id (null: none) and
// table offset.
ZUtils::Ptr<ZReflection::Interface> makeInterface(const char* fullName, const ZUtils::UUID* iid = nullptr,
                                                  uint32_t virtualTableOffset = 3);
ZUtils::Ptr<ZReflection::Namespace> makeNamespace(const char* fullName);

// The names of the methods in a collection, in order.
std::vector<std::string> methodNames(ZUtils::UnknownCollector* collection);
// The type of the method's argument at the index (a failure to get it fails the test).
ZUtils::Ptr<ZReflection::Type> argumentOf(ZReflection::Method* method, uint32_t index);

using ZIOTest::roundTrip;
using ZIOTest::roundTripAs;

} // namespace ReflectionTest
