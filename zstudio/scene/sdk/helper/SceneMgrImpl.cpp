#include "SceneMgrImpl.h"

#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/DrawStateControl.h"
#include "zshell/Attribute.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

// Fills what `into` lacks from `item`: its name when `into` has none, its value
// description, its value type. 0 when it filled anything, else kFailure.
ZUtils::Result merge(AttrDesc* into, AttrDesc* item)
{
    if (!item)
        return ZUtils::kFailure;
    bool filled = false;
    const char* name = into->getName();
    const char* itemName = item->getName();
    if ((!name || !*name) && itemName && *itemName) {
        into->setName(itemName);
        filled = true;
    }
    ZUtils::Ptr<ValueDesc> own, offered;
    into->getValueDesc(own.put());
    item->getValueDesc(offered.put());
    if (!own && offered) {
        into->setValueDesc(offered.get());
        filled = true;
    }
    if (into->getValueType() == 0 && item->getValueType() != 0) {
        into->setValueType(item->getValueType());
        filled = true;
    }
    return filled ? ZUtils::kSuccess : ZUtils::kFailure;
}

// What the class description of the entry's object gives for the attribute.
ZUtils::Ptr<AttrDesc> classSource(Entry* entry, uint32_t& id)
{
    ZUtils::Ptr<ClassDesc> description;
    ZUtils::Ptr<AttrClassDesc> attributes;
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Ptr<AttrDesc> item;
    if (!entry || ZUtils::failed(entry->getClassDesc(description.put())) || !description ||
        ZUtils::failed(attributes.query(description.get())) ||
        ZUtils::failed(entry->getObject(ZUtils::Unknown::kIID, object.putVoid())) || !object ||
        ZUtils::failed(attributes->getAttrDesc(object.get(), id, item.put())))
        item.reset();
    return item;
}

} // namespace

SceneMgrImpl::SceneMgrImpl()
{
    mHelp.addHelpItem("zstudio/scene/index:Scene Contents");
}

SceneMgrImpl::~SceneMgrImpl()
{
    mDescriptions.clear();
}

ZUtils::Result SceneMgrImpl::getAttrDesc(Entry* entry, uint32_t& attributeId, AttrDesc** out)
{
    ZUtils::Ptr<AttrDesc> description;
    if (ZUtils::failed(description.create(kAttrDescClass)) || !description)
        return ZUtils::kFailure;
    description->setId(attributeId);
    ZUtils::Result result = ZUtils::kFailure;
    auto take = [&](AttrDesc* item) {
        if (ZUtils::succeeded(merge(description.get(), item)))
            result = ZUtils::kSuccess;
    };
    take(classSource(entry, attributeId).get());
    auto registered = mDescriptions.find(attributeId);
    if (registered != mDescriptions.end())
        take(registered->second.get());
    else if (isDrawStateSymbol(attributeId) && ZUtils::failed(result)) {
        ZUtils::Ptr<ValueDesc> own;
        description->getValueDesc(own.put());
        take(drawStateDesc(attributeId, own.get()).get());
    }
    if (ZUtils::failed(result))
        return result;
    *out = description.detach();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<AttrDesc> SceneMgrImpl::drawStateDesc(uint32_t id, ValueDesc* given)
{
    ZDraw::CShaderStateDescriber describer;
    ZUtils::CSymbolManager symbols;
    if (!describer || !symbols)
        return {};
    ZUtils::Ptr<ZShell::Attribute> minimum, maximum;
    describer->createMinimumAttribute(id, minimum.put());
    describer->createMaximumAttribute(id, maximum.put());
    const char* symbol = symbols->isMapped(id) ? symbols->name(id) : "";
    const char* name = symbols->nameLength(id) >= kDrawStatePrefixLength && symbols->isMapped(id)
                           ? symbol + kDrawStatePrefixLength
                           : symbol;
    ZUtils::Ptr<AttrDesc> built;
    if (!buildDrawStateControl(describer->getStateType(id), name, describer->getStateDescription(id), given,
                               minimum.get(), maximum.get(), &built) ||
        !built)
        return {};
    built->setId(id);
    mDescriptions.emplace(id, built);
    return built;
}

ZUtils::Result SceneMgrImpl::classInstalled(const ZUtils::UUID& interfaceId, const ZUtils::UUID&,
                                            ZUtils::Unknown* object, bool installed)
{
    ZUtils::Ptr<ScenePlugin> plugin;
    ZUtils::Ptr<ZUtils::UnknownCollector> items;
    if (interfaceId != ScenePlugin::kIID || !object || ZUtils::failed(plugin.query(object)) ||
        ZUtils::failed(plugin->getItems(items.put())) || !items)
        return ZUtils::kSuccess;
    items->reset();
    ZUtils::forEachOffering<AttrDesc>(items.get(), [&](AttrDesc* description) {
        const uint32_t id = description->getId();
        if (installed)
            mDescriptions.emplace(id, ZUtils::Ptr<AttrDesc>(description));
        else
            mDescriptions.erase(id);
    });
    return ZUtils::kSuccess;
}

// Scene plug-ins for their attribute descriptions; preference plug-ins so that the host
// makes each one, which publishes its preferences in the host's Preferences dialog.
ZUtils::Result SceneMgrImpl::registerUUIDs(ZUtils::UUIDCollector* collector)
{
    const ZUtils::UUID wanted[] = {ScenePlugin::kIID, PreferencePlugin::kIID};
    return collector->add(2, wanted);
}

} // namespace ZStudio
