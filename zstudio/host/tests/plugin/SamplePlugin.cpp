// The sample class, its stored form, its descriptions, a command, a lifetime plug-in
// and a viewport tool, installed while the test plug-in is loaded.
#include "SamplePlugin.h"

#include "PlainScriptHandler.h"

#include <algorithm>
#include <string>

#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostScripts.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zstore/Storable.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryRegistration.h"

namespace ZStudioHostTest {

namespace {

// Defines a small object with a value of each kind and what a studio host uses to show, edit,
// store and command it. SampleImpl holds the values; SampleDesc binds its getters and setters to
// property rows. The commands, the drop handler, the lifetime plug-in and the title script start
// from an Entry and ask it for the Sample behind it. Menu items and commands meet in a context
// message that carries that entry. The static registrations at the end make each class creatable
// by its id, and the ids used there must match those the descriptions and menus refer to.
constexpr const char* kLibrary = "zstudiohosttest";
// Reported by getPersistentInfo and demanded by persist. Raising it makes persist refuse data
// stored under the old number unless persist learns to read that too.
constexpr uint32_t kVersion = 1;
// Counts the terminating zero, so a title has at most 255 bytes. setTitle and the buffer in
// persist both depend on it.
constexpr uint32_t kTitleSize = 256;

// The values behind the Sample interface, with a stored form. The partner is held as a
// ZIO::Persistent and not as a Sample, because that is the interface persist hands to the codec.
class SampleImpl final : public ZUtils::ImplementAggregatable<Sample, ZIO::Persistent> {
public:
    explicit SampleImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) { mPlacement.setIdentity(); }
    // Setting no partner releases the reference that is still held.
    ~SampleImpl() override { setPartner(nullptr); }

