#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/BindingImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

using namespace RuntimeTest;

namespace {

// A loader that counts the bindings it was installed into.
int sInstalls = 0;
int sLive = 0;

class CountingLoader final : public ZUtils::Implement<ZScripting::Loader> {
public:
    CountingLoader() { ++sLive; }
    ~CountingLoader() override { --sLive; }
    ZUtils::Result install(bool, ZScripting::Binding*) override
    {
        ++sInstalls;
        return ZUtils::kSuccess;
    }
    ZUtils::Result extendInterface(ZScripting::Class*, const ZUtils::UUID&) override { return ZUtils::kSuccess; }
};

constexpr ZUtils::UUID kLoaderClassId = ZUtils::UUID::literal("{0B4D4D3E-6E5C-4E43-9A0B-5F1C2B0E7A11}");
using LoaderRegistration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CountingLoader>>;

ZUtils::Ptr<ZScripting::Binding> freshBinding()
{
    ZUtils::Ptr<ZScripting::Binding> binding;
    binding.create(ZScripting::kBindingClassId);
    return binding;
}

TEST(Loaders, InstalledAtInitialisationAndWhenTheirFactoryArrives)
{
    sInstalls = 0;
    auto early = freshBinding();
    early->initialize();
    {
        LoaderRegistration registration(kLoaderClassId, "ScriptTest::CCountingLoader", "Counting loader");
        ASSERT_TRUE(registration.installed());
        EXPECT_EQ(sInstalls, 1) << "an initialised binding installs a loader that arrives";
        auto late = freshBinding();
        EXPECT_EQ(sInstalls, 1) << "nothing before initialisation";
        late->initialize();
        EXPECT_EQ(sInstalls, 2);
        EXPECT_EQ(late->initialize(), ZUtils::kSuccess);
        EXPECT_EQ(sInstalls, 2) << "a second initialisation does nothing";
    }
    EXPECT_EQ(sLive, 0) << "loaders of a removed factory are dropped, the others with their binding";
}

} // namespace
