// Console commands that bring files into the output database as clips: "clip"
// (imports files as new clips named after them) and "upclips" (re-imports the clips
// whose source file changed since their import).
#pragma once

#include "zeditcommand/EditCommandBase.h"

namespace ZStore {

class ClipCommand final : public EditCommandBase {
public:
    ClipCommand();
    // Stops at the first file that cannot be found, made into a clip or imported.
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Result importFiles(EditContext* context, Database* database, ZUtils::Logger* error);
};

class UpdateClipCommand final : public EditCommandBase {
public:
    UpdateClipCommand();
    // Reports a failed re-import and returns its failure once every clip was seen.
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
