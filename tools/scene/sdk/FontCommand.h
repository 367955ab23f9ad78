// The console's "font" command: converts a TrueType or Type 1 font file into a font
// with its glyph texture in the output database, through the font creator.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZScene {

class FontCommand final : public ZStore::EditCommandBase {
public:
    FontCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::StringOption> mName;
    ZUtils::Ptr<ZShell::IntegerOption> mSize;
    ZUtils::Ptr<ZShell::IntegerOption> mLevels;
    ZUtils::Ptr<ZShell::IntegerOption> mMargin;
    ZUtils::Ptr<ZShell::StringOption> mRanges;
};

} // namespace ZScene
