// The classes of the reflection tools, installed when the library is loaded and
// removed when it is unloaded (library "zreflectiontools").
#include "ReflectionCommand.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZReflectionTools {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ReflectionCommand>> sReflectionCommand(
    kReflectionCommandClass, "ReflectionCommand", "The Reflection command", "zreflectiontools");

} // namespace

} // namespace ZReflectionTools
