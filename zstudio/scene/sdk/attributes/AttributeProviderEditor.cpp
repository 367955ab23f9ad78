// The attribute provider's editor objects. Index:
//   AttributeProviderHandlerImpl  the handler: the "Attributes" page, referenced objects
//   makeAttributeValue            one value per attribute, its description by kind
//   APControlImpl                 the page's control: the values, by id then slot
//   APControlHandlerImpl          its group box: the slot selector and the rows of a slot
//   the description and the registrations
#include "zsscene/AttributeProviderEditor.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

#include "AttributeValueImpl.h"
#include "EntryGroup.h"
#include "PictureIcons.h"
#include "PropsBoxHandler.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ControlGroups.h"
#include "zsframework/EditorHost.h"
#include "zsframework/GroupBox.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zshell/Attribute.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZShell::Attribute;
using ZShell::AttributeProvider;

// The group box takes its help path from here; the constructor of AttributeProviderHandlerImpl
// repeats the same text for the page's description, so a change has to be made in both places.
constexpr const char* kProviderHelpPath = "zstudio/scene/attributeprovider";

// A list with labelled rows.
constexpr const char* kProviderPicture[] = {
    "                ", " ############## ", " #oooooooooooo# ", " #o..o.......o# ",
    " #oooooooooooo# ", " #o..o.......o# ", " #oooooooooooo# ", " #o..o.......o# ",
    " #oooooooooooo# ", " #o..o.......o# ", " #oooooooooooo# ", " #o..o.......o# ",
    " #oooooooooooo# ", " ############## ", "                ", "                ",
};
// One line for each character that the picture uses: the blank is transparent, the other three
// have a colour. A new character in the picture needs its own line here.
constexpr const char* kProviderColours = "  c None\n# c #303030\no c #F0F0E0\n. c #5070A0\n";

// The object's attributes by (id, slot), the first of a key kept.
std::map<std::pair<uint32_t, uint32_t>, ZUtils::Ptr<Attribute>> attributesOf(Entry* entry)
{
    // The map's ordering is part of the result: APControlImpl makes its values in this order, and
    // the slot selector derives its own order from it. The map holds its attributes by Ptr, so
    // they stay usable after the provider and the collector are released on return.
    std::map<std::pair<uint32_t, uint32_t>, ZUtils::Ptr<Attribute>> found;
    ZUtils::Ptr<AttributeProvider> provider;
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    // A null entry, an object that is no attribute provider and a provider that gives no collector
    // all end as an empty map, so callers simply loop over nothing.
    if (!entry || ZUtils::failed(entry->getObject(AttributeProvider::kIID, provider.putVoid())) || !provider ||
        ZUtils::failed(provider->getAttributes(all.put())) || !all)
        return found;
    all->reset();
    ZUtils::forEachOffering<Attribute>(all.get(), [&](Attribute* attribute) {
        // emplace does nothing when the key is there already, so a second attribute with the same
        // id and slot is dropped, not swapped in.
        found.emplace(std::make_pair(attribute->getId(), attribute->getSlot()), ZUtils::Ptr<Attribute>(attribute));
    });
    return found;
}

// The description of a value of the kind (the attribute's Color4b type picks the
// colour editor); read-only is set for kinds that cannot be edited here.
ZUtils::Ptr<ControlDesc> describeKind(uint32_t kind, uint32_t type, const ValueTexts& texts, bool* readOnly)
{
    // readOnly is only ever raised here, never cleared, so an attribute that is read-only by
    // itself stays so whatever its kind.
    switch (kind) {
    case kBoolValue:
        return makePlainValueDesc(texts, 0);
    case kObjectValue:
        return makeObjectValueDesc(texts, ZUtils::Unknown::kIID, 1, true, false);
    case kVec3Value:
    case kVec4Value:
        // The value kind alone can't tell a colour from a vector. A Color4b and a quaternion
        // attribute both come here as kVec4Value, and only the first gets the colour editor; the
        // other gets plain fields.
        return type == ZShell::kAttributeColor4b ? createColorValueDesc(texts, 1) : makePlainValueDesc(texts, 1);
    case kMatrixValue:
        *readOnly = true;
        return makeMatrixValueDesc(texts, 0);
    // Neither kind has an editor here, so both get a text description, which is why the value must
    // not be writable.
    case kNoValue:
    case kUUIDValue:
        *readOnly = true;
        return makeTextValueDesc(texts, 0);
    default:
        return makePlainValueDesc(texts, 1);
    }
}

