#include "ApplicationTestClasses.h"

#include <string>
#include <vector>

#include "zio/Media.h"
#include "zio/MediaLists.h"
#include "zio/URI.h"
#include "zshell/InputFileHandler.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshell/OptionsOf.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/String.h"

namespace ShellTest {

namespace {

// The names of the inputs handled so far in this process.
std::vector<std::string>& handledInputs()
{
    static std::vector<std::string> names;
    return names;
}

void say(ZShell::Application* application, const std::string& text)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    application->getOutput(output.put());
    if (output)
        output->write((text + "\n").c_str());
}

class TestMode : public ZUtils::Implement<ZShell::ApplicationMode> {
public:
    TestMode(const char* name, const char* description, float priority)
        : mName(name), mDescription(description), mPriority(priority)
    {}
    const char* name() override { return mName; }
    const char* description() override { return mDescription; }
    float priority() override { return mPriority; }
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(ZShell::Application*) override { return ZUtils::kSuccess; }
    ZUtils::Result run(ZShell::Application* application) override
    {
        say(application, std::string(mName) + " ran");
        return ZUtils::kSuccess;
    }
    ZUtils::Result quit() override { return ZUtils::kSuccess; }

private:
    const char* mName;
    const char* mDescription;
    float mPriority;
};

class AlphaMode final : public TestMode {
public:
    AlphaMode() : TestMode("alpha", "Alpha test mode", 1.0f) {}

    ZUtils::Result attach(ZShell::Application* application) override
    {
        ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
        mOption->setDefault("none");
        ZShell::declareOption(options.get(), mOption.get(), "-alphaopt", "=value:An option of the alpha mode");
        return ZUtils::kSuccess;
    }

    ZUtils::Result run(ZShell::Application* application) override
    {
        say(application, std::string("alpha ran with ") + mOption->getValue());
        return ZUtils::kSuccess;
    }

private:
    ZShell::CStringOption mOption;
};

class BetaMode final : public TestMode {
public:
    BetaMode() : TestMode("beta", "Beta test mode", 2.0f) {}
};

class TakerMode final : public TestMode {
public:
    TakerMode() : TestMode("taker", "Takes over notes", 0.5f) {}

    ZUtils::Result handleInput(ZShell::Application*) override
    {
        for (const std::string& name : handledInputs())
            if (name.find("notes") != std::string::npos)
                return ZUtils::kSuccess;
        return ZUtils::kFailure;
    }
};

class Provider final : public ZUtils::Implement<ZShell::ApplicationOptions> {
public:
    Provider()
    {
        ZShell::declareOption(mOptions.get(), mProvided.get(), "-provided", "=text:An option of the test provider");
    }

    ZUtils::Result apply(ZShell::Application*) override
    {
        mApplied = true;
        fprintf(stdout, "provider applied\n");
        return ZUtils::String(mProvided->getValue()) == "refuse" ? ZUtils::kFailure : ZUtils::kSuccess;
    }

    ZUtils::Result finish() override
    {
        if (mApplied)
            fprintf(stdout, "provider finished\n");
        return ZUtils::kSuccess;
    }

    ZUtils::Result getOptions(ZShell::Options** out) override
    {
        *out = mOptions.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }

private:
    ZShell::COptions mOptions;
    ZShell::CStringOption mProvided;
    bool mApplied = false;
};

class TextRegistrar final : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override
    {
        if (handlerInterface != ZShell::ApplicationArgument::kIID)
            return ZUtils::kFailure;
        return ZIO::listMediaHandler(kTextHandlerClass, "text/plain", classIds, mimeTypes);
    }
};

class TextHandler final : public ZShell::InputFileHandler {
public:
    ZUtils::Result apply(ZShell::Application* application) override
    {
        std::string name = ZIO::URI(mMedia->uri()).getFileName();
        handledInputs().push_back(name);
        say(application, "handled " + name);
        return ZUtils::kSuccess;
    }
    bool needsNoMode() override
    {
        return std::string(ZIO::URI(mMedia->uri()).getFileName()).find("complete") != std::string::npos;
    }
};

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Plain<AlphaMode> sAlpha(kAlphaModeClass, "ShellTest::CAlphaMode", "Alpha test mode");
const Plain<BetaMode> sBeta(kBetaModeClass, "ShellTest::CBetaMode", "Beta test mode");
const Plain<TakerMode> sTaker(kTakerModeClass, "ShellTest::CTakerMode", "Takes over notes");
const Plain<Provider> sProvider(kProviderClass, "ShellTest::CProvider", "Test option provider");
const Plain<TextRegistrar> sRegistrar(kTextRegistrarClass, "ShellTest::CTextRegistrar", "Test text registrar");
const Plain<TextHandler> sHandler(kTextHandlerClass, "ShellTest::CTextHandler", kTextHandlerDescription);

} // namespace

} // namespace ShellTest
