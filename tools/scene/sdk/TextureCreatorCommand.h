// The console's "texture" command: makes the texture of an image file (or of a family
// of level files) in the output database, through the texture creator.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZScene {

class TextureCreatorCommand final : public ZStore::EditCommandBase {
public:
    TextureCreatorCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::IntegerOption> mLevels;
};

} // namespace ZScene