// The page's value of one attribute: kind and description from the attribute's
// description in the scene manager when there is one, else from its type.
ZUtils::Ptr<AttrValueImpl> makeAttributeValue(Entry* entry, Attribute* attribute)
{
    const uint32_t id = attribute->getId();
    const int32_t slot = static_cast<int32_t>(attribute->getSlot());
    bool readOnly = attribute->isReadOnly();
    uint32_t kind = 0;
    ZUtils::Ptr<ControlDesc> description;
    ZUtils::String label;
    ZUtils::Ptr<SceneMgr> scenes = createHostService<SceneMgr>(kSceneMgrClass);
    ZUtils::Ptr<AttrDesc> known;
    // The lookup gets a copy, so id stays the attribute's own number for the symbol name and the
    // key made below.
    uint32_t asked = id;
    if (scenes && ZUtils::succeeded(scenes->getAttrDesc(entry, asked, known.put())) && known) {
        ZUtils::Ptr<ValueDesc> given;
        if (ZUtils::succeeded(known->getValueDesc(given.put())) && given)
            description.query(given.get());
        // A negative or zero type becomes 0, which shownValueKind takes as "not described" and
        // replaces with the kind that belongs to the attribute's type.
        kind = known->getValueType() > 0 ? static_cast<uint32_t>(known->getValueType()) : 0;
        if (known->getName() && *known->getName())
            label = known->getName();
    }
    // A kind the attribute is not shown as takes its description with it.
    if (const uint32_t shown = shownValueKind(kind, attribute->getType()); shown != kind) {
        // Description and kind have to agree, since the value reads variants of this kind.
        // Example: a two-component description found for a Vec3f attribute gives kind kVec3Value
        // here, and the two-component description is dropped so that describeKind makes a fitting
        // one.
        kind = shown;
        description = nullptr;
    }
    // The label comes from the scene manager's description when that has a name, and this holds
    // even if the description itself was dropped above. Only an empty label falls back to the
    // symbol name of the id.
    if (label.utf8()[0] == '\0')
        appendSymbolName(id, label);
    // The key is made from id and slot together, so the same attribute id in two slots gives two
    // different keys.
    ZUtils::String key;
    formatAttributeRef({id, slot}, key);
    if (!description)
        description =
            describeKind(kind, attribute->getType(), {key.utf8(), label.utf8(), label.utf8(), nullptr}, &readOnly);
    // The value gets the attribute itself besides the description, because it reads and writes the
    // attribute directly.
    return ZUtils::make<AttrValueImpl>(entry, attribute, description.get(), kind, readOnly);
}

// The two classes refer to each other. The handler's constructor and showSlot call values(), so
// their bodies follow the full definition of APControlImpl.
class APControlImpl;

// The group box for one control. It has child handlers and rows for a single slot at a time:
// choosing another slot drops them and builds new ones from the control's values, which themselves
// stay as they are.
class APControlHandlerImpl final : public QComboBoxSS, public PropsBoxHandler {
public:
    APControlHandlerImpl(QWidget* parent, APControlImpl* control);
    ~APControlHandlerImpl() override { clearRows(); }

    // Counts the handlers of the shown slot only, so the count and the indices change with each
    // slot switch.
    uint32_t getHandlerCount() override { return static_cast<uint32_t>(mChildren.size()); }
    // Hands out an added reference that the caller has to release; an index past the end gives
    // null and kInvalidData.
    ZUtils::Result getHandler(uint32_t index, ControlHandler** out) override
    {
        *out = index < mChildren.size() ? ZUtils::Ptr<ControlHandler>(mChildren[index]).detach() : nullptr;
        return *out ? ZUtils::kSuccess : ZUtils::kInvalidData;
    }
    ZUtils::Result update() override
    {
        for (const ZUtils::Ptr<ControlHandler>& child : mChildren)
            child->update();
        return ZUtils::kSuccess;
    }

protected:
    void onComboActivated(int index) override { showSlot(index); }

private:
    void clearRows()
    {
        // Forgetting the shown index first lets showSlot build any slot afterwards. The handlers
        // are let go before the rows that carry their widgets are removed.
        mShown = -1;
        mChildren.clear();
        mLabels.clear();
        // The box can be gone before the handler, for instance when the destructor calls this;
        // then there are no rows left to remove.
        if (mBox) {
            for (uint32_t row : mRows)
                mBox->removeRow(row);
        }
        mRows.clear();
        // With the value rows gone, the selector's label is the only one left to set the label
        // column's width.
        setOwnLabelWidth(mSelectorWidth);
    }
    void showSlot(int index);

    APControlImpl* mControl;
    QComboBox* mSlots = nullptr;
    // Runs parallel to the combo box items: item i stands for slot mSlotList[i], and showSlot
    // relies on it.
    std::vector<uint32_t> mSlotList;
    std::vector<ZUtils::Ptr<ControlHandler>> mChildren;
    // The row numbers that addRow gave for the value rows. The selector's row and the separator
    // are not among them, so clearRows leaves those in place.
    std::vector<uint32_t> mRows;
    int32_t mSelectorWidth = 0;
    // Index into mSlotList of the slot on display, -1 when there is none.
    int mShown = -1;
};