    float getLevel() override { return mLevel; }
    ZUtils::Result setLevel(float level) override
    {
        // A level out of range is moved to the nearest end and still succeeds: 12 becomes 10 and
        // -1 becomes 0. The Level row in SampleDesc uses the same limits, so change them together.
        mLevel = std::clamp(level, 0.0f, 10.0f);
        return ZUtils::kSuccess;
    }
    uint32_t getCount() override { return mCount; }
    ZUtils::Result setCount(uint32_t count) override
    {
        mCount = count;
        return ZUtils::kSuccess;
    }
    const char* getTitle() override { return mTitle.c_str(); }
    ZUtils::Result setTitle(const char* title) override
    {
        // Null counts as an empty title. A longer title is cut to 255 bytes, so what is kept in
        // memory fits the buffer that persist stores it through.
        mTitle = std::string(title ? title : "").substr(0, kTitleSize - 1);
        return ZUtils::kSuccess;
    }
    bool getShown() override { return mShown; }
    ZUtils::Result setShown(bool shown) override
    {
        mShown = shown;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTint(ZMath::Vec4f& out) override
    {
        out = mTint;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setTint(const ZMath::Vec4f& tint) override
    {
        mTint = tint;
        return ZUtils::kSuccess;
    }
    uint32_t getShape() override { return mShape; }
    ZUtils::Result setShape(uint32_t shape) override
    {
        // Shapes are 0, 1 and 2, the positions of the three choices in SampleDesc. A 3 is refused
        // and the old shape stays; a new choice there needs this limit raised.
        if (shape > 2)
            return ZUtils::kFailure;
        mShape = shape;
        return ZUtils::kSuccess;
    }
    // Having no partner is a success with a null result. Otherwise the reference that
    // queryInterface takes belongs to the caller, who has to release it.
    ZUtils::Result getPartner(Sample** out) override
    {
        *out = nullptr;
        if (mPartner)
            mPartner->queryInterface(Sample::kIID, reinterpret_cast<void**>(out));
        return ZUtils::kSuccess;
    }
    // The new partner is referenced before the old one is released, so setting the same partner
    // again cannot drop its last reference in between. A null partner clears the link.
    ZUtils::Result setPartner(Sample* partner) override
    {
        ZIO::Persistent* next = nullptr;
        if (partner)
            partner->queryInterface(ZIO::Persistent::kIID, reinterpret_cast<void**>(&next));
        if (mPartner)
            mPartner->release();
        mPartner = next;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getPlacement(ZMath::Matrix4f& out) override
    {
        out = mPlacement;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPlacement(const ZMath::Matrix4f& placement) override
    {
        mPlacement = placement;
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        info->clsid = kSampleClass;
        info->version = kVersion;
        return ZUtils::kSuccess;
    }
    // The same calls serve reading and writing, so the two stay in step. The first failure skips
    // the remaining fields and is returned. Changing a name, a type or the order of the calls
    // changes the stored form.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZUtils::kFailure;
        // The codec works on a character array, so the title passes through this one.
        // std::string::copy adds no terminator; the zero fill and the limit of 255 bytes leave one
        // in place.
        char title[kTitleSize] = {};
        mTitle.copy(title, kTitleSize - 1);
        ZUtils::Result result = codec->codeFloat("level", &mLevel);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("count", &mCount);
        if (ZUtils::succeeded(result))
            result = codec->codeString("title", kTitleSize, title);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("shown", &mShown);
        if (ZUtils::succeeded(result))
            result = codec->codeVec4f("tint", &mTint);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("shape", &mShape);
        // The matrix is coded as four vectors under one name, so the order of the rows is what
        // tells them apart.
        for (unsigned row = 0; row < 4 && ZUtils::succeeded(result); ++row)
            result = codec->codeVec4f("placement", &mPlacement[row]);
        if (ZUtils::succeeded(result)) {
            result =
                codec->codeObject("partner", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&mPartner), 0);
            // A result of 1 is turned into kSuccess, so callers that compare with kSuccess see a
            // single success value.
            if (result == 1)
                result = ZUtils::kSuccess;
        }
        // The title is taken over only when reading, and after every field has succeeded, so a
        // failed read leaves the old title. The other fields are coded in place and may already
        // have changed by then.
        if (ZUtils::succeeded(result) && codec->isReading())
            mTitle = title;
        return result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    float mLevel = 0.0f;
    uint32_t mCount = 0;
    std::string mTitle;
    bool mShown = false;
    ZMath::Vec4f mTint{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t mShape = 0;
    // A counted reference or null: taken and released by hand in setPartner, so other code should
    // change it through there.
    ZIO::Persistent* mPartner = nullptr;
    // Has no initialiser here; the constructor sets it to identity.
    ZMath::Matrix4f mPlacement;
};

// The sample's title edited as a script: a page control that the host's script editor
// shows (its handlers are the editor's); Save writes the title. Its script has no
// breakpoints.
class TitleScript final : public PlainScriptHandler<ZStudio::Control> {
public:
    // Without the script editor service mEditor stays null, and the handler methods below then
    // return kFailure instead of calling through it.
    explicit TitleScript(ZStudio::Entry* entry) : mEntry(entry)
    {
        ZUtils::Ptr<ZStudio::ScriptEditorService> scripts(ZStudio::kScriptEditorServiceClass);
        if (scripts)
            scripts->createEditorControl(this, mEditor.put());
    }

    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result setDesc(ZStudio::ControlDesc*) override { return ZUtils::kSuccess; }
    // The result is cleared first, so it is null when there is no editor to make a handler.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override
    {
        *out = nullptr;
        return mEditor ? mEditor->createHandler(parent, out) : ZUtils::kFailure;
    }
    ZUtils::Result updateHandlers() override { return mEditor ? mEditor->updateHandlers() : ZUtils::kFailure; }
    ZUtils::Result removeHandler(ZStudio::ControlHandler* handler) override
    {
        return mEditor ? mEditor->removeHandler(handler) : ZUtils::kFailure;
    }

    // The text is copied into mText because the sample may change or go once this returns. The
    // returned pointer holds until the next call, or until this object is destroyed.
    const char* getScriptText() override
    {
        ZUtils::Ptr<Sample> sample = edited();
        if (!sample)
            return nullptr;
        mText = sample->getTitle();
        return mText.c_str();
    }
    // Both the sample and its storable must be found before anything changes, so a title is not
    // written without the sample being marked modified. setTitle still cuts the text to its limit.
    ZUtils::Result setScriptText(const char* text) override
    {
        ZUtils::Ptr<Sample> sample = edited();
        ZUtils::Ptr<ZStore::Storable> stored;
        if (!sample || ZUtils::failed(mEntry->getObject(ZStore::Storable::kIID, stored.putVoid())) || !stored)
            return ZUtils::kFailure;
        stored->setModified(true);
        return sample->setTitle(text);
    }
    const char* getStubScript() override { return nullptr; }
    const char* getEntryInfo() override { return mEntry->getName(); }
    const char* getMimeType() override { return ZStudio::kScriptMimeType; }
    // The temporary pointer takes a reference of its own and detach passes it to the caller, so
    // mEntry keeps the one it holds.
    ZUtils::Result getEntry(ZStudio::Entry** out) override
    {
        *out = ZUtils::Ptr<ZStudio::Entry>(mEntry).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result createBreakpoint(int32_t, ZStudio::Breakpoint** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }

private:
    // Looks the sample up through the entry at each use instead of keeping it; a failed lookup
    // gives null, which both callers check.
    ZUtils::Ptr<Sample> edited()
    {
        ZUtils::Ptr<Sample> sample;
        if (ZUtils::failed(mEntry->getObject(Sample::kIID, sample.putVoid())))
            sample = nullptr;
        return sample;
    }

    ZUtils::Ptr<ZStudio::Entry> mEntry;
    ZUtils::Ptr<ZStudio::Control> mEditor;
    // Backs the pointer that getScriptText returns.
    std::string mText;
};

// One row of each control kind, and the title's script editor below them.
class SampleDesc final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A62}");
    // Each row pairs a description with a getter and a setter. The binding follows the getter's
    // form: FnValueImpl for one that returns the value, RefFnValueImpl for one that fills a
    // reference, PtrFnValueImpl for one that hands out an interface pointer.
    SampleDesc()
    {
        using namespace ZStudio;
        setId(Sample::kIID);
        setName("Sample");
        setDescription("The properties of a sample");
        setGroup(makeGroupDesc("Sample", 0));
        addRow(makeFloatValueDesc({kLevelKey, "Level", "How high", nullptr}, 0, 0.0f, 10.0f, 0.5f),
               bindValue<FnValueImpl<Sample, float>>(&Sample::getLevel, &Sample::setLevel));
        addRow(makePlainValueDesc({kCountKey, "Count", nullptr, nullptr}, 0),
               bindValue<FnValueImpl<Sample, uint32_t>>(&Sample::getCount, &Sample::setCount));
        addRow(makeTextValueDesc({kTitleKey, "Title", nullptr, nullptr}, 0),
               bindValue<FnValueImpl<Sample, const char*>>(&Sample::getTitle, &Sample::setTitle));
        addRow(makePlainValueDesc({kShownKey, "Shown", nullptr, nullptr}, 0),
               bindValue<FnValueImpl<Sample, bool>>(&Sample::getShown, &Sample::setShown));
        addRow(createColorValueDesc({kTintKey, "Tint", nullptr, nullptr}, 0),
               bindValue<RefFnValueImpl<Sample, ZMath::Vec4f>>(&Sample::getTint, &Sample::setTint));
        // The position of a name is the shape's number, so "Star" is 2, the highest that setShape
        // accepts. Reordering the names would change what stored shapes mean.
        addRow(createChoiceValueDesc({kShapeKey, "Shape", nullptr, nullptr}, 0, {"Round", "Square", "Star"}),
               bindValue<FnValueImpl<Sample, uint32_t>>(&Sample::getShape, &Sample::setShape));
        addRow(makeObjectValueDesc({kPartnerKey, "Partner", nullptr, nullptr}, Sample::kIID, 0, false, false),
               bindValue<PtrFnValueImpl<Sample, Sample>>(&Sample::getPartner, &Sample::setPartner));
        addRow(makeMatrixValueDesc({kPlacementKey, "Placement", nullptr, nullptr}, 0),
               bindValue<RefFnValueImpl<Sample, ZMath::Matrix4f>>(&Sample::getPlacement, &Sample::setPlacement));
    }
    // The base class builds the rows first, which puts the script below them. The script needs an
    // entry and a page that is a control group; where either is missing, the rows stand alone and
    // their result is returned unchanged.
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        const ZUtils::Result built = ValueGroupDescBase::createControls(object, page);
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZUtils::Ptr<ZStudio::ControlGroup> controls;
        if (ZUtils::succeeded(built) && object && ZUtils::succeeded(entry.query(object)) &&
            ZUtils::succeeded(controls.query(page)))
            controls->addControl(ZUtils::make<TitleScript>(entry.get()).get());
        return built;
    }
    // A sample's menu offers "Double the count" on it.
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override
    {
        // An object that is not an entry has no sample to put in a context, so the base class
        // answers for it.
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (!object || ZUtils::failed(entry.query(object)))
            return ValueGroupDescBase::addContextCommands(object, menu);
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::CommandItem> item;
        if (!context)
            return ZUtils::kFailure;
        context->setType(ZStudio::kCommandContextMessage);
        // SampleCountCommand::execute looks for the entry under this same field; without it the
        // commands fail.
        context->addObjectField(ZStudio::kEntryField, entry.get());
        menu->addItem(nullptr, 1, 0);
        if (ZUtils::succeeded(ZStudio::createClassCommandItem(kDoubleCountCommand, context.get(), kDoubleCountText,
                                                              nullptr, 0, item.put())))
            menu->addItem(item.get(), 1, 0);
        // This item takes the other route: the command object is made here and put into the item,
        // where the one above is made from a class id. If a step fails, the item is left out and
        // the menu is still a success.
        ZUtils::Ptr<ZStudio::Command> halve;
        ZUtils::Ptr<ZStudio::CommandItem> ready;
        if (ZUtils::succeeded(halve.create(kHalveCountCommand)) && halve &&
            ZUtils::succeeded(ready.create(ZStudio::kCommandItemClass)) && ready &&
            ZUtils::succeeded(ready->setCommand(halve.get()))) {
            // Both items share one context message, so a change to it would reach both commands.
            ready->setContext(context.get());
            ready->setText(kHalveCountText);
            menu->addItem(ready.get(), 1, 0);
        }
        return ZUtils::kSuccess;
    }
};

// Describes the class, where SampleDesc describes its interface; the interface id added here links
// the two.
class CSampleDesc final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A63}");
    CSampleDesc()
    {
        setClassId(kSampleClass);
        setName("Sample");
        setDescription("A sample with one property of each kind");
        setCategory("Tests");
        setFlags(kOwnInterfaceIds);
        addInterfaceId(Sample::kIID);
        setIcon(makeIcon().get());
    }

private:
    // A four-pixel square in two colours.
    static ZUtils::Ptr<ZStudio::Icon> makeIcon()
    {
        ZUtils::Ptr<ZStudio::IconImage> image(ZStudio::kIconImageClass);
        ZUtils::Ptr<ZStudio::IconEntry> entry(ZStudio::kIconEntryClass);
        ZUtils::Ptr<ZStudio::Icon> icon(ZStudio::kIconClass);
        // All three parts are needed for a picture. The empty pointer returned otherwise makes the
        // constructor pass null to setIcon.
        if (!image || !entry || !icon)
            return {};
        // The XPM header gives a width of 4, a height of 4, 2 colours and 1 character per pixel.
        // The four corners are '.', blue, and the other twelve pixels are '#', yellow.
        image->setXpm("4 4 2 1\n. c #2060C0\n# c #F0C020\n.##.\n####\n####\n.##.\n");
        entry->setImage(image.get(), 0, 0);
        icon->setName("zstudio:test:Sample");
        icon->addEntry(entry.get());
        return icon;
    }
};

// A command on the count of the sample in the context; without a sample it fails.
// `Face` is the kind of command (with any more interfaces after it).
template <class Face = ZStudio::Command, class... More>
class SampleCountCommand : public ZUtils::Implement<Face, More...> {
public:
    // The two strings are kept as pointers and not copied, so they must outlive the command, as
    // literals and constants do.
    SampleCountCommand(const char* name, const char* text) : mName(name), mText(text) {}
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return mName; }
    const char* getText() override { return mText; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    // Goes from the context to its entry field, to the entry and to the sample. Any missing link
    // returns kFailure before change is called, so change can use both its arguments without
    // checking them.
    ZUtils::Result execute(ZMessage::Message* context) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZUtils::Ptr<Sample> sample;
        if (!context || ZUtils::failed(context->getField(ZStudio::kEntryField, field.put())) ||
            ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) || !entry ||
            ZUtils::failed(entry->getObject(Sample::kIID, sample.putVoid())) || !sample)
            return ZUtils::kFailure;
        return change(entry.get(), sample.get());
    }

