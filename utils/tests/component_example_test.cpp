// How a library declares an interface, implements a class, installs its factory,
// and how any library then creates the class by class id or by interface id.
#include <gtest/gtest.h>

#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace Example {

// --- In the library's public header -----------------------------------------------

// An interface: pure virtual operations after those of its base, never reordered.
class Greeter : public ZUtils::Unknown {
public:
    Z_INTERFACE(Greeter, ZUtils::Unknown, "{308EDDD5-A119-4EF1-ACED-338D111C374E}");

    virtual const char* greeting() = 0;                   // slot 3
    virtual ZUtils::Result setName(const char* name) = 0; // slot 4
};

// A handle that creates the class when constructed; it also names the class id.
class CGreeter : public ZUtils::Ptr<Greeter> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{AA9BA7B0-FAD5-4CA6-9755-9C61F82BA3AD}");
    CGreeter() : Ptr(kCLSID) {}
};

// --- In the library's sources ----------------------------------------------------

// The implementation: Implement gives the reference count, queryInterface and the
// allocation from the process allocator.
class GreeterImpl final : public ZUtils::Implement<Greeter> {
public:
    const char* greeting() override { return mName; }
    ZUtils::Result setName(const char* name) override
    {
        if (!name)
            return ZUtils::raiseError(ZUtils::kInvalidData, "A greeter needs a name");
        mName = name;
        return ZUtils::kSuccess;
    }

private:
    const char* mName = "hello";
};

// One static registration per class: installed when the library loads, removed when
// it unloads. (Optional: library name and priority.)
static const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<GreeterImpl>> sGreeter(CGreeter::kCLSID,
                                                                                                   "Example::CGreeter",
                                                                                                   "Says hello");

// --- In any library ----------------------------------------------------------------

TEST(ComponentExample, CreateByClassId)
{
    CGreeter greeter; // or: ZUtils::Ptr<Greeter> greeter(CGreeter::kCLSID);
    ASSERT_TRUE(greeter);
    EXPECT_STREQ(greeter->greeting(), "hello");
    EXPECT_EQ(greeter->setName("world"), ZUtils::kSuccess);
    EXPECT_STREQ(greeter->greeting(), "world");
}

TEST(ComponentExample, CreateByInterfaceId)
{
    // The preferred class (smallest priority) that implements the interface.
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<Greeter> greeter;
    ASSERT_EQ(manager->createInstanceOfInterface(nullptr, Greeter::kIID, greeter.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(greeter->greeting(), "hello");
}

} // namespace Example
