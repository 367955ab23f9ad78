/*
 * Turns a choice of script into one undoable action on the object. changeValue() picks the source
 * out of the variant and records the action, which remembers both the new source and the one
 * running when it was made. Undo and redo share one path that loads or unloads, marks the entry
 * modified and announces the change.
 */
#include "ScriptValue.h"

#include "EntryChanges.h"
#include "ScriptBreakpoint.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"

namespace ZStudio {

namespace {

// The object's script as an undo step: redo loads the new source, undo the one the
// object ran before, or unloads the script when it ran none.
class ScriptChangeAction final : public ActionBase<> {
public:
    // Must be built before the new script is loaded, since it reads the running source here; null
    // stands for no script.
    ScriptChangeAction(Entry* entry, ZIO::MediaObject* source)
        : ActionBase("Change Script"), mEntry(entry), mSource(source)
    {
        if (ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(entry);
            !scriptable || ZUtils::failed(scriptSourceOf(scriptable.get(), mBefore.put())))
            mBefore.reset();
    }
    ZUtils::Result undo() override { return apply(mBefore.get()); }
    ZUtils::Result redo() override { return apply(mSource.get()); }
    // Whether the object runs another script than the new one.
    bool changes() const { return mBefore.get() != mSource.get(); }

private:
    ZUtils::Result apply(ZIO::MediaObject* source)
    {
        ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(mEntry.get());
        if (!scriptable)
            return ZUtils::kFailure;
        // A null source comes only from undo, because changeValue() never records one.
        const ZUtils::Result result = source ? scriptable->loadScript(source) : scriptable->unloadScript();
        if (ZUtils::failed(result))
            return result;
        markModified({mEntry.get()});
        announceEntryChanged(mEntry.get());
        return result;
    }

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    ZUtils::Ptr<ZIO::MediaObject> mBefore;
};

} // namespace

ZUtils::Result ScriptValue::changeValue(Variant* value)
{
    ZUtils::Ptr<ZUtils::Unknown> given;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (value && ZUtils::succeeded(value->getObject(given.put())) && given)
        source.query(given.get());
    if (!source || writesIgnored())
        return setValue(value);
    ZUtils::Ptr<ScriptChangeAction> action = ZUtils::make<ScriptChangeAction>(mEntry, source.get());
    if (!action)
        return ZUtils::kFailure;
    // Choosing the source that already runs succeeds without leaving an empty undo step.
    if (!action->changes())
        return ZUtils::kSuccess;
    const ZUtils::Result result = recordAction(action.get());
    if (ZUtils::failed(result))
        logSetValueFailure(result);
    return result;
}

} // namespace ZStudio