private:
    // The step in which the commands differ; execute has already found the entry and the sample.
    virtual ZUtils::Result change(ZStudio::Entry* entry, Sample* sample) = 0;

    const char* const mName;
    const char* const mText;
};

// "Double the count", marking the sample modified so that the store writes it.
class DoubleCountCommand final : public SampleCountCommand<> {
public:
    DoubleCountCommand() : SampleCountCommand("zstudio:test:DoubleCount", kDoubleCountText) {}

private:
    // An entry without a storable is not an error: the count is still doubled, there is just
    // nothing to mark.
    ZUtils::Result change(ZStudio::Entry* entry, Sample* sample) override
    {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::succeeded(entry->getObject(ZStore::Storable::kIID, stored.putVoid())) && stored)
            stored->setModified(true);
        // The count is unsigned: 3 becomes 6, and a result beyond 32 bits wraps around.
        return sample->setCount(sample->getCount() * 2);
    }
};

// "Halve the count".
class HalveCountCommand final : public SampleCountCommand<> {
public:
    HalveCountCommand() : SampleCountCommand("zstudio:test:HalveCount", kHalveCountText) {}

private:
    // Whole-number division drops the remainder: 7 becomes 3, and 1 becomes 0.
    ZUtils::Result change(ZStudio::Entry*, Sample* sample) override { return sample->setCount(sample->getCount() / 2); }
};

