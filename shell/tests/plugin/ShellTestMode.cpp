// The application mode "shelltest": declares the option --greeting and, when run,
// writes one line with the greeting and the number of inputs to the output.
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshell/OptionsOf.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/String.h"

namespace ShellTest {

class TestModeImpl final : public ZUtils::Implement<ZShell::ApplicationMode> {
public:
    const char* name() override { return "shelltest"; }
    const char* description() override { return "The shell's test mode"; }
    float priority() override { return 0.0f; }
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }

    ZUtils::Result attach(ZShell::Application* application) override
    {
        ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
        if (!options || !mGreeting)
            return ZUtils::kFailure;
        mGreeting->setDefault("hello");
        ZShell::declareOption(options.get(), mGreeting.get(), "g-greeting", "=text:What the mode says");
        return ZUtils::kSuccess;
    }

    ZUtils::Result run(ZShell::Application* application) override
    {
        ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
        ZUtils::Ptr<ZShell::StringListOption> inputs;
        options->getInputs(inputs.put());
        ZUtils::Ptr<ZUtils::Logger> output;
        application->getOutput(output.put());
        ZUtils::String line;
        line.printf("shelltest: %s, %u inputs\n", mGreeting->getValue(), inputs->getCount());
        if (output)
            output->write(line.utf8());
        return ZUtils::kSuccess;
    }

    ZUtils::Result quit() override { return ZUtils::kSuccess; }

private:
    ZShell::CStringOption mGreeting;
};

static const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TestModeImpl>> sTestMode(
    ZUtils::UUID::literal("{6F1C2A4E-3B5D-4E8F-9A01-2C3D4E5F6A7B}"), "ShellTest::CTestMode", "The shell's test mode",
    "zshelltest");

} // namespace ShellTest
