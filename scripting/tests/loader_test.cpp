#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RuntimeTestSupport.h"
#include "runtime/BindingImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

using namespace RuntimeTest;

namespace {

// A loader that keeps the bindings it was installed into. The process's default
// binding, once an earlier test has initialised it, takes an arriving loader as well:
// the installs are counted a binding at a time.
std::vector<ZScripting::Binding*> sInstalledInto;
int sLive = 0;

size_t installsInto(const ZUtils::Ptr<ZScripting::Binding>& binding)
{
    return size_t(std::count(sInstalledInto.begin(), sInstalledInto.end(), binding.get()));
}

class CountingLoader final : public ZUtils::Implement<ZScripting::Loader> {
public:
    CountingLoader() { ++sLive; }
    ~CountingLoader() override { --sLive; }
    ZUtils::Result install(bool, ZScripting::Binding* binding) override
    {
        sInstalledInto.push_back(binding);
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
    sInstalledInto.clear();
    auto early = freshBinding();
    early->initialize();
    {
        LoaderRegistration registration(kLoaderClassId, "ScriptTest::CCountingLoader", "Counting loader");
        ASSERT_TRUE(registration.installed());
        EXPECT_EQ(installsInto(early), 1u) << "an initialised binding installs a loader that arrives";
        auto late = freshBinding();
        EXPECT_EQ(installsInto(late), 0u) << "nothing before initialisation";
        late->initialize();
        EXPECT_EQ(installsInto(late), 1u);
        EXPECT_EQ(late->initialize(), ZUtils::kSuccess);
        EXPECT_EQ(installsInto(late), 1u) << "a second initialisation does nothing";
        EXPECT_EQ(installsInto(early), 1u);
    }
    EXPECT_EQ(sLive, 0) << "loaders of a removed factory are dropped, the others with their binding";
}

} // namespace
