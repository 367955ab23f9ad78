// The console commands of the profile compiler: "profilecompile" compiles a shader
// profile file found on the search path into the output database; "compileShader"
// asks stored shader programs to compile themselves.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZRender {

class ProfileCompileCommand final : public ZStore::EditCommandBase {
public:
    ProfileCompileCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mLocalFiles;
    ZUtils::Ptr<ZShell::BoolOption> mMinimal;
};

class CompileShaderCommand final : public ZStore::EditCommandBase {
public:
    CompileShaderCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mDebugOption;
    ZUtils::Ptr<ZShell::BoolOption> mOptimiseOption;
    ZUtils::Ptr<ZShell::BoolOption> mAvoidFlowControlOption;
    ZUtils::Ptr<ZShell::BoolOption> mPreferFlowControlOption;
};

} // namespace ZRender
