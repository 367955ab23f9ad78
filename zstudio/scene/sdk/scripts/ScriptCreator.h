// "Create a new script for <object>" at the end of a scriptable object's "Script"
// chooser: a clip named "<object>:script" of the script type, holding the object's stub
// script (empty when it has none), made the object's script in the same undo step
// (the "Script" value's own change). Undoing the step puts back the script the object
// ran before, or none, and removes the clip.
#pragma once

#include <string>

#include "zsframework/ObjectValueCreator.h"
#include "zstore/Clip.h"

namespace ZStudio {

class ScriptCreator final : public ObjectValueCreatorBase<ZStore::CClip> {
public:
    const char* getCreateText(Value* value) override;

protected:
    std::string newObjectName(Entry* owner, ClassDesc* classDesc) override;
    // Writes the stub before the clip becomes the script, which compiles it.
    void onObjectCreated(Value* value, Entry* owner, Entry* created) override;

private:
    std::string mText;
};

} // namespace ZStudio
