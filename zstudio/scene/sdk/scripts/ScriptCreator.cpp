/*
 * Names a new script clip after its object and fills it with the object's stub; owners without a
 * name give shortened or empty texts rather than errors.
 */
#include "ScriptCreator.h"

#include "ProgramPages.h"
#include "ScriptBreakpoint.h"
#include "zscene/Scriptable.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostScripts.h"

namespace ZStudio {

const char* ScriptCreator::getCreateText(Value* value)
{
    ZUtils::Ptr<EntryValue> owned;
    ZUtils::Ptr<Entry> owner;
    if (value && ZUtils::succeeded(owned.query(value)) && owned)
        owned->getEntry(owner.put());
    // An entry "Box" gives "Create a new script for Box". The member keeps the returned text alive
    // until the next call.
    mText = std::string("Create a new script for ") + (owner && owner->getName() ? owner->getName() : "");
    return mText.c_str();
}

std::string ScriptCreator::newObjectName(Entry* owner, ClassDesc*)
{
    return owner && owner->getName() ? std::string(owner->getName()) + ":script" : std::string();
}

void ScriptCreator::onObjectCreated(Value*, Entry* owner, Entry* created)
{
    ZUtils::Ptr<ZStore::Clip> clip = entryObject<ZStore::Clip>(created);
    if (!clip)
        return;
    // The type is set before the scriptable test, so a clip stays typed as a script even when no
    // stub can be written.
    clip->setMimeType(kScriptMimeType);
    ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(owner);
    if (!scriptable)
        return;
    const char* stub = scriptable->defaultScript();
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (stub && *stub && ZUtils::succeeded(media.query(clip.get())))
        setMediaText(media.get(), stub);
}

} // namespace ZStudio