// "Clear the count", a push command with a key of two presses that the host keeps for
// the sample interface (a plug-in serving its id): the host adds it to a sample's
// menus.
class ClearCountCommand final : public SampleCountCommand<ZStudio::ImmediateCommand, ZStudio::UUIDPlugin> {
public:
    ClearCountCommand() : SampleCountCommand("zstudio:test:ClearCount", kClearCountText) {}
    // Having no icon is a success with a null result, not a failure.
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    const char* getShortcut() override { return kClearCountKey; }
    // Registers the interface id, where SampleLifetime and SampleDrops register the class id.
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override { return collector->add(1, &Sample::kIID); }

private:
    ZUtils::Result change(ZStudio::Entry* entry, Sample* sample) override
    {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::succeeded(entry->getObject(ZStore::Storable::kIID, stored.putVoid())) && stored)
            stored->setModified(true);
        return sample->setCount(0);
    }
};

// A sample the host's create command makes is titled kMadeTitle.
class SampleLifetime final : public ZUtils::Implement<ZStudio::UUIDPlugin, ZStudio::LifetimePlugin> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A65}");
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override { return collector->add(1, &kSampleClass); }
    // Answers true unless the message is an entry notice about a sample titled kKeptTitle. In that
    // one case it answers false and adds the reason to the message for the sender to read. If the
    // text value for the reason cannot be made, the answer is true as well.
    bool checkLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Sample> sample = ZStudio::objectBehindEntry<Sample>(object);
        ZUtils::Ptr<ZStudio::TextValue> reason(ZStudio::kTextValueClass);
        // The order matters: the message and the sample are tested for null before getType and
        // getTitle are called on them.
        if (!message || message->getType() != ZStudio::kEntryNoticeMessage || !sample ||
            std::string(sample->getTitle()) != kKeptTitle || !reason)
            return true;
        reason->setText(kKeptReason);
        message->addObjectField(ZStudio::kLifetimeReasonField, reason.get());
        return false;
    }
    // Other messages and other objects are none of its business and return kSuccess, so they do
    // not look like errors.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZUtils::Ptr<Sample> sample;
        ZUtils::Ptr<ZMessage::Field> flags;
        if (!object || !message || message->getType() != ZStudio::kObjectMadeMessage ||
            ZUtils::failed(entry.query(object)) || ZUtils::failed(entry->getObject(Sample::kIID, sample.putVoid())) ||
            !sample || ZUtils::failed(message->getField(ZStudio::kFlagsField, flags.put())) || !flags)
            return ZUtils::kSuccess;
        // Tests a single bit, so other flags set beside it make no difference. A sample made in
        // another way keeps its title.
        return flags->getUInt() & ZStudio::kMadeByCreateCommandFlag ? sample->setTitle(kMadeTitle) : ZUtils::kSuccess;
    }
};

