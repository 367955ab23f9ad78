#include "StudioHost.h"

#include <algorithm>

#include "misc/HostControls.h"
#include "zutils/FactoryRegistration.h"

namespace StudioHost {

namespace {

State* sState = nullptr;

class Variant final : public ZUtils::Implement<ZStudio::Variant> {
public:
    uint32_t getType() override { return mType; }
    ZUtils::Result setFloat(float value) override
    {
        mType = kFloat;
        mFloat = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setUInt(uint32_t value) override
    {
        mType = kUInt;
        mUInt = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result assign(ZStudio::Variant* other) override
    {
        if (other->getType() == kFloat)
            other->getFloat(&mFloat);
        else if (other->getType() == kUInt)
            other->getUInt(&mUInt);
        mType = other->getType();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getFloat(float* out) override
    {
        *out = mType == kUInt ? static_cast<float>(mUInt) : mFloat;
        return mType == kEmpty ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    ZUtils::Result getUInt(uint32_t* out) override
    {
        *out = mType == kFloat ? static_cast<uint32_t>(mFloat) : mUInt;
        return mType == kEmpty ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    bool equals(ZStudio::Variant* other) override
    {
        if (!other || other->getType() != mType)
            return false;
        float f = 0;
        uint32_t u = 0;
        other->getFloat(&f);
        other->getUInt(&u);
        return mType == kEmpty || (mType == kFloat ? f == mFloat : u == mUInt);
    }

private:
    uint32_t mType = kEmpty;
    float mFloat = 0;
    uint32_t mUInt = 0;
};

// Delivers every message at once to the receivers subscribed to its source.
class MessageService final : public ZUtils::Implement<ZStudio::MessageService> {
public:
    ZUtils::Result send(ZUtils::Unknown* source, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        state().sent.push_back({source, message->getType(), ZUtils::Ptr<ZMessage::Message>(message)});
        auto subscriptions = state().subscriptions;
        for (const auto& [subscribed, receiver] : subscriptions) {
            if (subscribed == source)
                receiver->receive(nullptr, source, message);
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result subscribeWithOptions(ZUtils::Unknown* source, ZMessage::Receiver* receiver, uint32_t, uint32_t,
                                        uint32_t) override
    {
        return subscribe(source, receiver);
    }
    ZUtils::Result subscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override
    {
        state().subscriptions.emplace_back(source, receiver);
        return ZUtils::kSuccess;
    }
    ZUtils::Result unsubscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override
    {
        auto& list = state().subscriptions;
        auto found = std::find(list.begin(), list.end(), std::make_pair(source, receiver));
        if (found != list.end())
            list.erase(found);
        return ZUtils::kSuccess;
    }
};

constexpr ZUtils::UUID kMessageServiceClass = ZUtils::UUID::literal("{64FC88F0-DEF6-4A3C-9A38-88898C6391E0}");

class CentralObject final : public ZUtils::Implement<ZStudio::CentralObject> {
public:
    ZUtils::Result getMessageService(ZStudio::MessageService** out) override
    {
        return ZUtils::PtrBase::createInstance(kMessageServiceClass, nullptr, ZStudio::MessageService::kIID,
                                               reinterpret_cast<void**>(out));
    }
};

// Changes the value at once, as the host does after recording the change for undo.
class ValueChangeService final : public ZUtils::Implement<ZStudio::ValueChangeService> {
public:
    ZUtils::Result requestChange(ZStudio::Entry*, ZStudio::Value* value, ZStudio::Variant* variant) override
    {
        ++state().changeRequests;
        return value->setValue(variant);
    }
};

class EntryManager final : public ZUtils::Implement<ZStudio::EntryManager> {
public:
    ZUtils::Result findInterfaceDesc(const ZUtils::UUID& id, ZUtils::Unknown** out) override
    {
        auto found = state().interfaceDescs.find(id);
        *out = found == state().interfaceDescs.end() ? nullptr : found->second.get();
        if (!*out)
            return ZUtils::kFailure;
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result findPlugin(const ZUtils::UUID& id, const ZUtils::UUID& kind, void** out) override
    {
        ++state().pluginLookups;
        *out = nullptr;
        auto found = state().plugins.find(id);
        if (kind != ZStudio::LifetimePlugin::kIID || found == state().plugins.end())
            return ZUtils::kFailure;
        return found->second->queryInterface(kind, out);
    }
    bool isCreatable(const ZUtils::UUID& id) override
    {
        ++state().creatableQuestions;
        return std::find(state().creatable.begin(), state().creatable.end(), id) != state().creatable.end();
    }
};

class ObjectService final : public ZUtils::Implement<ZStudio::ObjectService> {};

// Adds one item of its own, so that tests see it was asked.
class InterfaceCommandService final : public ZUtils::Implement<ZStudio::InterfaceCommandService> {
public:
    ZUtils::Result addCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown*) override
    {
        ZUtils::Ptr<StudioHost::CommandItem> item;
        item.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::CommandItem);
        item->text = "interface commands";
        return menu->addItem(item.get(), 1, 0);
    }
};

class DescObjectFactory final : public ZUtils::Implement<ZStudio::DescObjectFactory> {
public:
    ZUtils::Result setSource(ZUtils::Unknown* source) override
    {
        state().lastFactorySource = ZUtils::Ptr<ZUtils::Unknown>(source);
        return ZUtils::kSuccess;
    }
};

class DescActionFactory final : public ZUtils::Implement<ZStudio::DescActionFactory> {
public:
    ZUtils::Result setClassDesc(ZStudio::ClassDesc* description) override
    {
        state().lastFactoryDesc = ZUtils::Ptr<ZStudio::ClassDesc>(description);
        return ZUtils::kSuccess;
    }
};

class MainWindowService final : public ZUtils::Implement<ZStudio::MainWindowService> {
public:
    ZUtils::Result installPopupHelp(void* widget, ZStudio::PopupHelp* help) override
    {
        state().popupHelps.emplace_back(widget, help);
        return ZUtils::kSuccess;
    }
};

template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const NewEachTime<Variant> sVariant(ZStudio::kVariantClass, "StudioHost::Variant", "Variant");
const Singleton<MessageService> sMessages(kMessageServiceClass, "StudioHost::MessageService", "Messages");
const Singleton<CentralObject> sCentral(ZStudio::kCentralObjectClass, "StudioHost::CentralObject", "Central");
const NewEachTime<ValueChangeService> sChanges(ZStudio::kValueChangeServiceClass, "StudioHost::ValueChanges",
                                               "Value changes");
const Singleton<EntryManager> sEntries(ZStudio::kEntryManagerClass, "StudioHost::EntryManager", "Entries");
const Singleton<ObjectService> sObjects(ZStudio::kObjectServiceClass, "StudioHost::ObjectService", "Objects");
const NewEachTime<InterfaceCommandService> sCommands(ZStudio::kInterfaceCommandServiceClass,
                                                     "StudioHost::InterfaceCommands", "Interface commands");
const NewEachTime<StudioHost::CommandItem> sItems(ZStudio::kCommandItemClass, "StudioHost::CommandItem", "Item");
const NewEachTime<DescObjectFactory> sObjectFactories(ZStudio::kDescObjectFactoryClass, "StudioHost::ObjectFactory",
                                                      "Object factory");
const NewEachTime<DescActionFactory> sActionFactories(ZStudio::kDescActionFactoryClass, "StudioHost::ActionFactory",
                                                      "Action factory");
const NewEachTime<MainWindowService> sWindow(ZStudio::kMainWindowServiceClass, "StudioHost::MainWindow", "Main window");

} // namespace

std::vector<ZMessage::Message*> State::sentOfType(uint32_t type) const
{
    std::vector<ZMessage::Message*> found;
    for (const SentMessage& message : sent) {
        if (message.type == type)
            found.push_back(message.message.get());
    }
    return found;
}

State& state()
{
    if (!sState)
        sState = new State;
    return *sState;
}

void reset()
{
    delete sState;
    sState = new State;
}

ZUtils::Ptr<ZStudio::Variant> floatVariant(float value)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setFloat(value);
    return variant;
}

ZUtils::Ptr<ZStudio::Variant> uintVariant(uint32_t value)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setUInt(value);
    return variant;
}

float floatOf(ZStudio::Variant* variant)
{
    float value = -1000.0f;
    if (variant)
        variant->getFloat(&value);
    return value;
}

ZUtils::Result CommandItem::setCommandId(const ZUtils::UUID& id)
{
    command = id;
    return ZUtils::kSuccess;
}

ZUtils::Result CommandItem::setContext(ZMessage::Message* message)
{
    context = ZUtils::Ptr<ZMessage::Message>(message);
    return ZUtils::kSuccess;
}

ZUtils::Result CommandItem::setText(const char* value)
{
    text = value ? value : "";
    return ZUtils::kSuccess;
}

ZUtils::Result CommandItem::setIcon(ZUtils::Unknown* value)
{
    icon = ZUtils::Ptr<ZUtils::Unknown>(value);
    return ZUtils::kSuccess;
}

ZUtils::Result CommandItem::setOption(int32_t value)
{
    option = value;
    return ZUtils::kSuccess;
}

ZUtils::Result ContextMenu::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    items.emplace_back(static_cast<StudioHost::CommandItem*>(item));
    return ZUtils::kSuccess;
}

std::vector<std::string> ContextMenu::texts() const
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item ? item->text : "-");
    return result;
}

ZUtils::Result ValueHandler::showValue(ZStudio::Variant* value)
{
    shown.push_back(floatOf(value));
    return ZUtils::kSuccess;
}

ZUtils::Result ValueHandler::showLimit(bool maximum, ZStudio::Variant* limit)
{
    limits.emplace_back(maximum, floatOf(limit));
    return ZUtils::kSuccess;
}

RangeDesc::RangeDesc(float low, float high) : minimum(floatVariant(low)), maximum(floatVariant(high)) {}

ZUtils::Result RangeDesc::setLabel(const char* text)
{
    label = text;
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setOption(int32_t value)
{
    option = value;
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                        ZStudio::Control* control)
{
    ZUtils::Ptr<ZStudio::Value> value;
    if (ZUtils::failed(value.query(control)))
        return ZUtils::kFailure;
    return createValueHandler(value.get(), parent, 0, out);
}

ZUtils::Result RangeDesc::createValueHandler(ZStudio::Value* value, ZUtils::Unknown*, uint32_t,
                                             ZStudio::ControlHandler** out)
{
    *out = new (ZUtils::CAllocator::theAllocator()) ValueHandler(value);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::getMinimum(ZStudio::Variant** out)
{
    *out = minimum.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setMinimum(ZStudio::Variant* value)
{
    minimum = ZUtils::Ptr<ZStudio::Variant>(value);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::getMaximum(ZStudio::Variant** out)
{
    *out = maximum.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setMaximum(ZStudio::Variant* value)
{
    maximum = ZUtils::Ptr<ZStudio::Variant>(value);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setDefault(ZStudio::Variant*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setName(const char* text)
{
    name = text;
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setTip(const char* text)
{
    tip = text;
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setHelp(const char* text)
{
    help = text;
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getObjectId(ZStudio::ObjectId* out)
{
    *out = id;
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getClassDesc(ZStudio::ClassDesc** out)
{
    *out = classDesc.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getDatabase(ZStudio::EntryDatabase** out)
{
    *out = database.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    return object ? object->queryInterface(iid, out) : ZUtils::kFailure;
}

Database::Database(const char* name, bool store, uint32_t bytes) : storageName(name), hasStore(store), size(bytes) {}

ZUtils::Result Database::getStorage(ZStudio::EntryStorage** out)
{
    *out = this;
    addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result Database::getStore(ZStudio::EntryStore** out)
{
    *out = hasStore ? this : nullptr;
    if (!hasStore)
        return ZUtils::kFailure;
    addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result Database::getStoredSize(const ZStudio::ObjectId&, uint32_t* bytes)
{
    *bytes = size;
    return ZUtils::kSuccess;
}

ZUtils::Result Page::findValue(ZUtils::Unknown* key, ZStudio::Value** out)
{
    *out = nullptr;
    for (const auto& [known, value] : mKeys) {
        if (known == key) {
            *out = value;
            value->addRef();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

void Page::add(ZUtils::Unknown* key, ZStudio::Value* value)
{
    group.addValue(value);
    mKeys.emplace_back(key, value);
}

} // namespace StudioHost
