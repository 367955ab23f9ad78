#include "ReflectionManagerImpl.h"

#include "zutils/CollectObjects.h"

namespace ZReflection {

ZUtils::Result ReflectionManagerImpl::connect(Reflection* reflection)
{
    if (!reflection)
        return ZUtils::kInvalidData;
    mReflections.emplace_back(reflection);
    return ZUtils::kSuccess;
}

ZUtils::Result ReflectionManagerImpl::disconnect(Reflection* reflection)
{
    for (auto it = mReflections.begin(); it != mReflections.end(); ++it) {
        if (it->get() == reflection) {
            mReflections.erase(it);
            break;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ReflectionManagerImpl::getReflections(ZUtils::UnknownCollector** out)
{
    auto objectOf = [](const ZUtils::Ptr<Reflection>& reflection) -> ZUtils::Unknown* { return reflection.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(mReflections, objectOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

template <class Lookup>
ZUtils::Result ReflectionManagerImpl::firstAnswer(Lookup lookup)
{
    // A copy: a lookup may load objects and so let other tasks change the list.
    const std::vector<ZUtils::Ptr<Reflection>> reflections = mReflections;
    for (const ZUtils::Ptr<Reflection>& reflection : reflections) {
        const ZUtils::Result result = lookup(reflection.get());
        if (ZUtils::succeeded(result))
            return result;
    }
    return ZUtils::kFailure;
}

ZUtils::Result ReflectionManagerImpl::findInterface(const char* fullName, Interface** out)
{
    *out = nullptr;
    return firstAnswer([&](Reflection* reflection) { return reflection->findInterface(fullName, out); });
}

ZUtils::Result ReflectionManagerImpl::findInterface(const ZUtils::UUID& iid, Interface** out)
{
    *out = nullptr;
    return firstAnswer([&](Reflection* reflection) { return reflection->findInterface(iid, out); });
}

ZUtils::Result ReflectionManagerImpl::findNamespace(const char* fullName, Namespace** out)
{
    *out = nullptr;
    return firstAnswer([&](Reflection* reflection) { return reflection->findNamespace(fullName, out); });
}

ZUtils::Result ReflectionManagerImpl::findMethod(const char* qualifiedName, Method** out)
{
    *out = nullptr;
    return firstAnswer([&](Reflection* reflection) { return reflection->findMethod(qualifiedName, out); });
}

ZUtils::Result ReflectionManagerImpl::findConstant(const char* qualifiedName, Constant** out)
{
    *out = nullptr;
    return firstAnswer([&](Reflection* reflection) { return reflection->findConstant(qualifiedName, out); });
}

} // namespace ZReflection