// Drops on a sample in the host's tree: samples dragged there make the first of them
// its partner; file names dropped there make the last name its title. Drops of other
// kinds, and on the tree itself, are refused.
class SampleDrops final : public ZUtils::Implement<ZStudio::DropPlugin> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A67}");
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override { return collector->add(1, &kSampleClass); }
    // With perform false this is a trial that answers whether the drop would be taken and changes
    // nothing. Source and destination must both be the scene tree. The data is tried as a list of
    // entries first and as file names second.
    ZUtils::Result drop(ZUtils::Unknown* target, bool perform, const char* sourceKind, const char* destinationKind,
                        ZUtils::Unknown* data, const char*) override
    {
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZUtils::Ptr<Sample> sample;
        if (!target || !data || ZUtils::failed(entry.query(target)) ||
            ZUtils::failed(entry->getObject(Sample::kIID, sample.putVoid())) || !sample ||
            std::string(sourceKind) != ZStudio::kSceneTreeKind ||
            std::string(destinationKind) != ZStudio::kSceneTreeKind)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZStudio::ObjectList> entries;
        ZUtils::Ptr<ZUtils::EnumString> names;
        if (ZUtils::succeeded(entries.query(data))) {
            ZUtils::Ptr<ZStudio::Entry> first;
            ZUtils::Ptr<Sample> partner;
            uint32_t flags = 0;
            // The first entry decides: if it is not a sample the drop is refused, even when
            // samples follow it.
            if (ZUtils::failed(entries->get(0, first.put(), &flags)) ||
                ZUtils::failed(first->getObject(Sample::kIID, partner.putVoid())) || !partner)
                return ZUtils::kFailure;
            return perform ? sample->setPartner(partner.get()) : ZUtils::kSuccess;
        }
        if (ZUtils::failed(names.query(data)))
            return ZUtils::kFailure;
        // Returns before the names are walked, so a trial does not use up the enumerator.
        if (!perform)
            return ZUtils::kSuccess;
        std::string last;
        // Each name overwrites the one before, which leaves the last. With no names the title
        // becomes empty.
        ZUtils::forEachItem(names.get(), [&](const char* name) { last = name; });
        // Keeps what follows the last slash: "maps/rock.png" gives "rock.png". Without a slash
        // find_last_of returns npos, and npos + 1 is 0, so the whole name is kept.
        return sample->setTitle(last.substr(last.find_last_of('/') + 1).c_str());
    }
    ZUtils::Result dropLater(ZUtils::Unknown*, bool, const char*, const char*, ZUtils::Unknown*, const char*) override
    {
        return ZUtils::kFailure;
    }
};

