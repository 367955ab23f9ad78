// The console's "pack" command: packs the named mip-map textures into one atlas in the
// output database and prints where each one landed, through the texture packer.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZScene {

class PackCommand final : public ZStore::EditCommandBase {
public:
    PackCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::StringOption> mOutput;
    ZUtils::Ptr<ZShell::IntegerOption> mMargin;
    ZUtils::Ptr<ZShell::Vec2uiOption> mMaxSize;
    ZUtils::Ptr<ZShell::IntegerOption> mMaxLevels;
    ZUtils::Ptr<ZShell::StringOption> mReference;
};

} // namespace ZScene
