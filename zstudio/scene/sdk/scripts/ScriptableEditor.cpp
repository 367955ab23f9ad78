/*
 * Builds the page part of scriptable objects and keeps it in step with the script they run. The
 * scene handler adds one control per entry; that control owns the "Script" value, listens for
 * changes and makes the handlers that own the widgets. Each handler also serves as the script
 * behind the host's editor, so text flows from the source's media object through a cached copy and
 * back. Whether a script is there at all is read from the object each time, and the remembered
 * sources serve only to detect a change.
 */
#include "zsscene/ScriptableEditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextEdit>
#include <QWidget>

#include "EntryChanges.h"
#include "EntryGroup.h"
#include "KeptHandlersGroup.h"
#include "MediaTypeFilter.h"
#include "PageLists.h"
#include "PictureIcons.h"
#include "ProgramPages.h"
#include "ScriptBreakpoint.h"
#include "ScriptCreator.h"
#include "ScriptValue.h"
#include "TypeDescs.h"
#include "zmessage/Message.h"
#include "zscene/ScriptContainer.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostMedia.h"
#include "zsdescriptions/HostScripts.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/ControlGroups.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/GroupBox.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScripting::Scriptable;

// bit 0 clear: the host offers the create command for script containers.
constexpr uint32_t kScriptContainerClassFlags = 2;

// A scroll with lines of text.
constexpr const char* kScriptPicture[] = {
    "                ", "  ##########    ", "  #........#    ", "  #.oooo...#    ",
    "  #........#    ", "  #.oooooo.#    ", "  #........#    ", "  #..ooooo.#    ",
    "  #........#    ", "  #.ooo....#    ", "  #........#    ", "  #.oooooo.#    ",
    "  #........#    ", "  ##########    ", "                ", "                ",
};

// Both icons share one picture and differ in the colour of its "o" pixels: with the ink "#405080"
// the last colour line reads "o c #405080". Each needs a key of its own.
ZUtils::Ptr<Icon> scriptIcon(const char* key, const char* ink)
{
    const std::string colours = std::string("  c None\n# c #403828\n. c #F0E8C8\no c ") + ink + "\n";
    return registerPictureIcon(key, kScriptPicture, colours.c_str(), LargeImage::SameSize);
}

// The getter of the "Script" value. It passes on the failure of an object that runs no script,
// where sourceOf() gives null instead.
ZUtils::Result readSource(int, Scriptable* scriptable, ZIO::MediaObject** out)
{
    return scriptSourceOf(scriptable, out);
}

// A null source is refused by the object.
ZUtils::Result loadSource(int, Scriptable* scriptable, ZIO::MediaObject* source)
{
    return scriptable->loadScript(source);
}

// Folds "not scriptable", "no script running" and "source not available" into one null, which the
// code below takes as "no script".
ZUtils::Ptr<ZIO::MediaObject> sourceOf(Entry* entry)
{
    ZUtils::Ptr<ZIO::MediaObject> source;
    ZUtils::Ptr<Scriptable> scriptable = scriptableOf(entry);
    if (scriptable && ZUtils::failed(scriptSourceOf(scriptable.get(), source.put())))
        source.reset();
    return source;
}

// Whether the skeleton boxes open folded: one choice for the session, which the last
// box the user folded or opened made.
bool sSkeletonOpen = false;

// The object's stub script, read-only, in a box the user folds away.
class SkeletonWidget final : public PropsGroupBox {
public:
    SkeletonWidget(QWidget* parent, Entry* entry) : PropsGroupBox(false, parent), mEntry(entry)
    {
        setObjectName(kScriptableSkeletonBox);
        setTitle("Skeleton");
        setToolTip("The stub script for this object");
        mText = new QTextEdit(this);
        mText->setObjectName("skeletonText");
        mText->setAcceptRichText(false);
        mText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        mText->setMinimumSize(50, 300);
        mText->setReadOnly(true);
        addWidget(mText);
        refresh();
        // The base's method is named outright, so that building a box takes over the session's
        // choice without setting it.
        PropsGroupBox::setChecked(sSkeletonOpen);
    }

