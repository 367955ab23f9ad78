#include "ScriptCreator.h"

#include "EntryChanges.h"
#include "ProgramPages.h"
#include "ScriptBreakpoint.h"
#include "zscene/Scriptable.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostScripts.h"
#include "zsframework/Actions.h"

namespace ZStudio {

namespace {

// The object's script as an undo step: redo loads the new source, undo the one the
// object ran before, or unloads the script when it ran none.
class ScriptChangeAction final : public ActionBase<> {
public:
    ScriptChangeAction(Entry* entry, ZIO::MediaObject* source)
        : ActionBase("Change Script"), mEntry(entry), mSource(source)
    {
        if (ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(entry);
            !scriptable || ZUtils::failed(scriptSourceOf(scriptable.get(), mBefore.put())))
            mBefore.reset();
    }
    ZUtils::Result undo() override { return apply(mBefore.get()); }
    ZUtils::Result redo() override { return apply(mSource.get()); }

private:
    ZUtils::Result apply(ZIO::MediaObject* source)
    {
        ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(mEntry.get());
        if (!scriptable)
            return ZUtils::kFailure;
        const ZUtils::Result result = source ? scriptable->loadScript(source) : scriptable->unloadScript();
        if (ZUtils::failed(result))
            return result;
        markModified({mEntry.get()});
        announceChange(mEntry.get());
        return result;
    }

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    ZUtils::Ptr<ZIO::MediaObject> mBefore;
};

} // namespace

const char* ScriptCreator::getCreateText(Value* value)
{
    ZUtils::Ptr<EntryValue> owned;
    ZUtils::Ptr<Entry> owner;
    if (value && ZUtils::succeeded(owned.query(value)) && owned)
        owned->getEntry(owner.put());
    mText = std::string("Create a new script for ") + (owner && owner->getName() ? owner->getName() : "");
    return mText.c_str();
}

std::string ScriptCreator::newObjectName(Entry* owner, ClassDesc*)
{
    return owner && owner->getName() ? std::string(owner->getName()) + ":script" : std::string();
}

void ScriptCreator::onObjectCreated(Value*, Entry* owner, Entry* created)
{
    ZUtils::Ptr<ZStore::Clip> clip;
    if (!created || ZUtils::failed(created->getObject(ZStore::Clip::kIID, clip.putVoid())) || !clip)
        return;
    clip->setMimeType(kScriptMimeType);
    ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(owner);
    if (!scriptable)
        return;
    const char* stub = scriptable->defaultScript();
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (stub && *stub && ZUtils::succeeded(media.query(clip.get())))
        setMediaText(media.get(), stub);
}

ZUtils::Result ScriptCreator::adoptObject(Value*, Entry* owner, Entry* created)
{
    ZUtils::Ptr<ZIO::MediaObject> clip;
    if (!created || ZUtils::failed(created->getObject(ZIO::MediaObject::kIID, clip.putVoid())) || !clip ||
        !scriptableOf(owner))
        return ZUtils::kFailure;
    ZUtils::Ptr<ScriptChangeAction> action = ZUtils::make<ScriptChangeAction>(owner, clip.get());
    return action ? recordAction(action.get()) : ZUtils::kFailure;
}

} // namespace ZStudio