// "Sample keys", a viewport tool: the key N pressed in a viewport makes a new sample
// through the host's create command; the tool takes the keys it knows and leaves the
// others (and every pointer event).
class SampleKeysTool final : public ZUtils::Implement<ZStudio::Command, ZStudio::Tool, ZStudio::EventHandler> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:test:SampleKeys"; }
    const char* getText() override { return kSampleKeysText; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    uint8_t getCommandFlag() override { return 1; }
    // Makes the tool current, or puts it away when it is.
    ZUtils::Result execute(ZMessage::Message*) override
    {
        ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
        // Asks the service for the switch and leaves mActive alone; activate and deactivate set
        // it, so it follows the calls the tool receives.
        return tools ? tools->setCurrentTool(ZStudio::kViewportToolSlot, mActive ? nullptr : this) : ZUtils::kFailure;
    }
    ZUtils::Result activate() override
    {
        mActive = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result deactivate() override
    {
        mActive = false;
        return ZUtils::kSuccess;
    }
    bool isActive() override { return mActive; }
    // Returning kind leaves the event to others, and returning 0 takes it. The key text must be
    // exactly "N", so a lower-case "n" is left alone.
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
        ZUtils::Ptr<ZStudio::ViewportKey> key;
        // The kind is tested first and both queries must succeed before the key's text is read,
        // since key is null until then.
        if (kind != ZStudio::kViewportKeyPress || ZUtils::failed(viewportEvent.query(event)) ||
            ZUtils::failed(key.query(event)) || std::string(key->getKeyText()) != "N")
            return kind;
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        if (!context || !executor)
            return kind;
        context->setType(ZStudio::kCommandContextMessage);
        // Names the class that the create command is to make.
        context->addUUIDField(ZStudio::kClassIdField, kSampleClass);
        executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get());
        // Reached whatever the command returned, so a press of N counts as taken even when no
        // sample was made.
        viewportEvent->setHandled(true);
        return 0;
    }

