// "ZShell::ApplicationModeUUIDGen": the application mode "uuidgen". Prints new
// identifiers (time-based, or random with -r), name-based ones (--names with an
// optional namespace -N), or the identifiers given with -u; each as its text form,
// or as an initialiser declaration of ZUtils::UUID (-s, or the compact -c).
#pragma once

#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZUtils {
class Logger;
}

namespace ZShell {

class ApplicationModeUUIDGen final : public ZUtils::Implement<ApplicationMode> {
public:
    const char* name() override { return "uuidgen"; }
    const char* description() override { return "The z uuid generation tool."; }
    float priority() override { return -10000.0f; }
    ZUtils::Result handleInput(Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(Application* application) override;
    ZUtils::Result run(Application* application) override;
    ZUtils::Result quit() override { return ZUtils::kSuccess; }

private:
    void print(ZUtils::Logger* output, const ZUtils::UUID& id, const char* label);

    ZUtils::Ptr<BoolOption> mRandom;
    ZUtils::Ptr<StringListOption> mUUIDs;
    ZUtils::Ptr<BoolOption> mStruct;
    ZUtils::Ptr<BoolOption> mCompact;
    ZUtils::Ptr<IntegerOption> mCount;
    ZUtils::Ptr<StringOption> mNamespace;
    ZUtils::Ptr<StringListOption> mNames;
};

} // namespace ZShell