    // Stores the choice before applying it. Boxes already shown keep their state; the next one
    // built starts with the new one.
    void setChecked(bool checked) override
    {
        sSkeletonOpen = checked;
        PropsGroupBox::setChecked(checked);
    }

    // The stub, coloured by the host's highlighter of the script source's MIME type.
    void refresh()
    {
        ZUtils::Ptr<Scriptable> scriptable = scriptableOf(mEntry.get());
        ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(mEntry.get());
        const char* type = source ? source->mimeType() : nullptr;
        const std::string mimeType = type ? type : "";
        // The first comparison is against an empty type, so an object without a script gets no
        // highlighter. When the type goes from "" to "text/plain", one is made; while it stays the
        // same, the existing one is kept.
        if (mimeType != mMimeType) {
            mMimeType = mimeType;
            // The old highlighter goes before the new one is made, or both would colour the same
            // text.
            delete mHighlighter.data();
            ZUtils::Ptr<MediaViewerRegistry> viewers(kMediaViewerRegistryClass);
            mHighlighter = viewers ? viewers->createHighlighter(mimeType.c_str(), mText) : nullptr;
        }
        // The stub comes from the object and not from its source, so it is shown even while no
        // script runs.
        const char* stub = scriptable ? scriptable->defaultScript() : nullptr;
        mText->setPlainText(QString::fromUtf8(stub ? stub : ""));
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    std::string mMimeType;
    QTextEdit* mText;
    // Becomes null by itself if Qt deletes the highlighter elsewhere, which keeps the delete in
    // refresh() from touching it a second time.
    QPointer<QSyntaxHighlighter> mHighlighter;
};

// Declared ahead because the two classes need each other: the control creates the handler, and the
// handler's constructor calls the control's script(). That constructor is therefore defined after
// both classes.
class ScriptableControlImpl;

// The script's box on a page: the "Script" row, the host's script editor on the script
// (hidden while the object has none) and the skeleton. As the script's handler it
// reads the script's text from its source (again only when the source changed) and
// writes it there, and makes the breakpoints of the object's script.
class ScriptableControlHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ScriptHandler>> {
public:
    ScriptableControlHandlerImpl(QWidget* parent, ScriptableControlImpl* control, Entry* entry);
    ~ScriptableControlHandlerImpl() override
    {
        // Leaves the list first, so that no breakpoint can find a handler being taken apart. The
        // references to the row and the editor are dropped before the box that contains their
        // widgets. If Qt has already deleted the box with its parent, the pointer is null and the
        // delete does nothing.
        unregisterScriptHandler(this);
        mValueHandler = nullptr;
        mEditorHandler = nullptr;
        mEditor = nullptr;
        mEditorScript = nullptr;
        delete mBox.data();
    }

    void* getWidget() override { return mBox.data(); }
    // The source again: a new one is shown in the editor; the editor shows only while
    // there is one.
    ZUtils::Result update() override
    {
        ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(mEntry.get());
        // An empty text makes getScriptText() read again. This comes before the editor is updated,
        // so that an editor asking for the text then does not get that of the former source.
        if (source.get() != mSource.get()) {
            mSource = source;
            mText.clear();
        }
        // Each part is tested by itself, because the constructor goes on without the row or the
        // editor when one of them cannot be made.
        if (mEditor)
            mEditor->updateHandlers();
        if (mEditorHandler && mBox) {
            if (auto* editor = static_cast<QWidget*>(mEditorHandler->getWidget()))
                editor->setVisible(source.get() != nullptr);
        }
        if (mValueHandler)
            mValueHandler->update();
        if (mSkeleton)
            mSkeleton->refresh();
        return ZUtils::kSuccess;
    }