// Holds the values of one entry's attributes and the handlers that show them. The values are made
// once, in the constructor, so an attribute that the object gains later has no row until a new
// control is made.
class APControlImpl final : public ControlGroupBase<> {
public:
    APControlImpl(GroupDesc* page, Entry* entry)
    {
        setDesc(page);
        for (const auto& [key, attribute] : attributesOf(entry)) {
            if (ZUtils::Ptr<AttrValueImpl> value = makeAttributeValue(entry, attribute.get()))
                mValues.push_back(value);
        }
    }

    const std::vector<ZUtils::Ptr<AttrValueImpl>>& values() const { return mValues; }

    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        // The handler goes out as the caller's; mHandlers only keeps a plain pointer, so
        // removeHandler has to run before the handler is destroyed.
        auto* handler = new (ZUtils::CAllocator::theAllocator()) APControlHandlerImpl(parentWidgetOf(parent), this);
        *out = static_cast<ControlGroupHandler*>(handler);
        mHandlers.push_back(handler);
        return ZUtils::kSuccess;
    }
    ZUtils::Result updateHandlers() override
    {
        ControlGroupBase::updateHandlers();
        // Each value compares its attribute with what it last knew and tells its own handlers, so
        // changes made outside the page show up.
        for (const ZUtils::Ptr<AttrValueImpl>& value : mValues)
            value->updateHandlers();
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeHandler(ControlHandler* handler) override
    {
        mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                       [handler](APControlHandlerImpl* held) {
                                           // The handler class has more than one base, so the held
                                           // pointer is converted the same way as in createHandler
                                           // before the two are compared.
                                           return static_cast<ControlGroupHandler*>(held) == handler;
                                       }),
                        mHandlers.end());
        return ZUtils::kSuccess;
    }

private:
    std::vector<ZUtils::Ptr<AttrValueImpl>> mValues;
    std::vector<APControlHandlerImpl*> mHandlers;
};

APControlHandlerImpl::APControlHandlerImpl(QWidget* parent, APControlImpl* control)
    : PropsBoxHandler(static_cast<Control*>(control), new PropsGroupBox(false, parent, kAttributeProviderBoxName),
                      kAttributeProviderBoxName, kProviderHelpPath),
      mControl(control)
{
    mSlots = new QComboBox(mBox.data());
    mSlots->setObjectName(kAttributeProviderSlotComboName);
    mSlots->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QLabel* label = mBox->addRow(QObject::tr("Select Slot:"), mSlots);
    mSelectorWidth = label->sizeHint().width();
    QFrame* line = mBox->addSeparator();
    // The slots in the order they first appear (the values are by id, then slot).
    for (const ZUtils::Ptr<AttrValueImpl>& value : mControl->values()) {
        // Example: values with (id, slot) of (1, 0), (1, 2) and (3, 1) give the list 0, 2, 1,
        // which is neither sorted nor meant to be.
        const uint32_t slot = value->attribute()->getSlot();
        if (std::find(mSlotList.begin(), mSlotList.end(), slot) == mSlotList.end())
            mSlotList.push_back(slot);
    }
    for (uint32_t slot : mSlotList)
        mSlots->addItem(QStringLiteral("%1").arg(slot));
    // With a single slot or none there is nothing to choose, so the combo box, its label and the
    // separator are hidden.
    const bool choosing = mSlotList.size() >= 2;
    for (QWidget* widget : {static_cast<QWidget*>(mSlots), static_cast<QWidget*>(label), static_cast<QWidget*>(line)}) {
        widget->setEnabled(choosing);
        widget->setVisible(choosing);
    }
    setOwnLabelWidth(mSelectorWidth);
    // An object without attributes has no slots, and the box then stays without value rows.
    if (!mSlotList.empty())
        showSlot(0);
    // Connected after the first slot is filled. QComboBox sends activated for the user's choices
    // only, so setting the index in code does not come back here.
    QObject::connect(mSlots, &QComboBox::activated, this, &QComboBoxSS::onSlotComboActivated);
}

