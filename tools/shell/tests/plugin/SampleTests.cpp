// Regression tests for the harness's own tests, one class each, described by a row
// of the table below:
//   alpha   passes and writes a line through the harness   (group "basic")
//   beta    fails                                          (group "basic")
//   delta   depends on the group "basic"
//   gamma   raises an error but returns success
//   loopa   depends on loopb, which depends on loopa
//   alpha   a second class of that name, which fails when run (after the first in
//           the factory manager's order, so the harness drops it)
#include "zshelltools/RegressionTest.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace RegressionSample {

namespace {

enum class Outcome { Pass, Fail, Raise };

struct Sample {
    const char* name;
    const char* description;
    const char* group;      // or null
    const char* dependency; // or null
    Outcome outcome;
};

constexpr Sample kSamples[] = {
    {"alpha", "A passing test", "basic", nullptr, Outcome::Pass},
    {"beta", "A failing test", "basic", nullptr, Outcome::Fail},
    {"delta", "Needs the basic group", nullptr, "basic", Outcome::Pass},
    {"gamma", "Raises an error", nullptr, nullptr, Outcome::Raise},
    {"loopa", "First of a cycle", nullptr, "loopb", Outcome::Pass},
    {"loopb", "Second of a cycle", nullptr, "loopa", Outcome::Pass},
    {"alpha", "A second alpha", nullptr, nullptr, Outcome::Fail},
};

ZUtils::Result listOf(const char* name, ZUtils::EnumString** out)
{
    ZUtils::CStringCollector list;
    if (!list)
        return ZUtils::kFailure;
    if (name)
        list->add(1, &name);
    *out = list.detach();
    return ZUtils::kSuccess;
}

template <int kIndex>
class SampleTest final : public ZUtils::Implement<ZShell::RegressionTest> {
public:
    ZUtils::Result run(ZShell::RegressionHarness* harness) override
    {
        switch (kSamples[kIndex].outcome) {
        case Outcome::Pass: {
            ZUtils::Ptr<ZUtils::Logger> output;
            if (ZUtils::succeeded(harness->getOutput(output.put())) && output)
                output->write("sample output\n");
            return ZUtils::kSuccess;
        }
        case Outcome::Fail:
            return ZUtils::kFailure;
        case Outcome::Raise:
            ZUtils::raiseError(ZUtils::kInvalidData, "sample raise");
            return ZUtils::kSuccess;
        }
        return ZUtils::kFailure;
    }
    const char* name() override { return kSamples[kIndex].name; }
    const char* description() override { return kSamples[kIndex].description; }
    ZUtils::Result getGroups(ZUtils::EnumString** out) override { return listOf(kSamples[kIndex].group, out); }
    ZUtils::Result getDependencies(ZUtils::EnumString** out) override
    {
        return listOf(kSamples[kIndex].dependency, out);
    }
};

template <int kIndex>
using Registration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SampleTest<kIndex>>>;

constexpr const char* kLibrary = "zregressionsample";

const Registration<0> sAlpha(ZUtils::UUID::literal("{3C1E0A10-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::Alpha",
                             "Sample test", kLibrary);
const Registration<1> sBeta(ZUtils::UUID::literal("{3C1E0A11-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::Beta",
                            "Sample test", kLibrary);
const Registration<2> sDelta(ZUtils::UUID::literal("{3C1E0A12-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::Delta",
                             "Sample test", kLibrary);
const Registration<3> sGamma(ZUtils::UUID::literal("{3C1E0A13-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::Gamma",
                             "Sample test", kLibrary);
const Registration<4> sLoopA(ZUtils::UUID::literal("{3C1E0A14-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::LoopA",
                             "Sample test", kLibrary);
const Registration<5> sLoopB(ZUtils::UUID::literal("{3C1E0A15-7D2B-4F5E-9A61-0B1C2D3E4F50}"), "RegressionSample::LoopB",
                             "Sample test", kLibrary);
// Later in the factory manager's order than the first alpha.
const Registration<6> sSecondAlpha(ZUtils::UUID::literal("{3C1E0A16-7D2B-4F5E-9A61-0B1C2D3E4F50}"),
                                   "RegressionSample::SecondAlpha", "Sample test", kLibrary, 10);

} // namespace

} // namespace RegressionSample