    // The text is read once per change of the source (its last-modified time).
    const char* getScriptText() override
    {
        ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(mEntry.get());
        if (!source)
            return nullptr;
        // All three conditions must hold to reuse the text: with a stored time of 7, a source now
        // at 8 is read again. Empty text counts as not read, so an empty script is fetched on each
        // call. The returned pointer is valid until the text next changes.
        if (!mText.empty() && source.get() == mSource.get() && source->lastModified() == mModified)
            return mText.c_str();
        mSource = source;
        mModified = source->lastModified();
        mText = mediaText(source.get());
        return mText.c_str();
    }
    ZUtils::Result setScriptText(const char* text) override
    {
        if (!scriptableOf(mEntry.get()))
            return ZUtils::kFailure;
        mText = text ? text : "";
        ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(mEntry.get());
        if (!source)
            return ZUtils::kFailure;
        const ZUtils::Result written = setMediaText(source.get(), mText);
        // Takes the time after the write, so that the handler's own change does not look like
        // someone else's and cause another read. Nothing here loads the script again; onLifetime()
        // does that.
        mModified = source->lastModified();
        return written;
    }
    const char* getStubScript() override
    {
        ZUtils::Ptr<Scriptable> scriptable = scriptableOf(mEntry.get());
        return scriptable ? scriptable->defaultScript() : nullptr;
    }
    const char* getEntryInfo() override { return mEntry ? mEntry->getName() : nullptr; }
    const char* getMimeType() override { return kScriptMimeType; }
    // A copy of the pointer is detached, which gives the caller a reference of its own and leaves
    // the handler's in place.
    ZUtils::Result getEntry(Entry** out) override
    {
        *out = ZUtils::Ptr<Entry>(mEntry).detach();
        return ZUtils::kSuccess;
    }
    // The breakpoint starts inactive and belongs to the caller. The handler keeps no list of those
    // it made, which is why getBreakpointCount() answers 0.
    ZUtils::Result createBreakpoint(int32_t line, Breakpoint** out) override
    {
        ZUtils::Ptr<BreakpointImpl> breakpoint = ZUtils::make<BreakpointImpl>(mEntry.get());
        if (!breakpoint)
            return ZUtils::kFailure;
        breakpoint->setLine(line);
        *out = breakpoint.detach();
        return ZUtils::kSuccess;
    }
    bool findRunningLine(ZUtils::Unknown* frame, int32_t* line) override
    {
        return findScriptFrameLine(frame, scriptableOf(mEntry.get()).get(), line);
    }
    // From here to getBreakpointCount() the answers are fixed, whatever the state of the script. A
    // breakpoint reaches its line through editorRequestB() and not through goToLine().
    bool isDebugging() override { return false; }
    ZUtils::Result setOptions(uint32_t) override { return ZUtils::kFailure; }
    bool isReadOnly() override { return false; }
    ZUtils::Result goToLine(int32_t) override { return ZUtils::kFailure; }
    ZUtils::Result reload() override { return ZUtils::kFailure; }
    uint32_t getBreakpointCount() override { return 0; }
    // Handed on to the host's editor.
    ZUtils::Result editorRequestA(ZUtils::Unknown* argument) override
    {
        return mEditorScript ? mEditorScript->editorRequestA(argument) : ZUtils::kFailure;
    }
    // BreakpointImpl::goToSource() comes in here with the breakpoint as argument. Without a host
    // editor the request fails.
    ZUtils::Result editorRequestB(ZUtils::Unknown* argument) override
    {
        return mEditorScript ? mEditorScript->editorRequestB(argument) : ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    // The box is also a child of the page's widget, which may delete it first; the guarded pointer
    // then turns null.
    QPointer<PropsGroupBox> mBox;
    QPointer<SkeletonWidget> mSkeleton;
    ZUtils::Ptr<ControlHandler> mValueHandler;
    ZUtils::Ptr<Control> mEditor;
    // The editor's own script interface, null when the editor control does not offer one; not to
    // be confused with this handler, which the editor reads from.
    ZUtils::Ptr<ScriptHandler> mEditorScript;
    ZUtils::Ptr<ControlHandler> mEditorHandler;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    // The last-modified time of mSource when mText was read or written; the two are meaningful
    // only together.
    uint64_t mModified = 0;
    std::string mText;
};

// The scriptable object's part of its page: one control with the "Script" value. It
// follows the host's changes of the object's entry.
class ScriptableControlImpl final : public KeptHandlersGroup<ZMessage::Receiver> {
public:
    ScriptableControlImpl(GroupDesc* page, ControlDesc* scriptDesc, Entry* entry) : mEntry(entry)
    {
        setDesc(page);
        mScript = ZUtils::make<ScriptValue>(nullptr, entry, scriptDesc, &readSource, &loadSource,
                                            PtrArgumentAccess<Scriptable, ZIO::MediaObject, ZIO::MediaObject, int>{});
        if (mScript)
            addValue(static_cast<Value*>(mScript.get()));
        // The script it runs now: the one a change replaces.
        mSource = sourceOf(entry);
        // Subscribed after mSource is set, so that the first message is compared with the script
        // that was running when the page was built.
        if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
            mSubscriptions.subscribe(entries.get());
        if (mScript)
            mSubscriptions.subscribe(static_cast<Value*>(mScript.get()));
    }