void APControlHandlerImpl::showSlot(int index)
{
    // Choosing the slot already on display keeps its rows, and with them whatever state their
    // editors have.
    if (index == mShown || index < 0 || static_cast<size_t>(index) >= mSlotList.size() || !mBox)
        return;
    clearRows();
    const uint32_t slot = mSlotList[static_cast<size_t>(index)];
    ZUtils::Ptr<WidgetParent> inside = widgetParent(mBox.data());
    // Starts from the selector's label, so the column never gets narrower than that label even
    // when the value labels are short.
    int32_t widest = mSelectorWidth;
    for (const ZUtils::Ptr<AttrValueImpl>& value : mControl->values()) {
        if (value->attribute()->getSlot() != slot)
            continue;
        ZUtils::Ptr<ControlDesc> description;
        value->getDesc(description.put());
        ZUtils::Ptr<ControlHandler> handler;
        value->createHandler(inside.get(), handler.put());
        QWidget* widget = handler ? static_cast<QWidget*>(handler->getWidget()) : nullptr;
        // A handler without a widget is still kept and updated, while a value without a handler
        // only has a row; mChildren can therefore be shorter than mRows.
        if (handler)
            mChildren.push_back(handler);
        // A value that gives no widget gets an empty one, so its label still appears in the page.
        if (!widget) {
            widget = new QWidget(mBox.data());
            widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        }
        const QString text = QString::fromUtf8(description ? description->getLabel() : "");
        uint32_t row = 0;
        QLabel* label = mBox->addRow(text, widget, &row);
        mLabels.emplace_back(label);
        mRows.push_back(row);
        widest = std::max(widest, label->sizeHint().width());
    }
    setOwnLabelWidth(widest);
    // Set only now, because clearRows above has put it back to -1.
    mShown = index;
    // Keeps the combo box from sending signals while its index is set to match the rows.
    const QSignalBlocker quiet(mSlots);
    mSlots->setCurrentIndex(index);
}

class AttributeProviderHandlerImpl final : public SceneHandlerBase<> {
public:
    AttributeProviderHandlerImpl()
    {
        describe("AttributeProvider", "An object that exposes attributes.",
                 registerPictureIcon("zstudio:scene:attributeprovider", kProviderPicture, kProviderColours).get(),
                 {AttributeProvider::kIID});
        mPage = createPageDesc("Attributes", nullptr, nullptr, "zstudio/scene/attributeprovider");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Answers success for other interface ids, with nothing added, as this handler only has a
        // page for the one it describes.
        if (id != AttributeProvider::kIID)
            return ZUtils::kSuccess;
        return addEntryControlToPage(object, page,
                                     [this](Entry* entry) { return ZUtils::make<APControlImpl>(mPage.get(), entry); });
    }

    // The entries of the objects that object attributes hold.
    ZUtils::Result getReferencedObjects(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        // Both objects are made before any work; if either is missing the call fails and the
        // caller's pointer stays null.
        ZUtils::Ptr<ObjectList> list(kObjectListClass);
        ZUtils::Ptr<ObjectSet> set(kObjectSetClass);
        if (!list || !set)
            return ZUtils::kFailure;
        ZUtils::Ptr<Entry> entry;
        // A null object leaves the entry null, attributesOf then returns an empty map, and the
        // caller gets a set with an empty list.
        if (object)
            entry.query(object);
        for (const auto& [key, attribute] : attributesOf(entry.get())) {
            ZUtils::Ptr<ZUtils::Unknown> held;
            // Only attributes of the object type that hold something now are followed; a null
            // reference is skipped.
            if (attribute->getType() != ZShell::kAttributeObject ||
                ZUtils::failed(attribute->getUnknown(ZUtils::Unknown::kIID, held.putVoid())) || !held)
                continue;
            // An object for which no entry is found is left out, since the list is one of entries.
            if (ZUtils::Ptr<Entry> referenced = findEntry(held.get()))
                list->add(referenced.get(), 0);
        }
        // The list is complete before the set gets it, and detach passes the set's reference to
        // the caller.
        set->setList(list.get());
        *out = static_cast<ZUtils::Unknown*>(set.detach());
        return ZUtils::kSuccess;
    }

private:
    // One description for the handler's lifetime, shared by every control that createControls
    // makes.
    ZUtils::Ptr<GroupDesc> mPage;
};

const PluginSingleton<AttributeProviderHandlerImpl> sAttributeProviderHandler(kAttributeProviderHandlerClass,
                                                                              "ZStudio::AttributeProviderHandlerImpl",
                                                                              "AttributeProviderHandler", "zsscene");
using AttributeProviderSceneInterfaceDescBase0 = SceneInterfaceDescOf<AttributeProvider>;
using AttributeProviderSceneInterfaceDescBase = AttributeProviderSceneInterfaceDescBase0;
const SceneDescClass<AttributeProviderSceneInterfaceDescBase> sAttributeProviderInterfaceDesc(
    AttributeProvider::kIID, "ZShell::AttributeProvider", "zsscene");

} // namespace

} // namespace ZStudio