private:
    bool mActive = false;
};

// For classes served by one shared object. It suits those that keep no state for each user.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// Aggregatable because SampleImpl's constructor takes an outer object, which lets a sample be made
// as part of another one.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SampleImpl>> sSample(kSampleClass,
                                                                                       "ZStudioHostTest::CSample",
                                                                                       "A sample", kLibrary);
const Singleton<SampleDesc> sSampleDesc(SampleDesc::kCLSID, "ZStudioHostTest::SampleDesc", "SampleDesc", kLibrary);
const Singleton<DoubleCountCommand> sDoubleCount(kDoubleCountCommand, "ZStudioHostTest::DoubleCountCommand",
                                                 "Double the count", kLibrary);
// Not a singleton: each create gives a new command, so the menu's item gets an object of its own.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<HalveCountCommand>> sHalveCount(
    kHalveCountCommand, "ZStudioHostTest::HalveCountCommand", "Halve the count", kLibrary);
const Singleton<ClearCountCommand> sClearCount(kClearCountCommand, "ZStudioHostTest::ClearCountCommand",
                                               "Clear the count", kLibrary);
const Singleton<SampleLifetime> sLifetime(SampleLifetime::kCLSID, "ZStudioHostTest::SampleLifetime",
                                          "Titles the samples made", kLibrary);
const Singleton<SampleDrops> sDrops(SampleDrops::kCLSID, "ZStudioHostTest::SampleDrops", "Takes drops on samples",
                                    kLibrary);
// The tool has to be a singleton: mActive lives in the object, and execute can put the tool away
// only if it runs on the instance that was activated.
const Singleton<SampleKeysTool> sKeys(kSampleKeysTool, "ZStudioHostTest::SampleKeysTool", "Sample keys", kLibrary);
const Singleton<CSampleDesc> sSampleClassDesc(CSampleDesc::kCLSID, "ZStudioHostTest::CSampleDesc", "CSampleDesc",
                                              kLibrary);

} // namespace

} // namespace ZStudioHostTest