    // A change of the object or of its "Script" value.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* source, ZMessage::Message* message) override
    {
        // The value is cast to Value* here exactly as when subscribing: an object with several
        // bases can have a different address for each, and the comparison needs the same one.
        if (isChangeOf(message, mEntry.get()) || (message && message->getType() == kValueChangedMessage && mScript &&
                                                  source == static_cast<Value*>(mScript.get())))
            refresh();
        return ZUtils::kSuccess;
    }

    Value* script() const { return mScript.get(); }

protected:
    // None without an entry.
    ControlHandler* makeHandler(ZUtils::Unknown* parent) override
    {
        if (!mEntry)
            return nullptr;
        return new (ZUtils::CAllocator::theAllocator())
            ScriptableControlHandlerImpl(parentWidgetOf(parent), this, mEntry.get());
    }

private:
    // Another script tells the pages of the object, of its new script and of the one it
    // had that they changed; then the handlers show the script as it is.
    void refresh()
    {
        if (scriptableOf(mEntry.get())) {
            ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(mEntry.get());
            // Going from source A to B announces A, then the object, then B; starting from no
            // script leaves out A, and ending with none leaves out B. Messages that change nothing
            // about the source reach only updateHandlers().
            if (source.get() != mSource.get()) {
                if (mSource)
                    announceEntryChanged(findObjectEntry(mSource.get()).get());
                // Set before the object is announced: if that announcement comes back to
                // receive(), the sources already match and it is not sent out again.
                mSource = source;
                announceEntryChanged(mEntry.get());
                if (mSource)
                    announceEntryChanged(findObjectEntry(mSource.get()).get());
            }
        }
        updateHandlers();
    }

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    ZUtils::Ptr<ScriptValue> mScript;
    // Declared last and so destroyed first, before the members that receive() reads.
    ReceiverBase mSubscriptions{this};
};

ScriptableControlHandlerImpl::ScriptableControlHandlerImpl(QWidget* parent, ScriptableControlImpl* control,
                                                           Entry* entry)
    : ControlHandlerBase(static_cast<Control*>(control)), mEntry(entry), mBox(new PropsGroupBox(false, parent))
{
    mBox->setObjectName(kScriptableBox);
    mBox->setChecked(true);
    if (ZUtils::Ptr<GroupDesc> page = getPageDesc(static_cast<Control*>(control)))
        mBox->setTitle(QString::fromUtf8(page->getLabel()));
    ZUtils::Ptr<WidgetParent> inside = widgetParent(mBox.data());
    // A value that is missing or makes no handler only costs the row; the rest of the box is still
    // built.
    if (Value* script = control->script();
        script && ZUtils::succeeded(script->createHandler(inside.get(), mValueHandler.put())) && mValueHandler) {
        if (auto* widget = static_cast<QWidget*>(mValueHandler->getWidget()))
            mBox->addRow("Script", widget);
    }
    ZUtils::Ptr<ScriptEditorService> editors(kScriptEditorServiceClass);
    // The editor receives this handler while its constructor is still running. The members are
    // initialised by then, so it can already ask for the text or the entry.
    if (editors && ZUtils::succeeded(editors->createEditorControl(this, mEditor.put())) && mEditor) {
        if (ZUtils::succeeded(mEditorScript.query(mEditor.get())))
            mEditorScript->setOptions(0);
        if (ZUtils::succeeded(mEditor->createHandler(inside.get(), mEditorHandler.put())) && mEditorHandler) {
            if (auto* widget = static_cast<QWidget*>(mEditorHandler->getWidget()))
                mBox->addWidget(widget);
        }
    }
    mSkeleton = new SkeletonWidget(mBox.data(), entry);
    mBox->addWidget(mSkeleton.data());
    // Registered only once mEditorScript has been fetched, since a breakpoint's request is passed
    // straight to it. The update that follows hides the editor if the object has no script.
    registerScriptHandler(entry, this);
    update();
}

class ScriptableHandlerImpl final : public SceneHandlerBase<LifetimePlugin> {
public:
    ScriptableHandlerImpl()
    {
        describe("Scriptable", "A script object", scriptIcon("zstudio:scene:scriptable", "#405080").get(),
                 {Scriptable::kIID});
        // The descriptions are made once and shared by the controls of all entries. mCreator
        // already exists at this point because its initialiser runs before the constructor's body.
        mPage = createPageDesc("Scriptable", "Scriptable properties", "<H3>Scriptable properties</H3><P></P>",
                               "zstudio/scene/scriptable");
        mScriptDesc = withCreator(makeObjectValueDesc({kScriptableScriptKey, "Script", "The script", nullptr},
                                                      ZIO::MediaObject::kIID, 1, true, false),
                                  mCreator.get());
        // The script is a text.
        offerMediaOfType(mScriptDesc.get(), "text/");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Other interface ids are not an error: the handler adds nothing for them and reports
        // success.
        if (id != Scriptable::kIID)
            return ZUtils::kSuccess;
        return addEntryControlToPage(object, page, [this](Entry* entry) {
            return ZUtils::make<ScriptableControlImpl>(mPage.get(), mScriptDesc.get(), entry);
        });
    }

