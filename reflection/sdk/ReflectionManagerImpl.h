// "ZReflection::CReflectionManager": the process-wide list of connected reflections,
// asked in connection order.
#pragma once

#include <vector>

#include "zreflection/ReflectionManager.h"
#include "zutils/Implement.h"

namespace ZReflection {

class ReflectionManagerImpl final : public ZUtils::Implement<ReflectionManager> {
public:
    ZUtils::Result connect(Reflection* reflection) override;
    ZUtils::Result disconnect(Reflection* reflection) override;
    ZUtils::Result getReflections(ZUtils::UnknownCollector** out) override;
    ZUtils::Result findInterface(const char* fullName, Interface** out) override;
    ZUtils::Result findInterface(const ZUtils::UUID& iid, Interface** out) override;
    ZUtils::Result findNamespace(const char* fullName, Namespace** out) override;
    ZUtils::Result findMethod(const char* qualifiedName, Method** out) override;
    ZUtils::Result findConstant(const char* qualifiedName, Constant** out) override;

private:
    // The first result of the lookup that is not a failure, 0x80000000 when none.
    template <class Lookup>
    ZUtils::Result firstAnswer(Lookup lookup);

    std::vector<ZUtils::Ptr<Reflection>> mReflections;
};

} // namespace ZReflection