    // An event of the object's lifetime compiles its script again from its source.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Entry> entry;
        // Other messages, and objects that are not entries, are passed over with success. An
        // object that runs no script is likewise left alone, so an event never gives it one.
        if (!object || !message || message->getType() != kObjectLifetimeMessage || ZUtils::failed(entry.query(object)))
            return ZUtils::kSuccess;
        ZUtils::Ptr<Scriptable> scriptable = scriptableOf(entry.get());
        ZUtils::Ptr<ZIO::MediaObject> source = sourceOf(entry.get());
        return scriptable && source ? scriptable->loadScript(source.get()) : ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ScriptCreator> mCreator = ZUtils::make<ScriptCreator>();
    ZUtils::Ptr<ControlDesc> mScriptDesc;
};

// The script container's page is its scriptable part; it adds nothing of its own.
class ScriptContainerHandlerImpl final : public SceneHandlerBase<> {
public:
    ScriptContainerHandlerImpl()
    {
        describe("ScriptContainer", "A Scriptable implementation of the Container interface",
                 scriptIcon("zstudio:scene:scriptcontainer", "#508040").get(), {ZScene::CScriptContainer::kCLSID});
    }
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

// One instance serves all pages, which works because the handler holds only descriptions and the
// creator; what belongs to a single page lives in its control and handlers.
const PluginSingleton<ScriptableHandlerImpl> sScriptableHandler(kScriptableHandlerClass,
                                                                "ZStudio::ScriptableHandlerImpl", "ScriptableHandler",
                                                                "zsscene");
using ScriptableSceneInterfaceDescBase = SceneInterfaceDescOf<Scriptable>;
const SceneDescClass<ScriptableSceneInterfaceDescBase> sScriptableDesc(Scriptable::kIID, "ZScripting::Scriptable",
                                                                       "zsscene");
const PluginSingleton<ScriptContainerHandlerImpl> sScriptContainerHandler(kScriptContainerHandlerClass,
                                                                          "ZStudio::ScriptContainerHandlerImpl",
                                                                          "ScriptContainerHandler", "zsscene");
using CScriptContainerSceneClassDescBase = FlaggedClassDesc<ZScene::CScriptContainer, kScriptContainerClassFlags>;
// The flags value 2 is binary 10, so bit 0 is clear and the create command is offered.
const SceneDescClass<CScriptContainerSceneClassDescBase> sContainerDesc(ZScene::CScriptContainer::kCLSID,
                                                                        "ZScene::CScriptContainer", "zsscene");

} // namespace

} // namespace ZStudio
