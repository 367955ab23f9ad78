// What is where: type checks and the typed setters and getters; saved states;
// compilation and the operations with a render context; the stored form.
#include "StateBlockImpl.h"

#include <iterator>
#include <type_traits>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderStateProvider.h"
#include "zutils/Log.h"
#include "zutils/LogSite.h"

namespace ZRender {

namespace {

// Keeps a set of typed render states, plus states copied from the device and states fed by
// attribute providers, and plays them onto a draw device. Setters check types, store into maps and
// raise mDirty; compile turns the typed maps into mDeviceBlock and the saved keys into mSavedBlock
// when that flag is up. apply and addOverride compile first, then resolve copied and provided
// states into the same device block, since their values can change without the block being edited.
// Attributes point straight into the map values, so map nodes are retired and reused instead of
// destroyed.
constexpr uint32_t kFirstStandardState = 0x20000;
constexpr uint32_t kLastStandardState = 0x20064;

// Any type without a branch of its own falls through to Vec4i, so a new value type needs a branch
// before it can be stored correctly.
template <class T>
constexpr uint32_t typeCode()
{
    if constexpr (std::is_same_v<T, bool>)
        return ZDraw::kStateBool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return ZDraw::kStateInt;
    else if constexpr (std::is_same_v<T, float>)
        return ZDraw::kStateFloat;
    else if constexpr (std::is_same_v<T, ZDraw::Vec4f>)
        return ZDraw::kStateVec4f;
    else if constexpr (std::is_same_v<T, ZDraw::Matrix4f>)
        return ZDraw::kStateMatrix;
    else
        return ZDraw::kStateVec4i;
}

const char* typeName(uint32_t type)
{
    // Indexed by type code, so the order of the names has to follow the ZDraw codes. A code of 7
    // or more falls outside the table and gives the fallback text.
    static const char* const kNames[] = {"void", "bool", "int", "float", "Vec4f", "Matrix4f", "Vec4i"};
    return type < std::size(kNames) ? kNames[type] : "<unknown>";
}

const char* nameOf(uint32_t id)
{
    // The fallback keeps a null pointer from reaching the %s of the messages that use this name.
    const char* name = symbolName(id);
    return name ? name : "?";
}

ZUtils::Result codeValue(ZIO::Codec* codec, bool& value)
{
    return codec->codeBool("value", &value);
}
ZUtils::Result codeValue(ZIO::Codec* codec, int32_t& value)
{
    return codec->codeInt32("value", &value);
}
ZUtils::Result codeValue(ZIO::Codec* codec, float& value)
{
    return codec->codeFloat("value", &value);
}
ZUtils::Result codeValue(ZIO::Codec* codec, ZDraw::Vec4f& value)
{
    return codec->codeVec4f("value", &value);
}
ZUtils::Result codeValue(ZIO::Codec* codec, ZDraw::Matrix4f& value)
{
    // A matrix is stored as four row vectors under separate names. Renaming one would make forms
    // already stored unreadable, and the loop stops at the first row that fails.
    static const char* const kRows[] = {"value[0]", "value[1]", "value[2]", "value[3]"};
    ZUtils::Result result = ZUtils::kSuccess;
    for (unsigned row = 0; row < 4 && ZUtils::succeeded(result); ++row)
        result = codec->codeVec4f(kRows[row], &value[row]);
    return result;
}

ZUtils::Result codeKey(ZIO::Codec* codec, SymbolSlotKey& key)
{
    ZUtils::Result result = codec->codeSymbol("id", &key.symbol);
    return ZUtils::succeeded(result) ? codec->codeUInt32("index", &key.slot) : result;
}

// `store` (key, value) puts a read entry into the list.
template <class T, class Store>
ZUtils::Result codeTypedList(ZIO::Codec* codec, const char* group, std::map<SymbolSlotKey, T>& entries, Store store)
{
    // A null entry means one is being read: key and value start empty, are filled by the codec and
    // reach the list only if both parts succeed. When writing, copies of the entry are coded, so
    // the map is not touched.
    return codeEntryGroup(codec, group, entries, [&](std::pair<const SymbolSlotKey, T>* entry) {
        SymbolSlotKey key = entry ? entry->first : SymbolSlotKey{};
        T value = entry ? entry->second : T{};
        ZUtils::Result result = codeKey(codec, key);
        if (ZUtils::succeeded(result))
            result = codeValue(codec, value);
        if (!entry && ZUtils::succeeded(result))
            store(key, value);
        return result;
    });
}

// Adds the keys of a map keyed by SymbolSlotKey to the collector, in the map's order.
ZUtils::Result collectKeys(const auto& entries, ZUtils::SymbolPlusSlotCollector* into)
{
    for (const auto& entry : entries) {
        ZUtils::SymbolPlusSlot item{entry.first.symbol, entry.first.slot};
        ZUtils::Result result = into->add(1, &item);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// The context's draw device, or null.
ZUtils::Ptr<ZDraw::Renderer> deviceOf(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (context)
        context->getRenderer(device.put());
    return device;
}

} // namespace

StateBlockImpl::StateBlockImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

// Used by edits that alter what the block holds. It marks the object modified and also makes the
// next compile refill the device blocks.
void StateBlockImpl::changed()
{
    markModified(static_cast<StateBlock*>(this));
    mDirty = true;
}

ZUtils::Result StateBlockImpl::stateType(uint32_t id, uint32_t& type)
{
    // Types recorded in mTypes win over the describer. The range is inclusive at both ends:
    // 0x20064 may go to the describer, while 0x20065 is known only if an earlier set, copy or read
    // recorded it.
    auto known = mTypes.find(id);
    if (known != mTypes.end()) {
        type = known->second;
        return ZUtils::kSuccess;
    }
    if (id < kFirstStandardState || id > kLastStandardState || !mDescriber)
        return ZUtils::kFailure;
    type = mDescriber->getStateType(id);
    return ZUtils::kSuccess;
}

// missingAllowed separates writing from reading: a setter may introduce an unknown id, but a
// getter has to report it as not found. A known id of another type is an error for both.
ZUtils::Result StateBlockImpl::checkStateType(uint32_t id, uint32_t expected, bool missingAllowed)
{
    uint32_t type = 0;
    if (ZUtils::failed(stateType(id, type))) {
        if (missingAllowed)
            return ZUtils::kSuccess;
        return ZUtils::raiseErrorf(kStateNotFound, renderCategory().id(), "Shader state %s not found", nameOf(id));
    }
    if (type == expected)
        return ZUtils::kSuccess;
    return ZUtils::raiseErrorf(kStateTypeMismatch, renderCategory().id(),
                               "Shader state type mismatch: %s is type %s, not %s", nameOf(id), typeName(type),
                               typeName(expected));
}

bool StateBlockImpl::holds(uint32_t id) const
{
    // Finds an id under any slot, relying on keys being ordered by symbol and then slot. With only
    // {7, 3} stored, a search from {7, 0} lands on {7, 3} and the symbols match; with only {9, 0}
    // it lands there and they don't.
    auto holdsIn = [id](const auto& entries) {
        auto first = entries.lower_bound(SymbolSlotKey{id, 0});
        return first != entries.end() && first->first.symbol == id;
    };
    return std::apply([&](const auto&... lists) { return (holdsIn(lists) || ...); }, mLists) || holdsIn(mCopies) ||
           holdsIn(mProvided);
}

template <class T>
ZUtils::Result StateBlockImpl::set(uint32_t id, uint32_t index, const T& value)
{
    ZUtils::Result result = checkStateType(id, typeCode<T>(), true);
    if (ZUtils::failed(result))
        return result;
    // The first set fixes the type of an unknown id. After a float is stored under it, setting a
    // Vec4f fails with kStateTypeMismatch, and the value already held stays as it was because the
    // check precedes the store.
    mTypes[id] = typeCode<T>();
    store(SymbolSlotKey{id, index}, value);
    changed();
    return ZUtils::kSuccess;
}

template <class T>
void StateBlockImpl::store(const SymbolSlotKey& key, const T& value)
{
    List<T>& entries = list<T>();
    // A key that was retired gets its old map node back before the value is assigned. The value
    // thus keeps its address, which an attribute declared on it may still point to. It also keeps
    // a key from being in both the live and the retired list.
    if (!entries.count(key)) {
        auto old = retired<T>().extract(key);
        if (old)
            entries.insert(std::move(old));
    }
    entries[key] = value;
}

void StateBlockImpl::retireTypedStates()
{
    // Moves whole nodes with extract and insert, which leaves the address of each value unchanged.
    // Clearing the maps would free values that declared attributes still refer to. Insertion finds
    // no duplicate because store takes a key out of the retired list when it brings it back.
    auto retire = [](auto& from, auto& into) {
        while (!from.empty())
            into.insert(from.extract(from.begin()));
    };
    retire(list<bool>(), retired<bool>());
    retire(list<int32_t>(), retired<int32_t>());
    retire(list<float>(), retired<float>());
    retire(list<ZDraw::Vec4f>(), retired<ZDraw::Vec4f>());
    retire(list<ZDraw::Vec4i>(), retired<ZDraw::Vec4i>());
    retire(list<ZDraw::Matrix4f>(), retired<ZDraw::Matrix4f>());
}

// Each attribute receives the address of the value inside its map, so the entry has to outlive the
// attribute; retireTypedStates and store are built around that.
void StateBlockImpl::declareAttributes()
{
    for (auto& [key, value] : list<bool>())
        declareBoolAttribute(&value, key.symbol, key.slot);
    for (auto& [key, value] : list<int32_t>())
        declareIntAttribute(&value, key.symbol, key.slot);
    for (auto& [key, value] : list<float>())
        declareFloatAttribute(&value, key.symbol, key.slot);
    for (auto& [key, value] : list<ZDraw::Vec4f>())
        declareVec4fAttribute(&value, key.symbol, key.slot);
    for (auto& [key, value] : list<ZDraw::Matrix4f>())
        declareMatrix4fAttribute(&value, key.symbol, key.slot);
}

ZUtils::Result StateBlockImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // The attribute works on the stored value itself, so there is nothing to copy here. Only the
    // device block is out of date, and mDirty has compile refill it.
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    mDirty = true;
    return ZUtils::kSuccess;
}

template <class T>
ZUtils::Result StateBlockImpl::get(uint32_t id, uint32_t index, T& value)
{
    ZUtils::Result result = checkStateType(id, typeCode<T>(), false);
    if (ZUtils::failed(result))
        return result;
    // Tells apart two ways of having no value: kStateNotHeld when the id is under no slot at all,
    // kFailure when it is held but not as a typed value at this index. In both cases value is left
    // unchanged.
    if (!holds(id))
        return kStateNotHeld;
    auto entry = list<T>().find(SymbolSlotKey{id, index});
    if (entry == list<T>().end())
        return ZUtils::kFailure;
    value = entry->second;
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::setState(uint32_t id, uint32_t index, int32_t value)
{
    // Integers are accepted for boolean states and reduced to true or false. Setting 2 stores
    // true, and the integer getState then returns 1. An id of unknown type is taken as an integer.
    uint32_t type = 0;
    if (ZUtils::succeeded(stateType(id, type)) && type == ZDraw::kStateBool)
        return set(id, index, value != 0);
    return set(id, index, value);
}

ZUtils::Result StateBlockImpl::getState(uint32_t id, uint32_t index, int32_t& value)
{
    uint32_t type = 0;
    if (ZUtils::succeeded(stateType(id, type)) && type == ZDraw::kStateBool) {
        bool on = false;
        ZUtils::Result result = get(id, index, on);
        if (ZUtils::succeeded(result))
            value = on ? 1 : 0;
        return result;
    }
    return get(id, index, value);
}

// Any failure reads as false, whether the id is unknown, has another type or has no value at this
// index.
bool StateBlockImpl::isStateEnabled(uint32_t id, uint32_t index)
{
    bool on = false;
    return ZUtils::succeeded(get(id, index, on)) && on;
}

ZUtils::Result StateBlockImpl::clear()
{
    // Typed values are retired, not erased, to keep their addresses valid. mTypes is left alone,
    // so an id keeps its type across a clear and still refuses values of another.
    retireTypedStates();
    mCopies.clear();
    mProvided.clear();
    mSaved.clear();
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::getStates(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::lastError();
    ZUtils::Result result = ZUtils::kSuccess;
    // After a failure the remaining calls do nothing, and out stays null. Keys come grouped by
    // container, and one that has both a typed value and a copy or provider is added once for
    // each.
    auto collect = [&](const auto& entries) {
        if (ZUtils::succeeded(result))
            result = collectKeys(entries, keys.get());
    };
    collect(list<bool>());
    collect(list<int32_t>());
    collect(list<float>());
    collect(list<ZDraw::Vec4f>());
    collect(list<ZDraw::Matrix4f>());
    collect(mCopies);
    collect(mProvided);
    // The collector's reference passes to the caller only on success; otherwise keys releases it.
    if (ZUtils::succeeded(result))
        *out = keys.detach();
    return result;
}

ZUtils::Result StateBlockImpl::addSavedState(uint32_t id, uint32_t index)
{
    mSaved.insert(SymbolSlotKey{id, index});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::getSavedStates(ZUtils::SymbolPlusSlotCollector** out)
{
    return collectSymbolSlots(
        mSaved,
        [](const SymbolSlotKey& key) {
            return ZUtils::SymbolPlusSlot{key.symbol, key.slot};
        },
        out);
}

ZUtils::Result StateBlockImpl::makeDeviceBlock(RenderContext* context, ZUtils::Ptr<ZDraw::StateBlock>& block)
{
    // An existing block is emptied and reused, which keeps the same object across recompiles.
    // removeOverride depends on this, as it must hand the device the block that addOverride gave
    // it. The context's device is needed only the first time.
    if (block)
        return block->clear();
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    if (!device)
        return ZUtils::raiseError(ZUtils::kFailure, "The render context has no draw device", renderCategory().id());
    return device->createStateBlock(block.put());
}

template <class Target>
ZUtils::Result StateBlockImpl::writeTypedStates(Target* target) const
{
    ZUtils::Result result = ZUtils::kSuccess;
    std::apply(
        [&](const auto&... lists) {
            // One loop serves both a device block and a shader, since each takes setState with the
            // typed value. Once a call fails, the remaining lists return at their first entry, so
            // the first error is the one reported.
            auto write = [&](const auto& entries) {
                for (const auto& [key, value] : entries) {
                    if (ZUtils::failed(result))
                        return;
                    result = target->setState(key.symbol, key.slot, value);
                }
            };
            (write(lists), ...);
        },
        mLists);
    return result;
}

ZUtils::Result StateBlockImpl::compile(RenderContext* context)
{
    // Has to run before the mDirty test, because updating an attribute can lead to
    // attributeChanged, which raises the flag.
    if (hasAttributes())
        updateAttributes();
    if (!mDirty)
        return ZUtils::kSuccess;
    ZUtils::Result result = makeDeviceBlock(context, mDeviceBlock);
    if (ZUtils::failed(result))
        return result;
    // Reached only once the device block exists, so a first compile without a draw device fails
    // above and leaves the flag up for another try.
    mDirty = false;
    result = writeTypedStates(mDeviceBlock.get());
    if (ZUtils::failed(result))
        return result;
    // With nothing to save the block is dropped. save and restore test mSaved before they use it,
    // so they don't meet the null pointer.
    if (mSaved.empty()) {
        mSavedBlock.reset();
        return ZUtils::kSuccess;
    }
    result = makeDeviceBlock(context, mSavedBlock);
    if (ZUtils::failed(result))
        return result;
    // Placeholders of the saved states' types: they only make the block hold the keys.
    for (const SymbolSlotKey& key : mSaved) {
        // Saved keys take their type from the describer alone, within the standard range. Any
        // other id gets 0 here and ends in the default case as kStateNotFound.
        uint32_t type = mDescriber && key.symbol >= kFirstStandardState && key.symbol <= kLastStandardState
                            ? mDescriber->getStateType(key.symbol)
                            : 0;
        switch (type) {
        case ZDraw::kStateBool:
            mSavedBlock->setState(key.symbol, key.slot, false);
            break;
        case ZDraw::kStateInt:
            mSavedBlock->setState(key.symbol, key.slot, int32_t{0});
            break;
        case ZDraw::kStateFloat:
            mSavedBlock->setState(key.symbol, key.slot, 0.0f);
            break;
        case ZDraw::kStateVec4f:
            mSavedBlock->setState(key.symbol, key.slot, ZDraw::Vec4f(0.0f));
            break;
        case ZDraw::kStateMatrix:
            mSavedBlock->setState(key.symbol, key.slot, ZDraw::Matrix4f::identity);
            break;
        case ZDraw::kStateVec4i:
            mSavedBlock->setState(key.symbol, key.slot, ZDraw::Vec4i(0));
            break;
        default:
            return ZUtils::raiseError(kStateNotFound, nullptr, renderCategory().id());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::apply(RenderContext* context)
{
    ZUtils::Result result = compile(context);
    if (ZUtils::failed(result))
        return result;
    // Runs on every apply, even when compile had nothing to do, because the device's values and
    // the providers may have changed since. The temporary device pointer lives until the call
    // returns, so the raw pointer is valid throughout.
    resolveDynamicStates(context, deviceOf(context).get());
    return mDeviceBlock->apply();
}

ZUtils::Result StateBlockImpl::addOverride(RenderContext* context)
{
    ZUtils::Result result = compile(context);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    // Copied and provided values are fixed in the block at this point. They are resolved again
    // only by a later apply or addOverride.
    resolveDynamicStates(context, device.get());
    return device ? device->addOverride(mDeviceBlock.get()) : ZUtils::kFailure;
}

ZUtils::Result StateBlockImpl::removeOverride(RenderContext* context)
{
    // Does not compile: the override is identified by the block object, not its contents, and
    // without a device block none can have been added.
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    if (!mDeviceBlock || !device)
        return ZUtils::kFailure;
    return device->removeOverride(mDeviceBlock.get());
}

ZUtils::Result StateBlockImpl::save(RenderContext* context)
{
    if (mSaved.empty())
        return ZUtils::kSuccess;
    // The compile makes sure mSavedBlock holds the current saved keys before capture overwrites
    // its placeholders with the device's values.
    ZUtils::Result result = compile(context);
    return ZUtils::failed(result) ? result : mSavedBlock->capture();
}

ZUtils::Result StateBlockImpl::restore(RenderContext* context)
{
    if (mSaved.empty())
        return ZUtils::kSuccess;
    // Expects that nothing has raised mDirty since save. A recompile at this point would refill
    // mSavedBlock with placeholders in place of the captured values.
    ZUtils::Result result = compile(context);
    return ZUtils::failed(result) ? result : mSavedBlock->apply();
}

ZUtils::Result StateBlockImpl::copyToShader(ZDraw::Shader* shader)
{
    ZUtils::Result result = writeTypedStates(shader);
    // Saved keys carry no value to the shader; they are only registered as shader states. They
    // follow the typed states and are skipped if writing those failed.
    for (const SymbolSlotKey& key : mSaved) {
        if (ZUtils::failed(result))
            break;
        result = shader->addShaderState(key.symbol, key.slot);
    }
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Each later version adds a group to the form: 2 the state types, 3 the copies and 4 the
    // providers. A version 1 form has just the typed lists and saved keys. Groups have to stay in
    // this order to match what is stored.
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    if (version >= 2) {
        result = codeEntryGroup(codec, "userStateTypes", mTypes, [&](std::pair<const uint32_t, uint32_t>* entry) {
            uint32_t id = entry ? entry->first : 0;
            uint32_t type = entry ? entry->second : 0;
            ZUtils::Result r = codec->codeSymbol("key", &id);
            if (ZUtils::succeeded(r))
                r = codec->codeUInt32("value", &type);
            if (!entry && ZUtils::succeeded(r))
                mTypes[id] = type;
            return r;
        });
    }
    // Read entries go through store so that a key already known gets its retired node back.
    // Attributes declared before the read then see the new value at the same address.
    auto storeRead = [this](const SymbolSlotKey& key, const auto& value) { store(key, value); };
    if (codec->isReading())
        retireTypedStates();
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "boolStates", list<bool>(), storeRead);
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "integerStates", list<int32_t>(), storeRead);
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "floatStates", list<float>(), storeRead);
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "vec4fStates", list<ZDraw::Vec4f>(), storeRead);
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "matrixStates", list<ZDraw::Matrix4f>(), storeRead);
    if (ZUtils::succeeded(result)) {
        result = codeEntryGroup(codec, "savedStates", mSaved, [&](const SymbolSlotKey* entry) {
            SymbolSlotKey key = entry ? *entry : SymbolSlotKey{};
            ZUtils::Result r = codeKey(codec, key);
            if (!entry && ZUtils::succeeded(r))
                mSaved.insert(key);
            return r;
        });
    }
    if (ZUtils::succeeded(result) && version >= 3) {
        result =
            codeEntryGroup(codec, "copyStates", mCopies, [&](std::pair<const SymbolSlotKey, SymbolSlotKey>* entry) {
                SymbolSlotKey target = entry ? entry->first : SymbolSlotKey{};
                SymbolSlotKey source = entry ? entry->second : SymbolSlotKey{};
                ZUtils::Result r = codeKey(codec, target);
                if (ZUtils::succeeded(r))
                    r = codeKey(codec, source);
                if (!entry && ZUtils::succeeded(r))
                    mCopies[target] = source;
                return r;
            });
    }
    if (ZUtils::succeeded(result) && version >= 4) {
        result =
            codeEntryGroup(codec, "apStates", mProvided, [&](std::pair<const SymbolSlotKey, ProvidedState>* entry) {
                SymbolSlotKey key = entry ? entry->first : SymbolSlotKey{};
                ZUtils::Ptr<ZShell::AttributeProvider> provider = entry ? entry->second.provider : nullptr;
                ZUtils::Result r = codeKey(codec, key);
                if (ZUtils::succeeded(r))
                    r = codeObjectField(codec, "provider", provider, 4);
                // Only the provider is stored. The attribute starts null and is looked up when the
                // state is first resolved.
                if (!entry && ZUtils::succeeded(r))
                    mProvided[key] = ProvidedState{provider, nullptr};
                return r;
            });
    }
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Copy and attribute-provider states --------------------------------------------------

ZUtils::Result StateBlockImpl::stateType(ZDraw::Renderer* device, uint32_t id, uint32_t& type)
{
    // What the block itself knows comes first; the device is asked only about ids that neither
    // mTypes nor the describer can answer for.
    if (ZUtils::succeeded(stateType(id, type)))
        return ZUtils::kSuccess;
    if (!device)
        return ZUtils::kFailure;
    const char* description = nullptr;
    return device->getUserStateInfo(id, 0, type, description);
}

ZUtils::Result StateBlockImpl::setCopyState(uint32_t id, uint32_t index, uint32_t sourceId, uint32_t sourceIndex)
{
    // The source's type must be known here without a device, or the call fails. The target then
    // takes that type, so a target already known under another type is refused before anything is
    // stored.
    uint32_t type = 0;
    if (ZUtils::failed(stateType(sourceId, type)))
        return ZUtils::kFailure;
    ZUtils::Result result = checkStateType(id, type, true);
    if (ZUtils::failed(result))
        return result;
    mTypes[id] = type;
    mCopies[SymbolSlotKey{id, index}] = SymbolSlotKey{sourceId, sourceIndex};
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::setAttributeProviderState(uint32_t id, uint32_t index,
                                                         ZShell::AttributeProvider* provider)
{
    // A fresh entry drops the attribute found through an earlier provider, so the next resolve
    // looks it up again. No type is recorded for the id; providedState works it out when drawing.
    mProvided[SymbolSlotKey{id, index}] = ProvidedState{provider, nullptr};
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::getCopyState(uint32_t id, uint32_t index, uint32_t& sourceId, uint32_t& sourceIndex)
{
    if (!holds(id))
        return kStateNotHeld;
    auto found = mCopies.find(SymbolSlotKey{id, index});
    if (found == mCopies.end())
        return ZUtils::kFailure;
    sourceId = found->second.symbol;
    sourceIndex = found->second.slot;
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::getAttributeProviderState(uint32_t id, uint32_t index,
                                                         ZShell::AttributeProvider** provider)
{
    if (!holds(id))
        return kStateNotHeld;
    auto found = mProvided.find(SymbolSlotKey{id, index});
    if (found == mProvided.end())
        return ZUtils::kFailure;
    *provider = ZUtils::Ptr<ZShell::AttributeProvider>(found->second.provider).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::copyState(ZDraw::Renderer* device, const SymbolSlotKey& target,
                                         const SymbolSlotKey& source)
{
    uint32_t type = 0;
    ZUtils::Result result = stateType(device, source.symbol, type);
    if (ZUtils::failed(result))
        return result;
    // The argument only selects the type: getState overwrites it with the device's value, which
    // then goes into the device block under the target key. A failed read leaves the block's entry
    // as it was.
    auto copy = [&](auto value) {
        ZUtils::Result r = device->getState(source.symbol, source.slot, value);
        return ZUtils::failed(r) ? r : mDeviceBlock->setState(target.symbol, target.slot, value);
    };
    switch (type) {
    case ZDraw::kStateBool:
        return copy(false);
    case ZDraw::kStateInt:
        return copy(int32_t{0});
    case ZDraw::kStateFloat:
        return copy(0.0f);
    case ZDraw::kStateVec4f:
        return copy(ZDraw::Vec4f(0.0f));
    case ZDraw::kStateMatrix:
        return copy(ZDraw::Matrix4f::identity);
    case ZDraw::kStateVec4i:
        return copy(ZDraw::Vec4i(0));
    default:
        return ZUtils::kSuccess;
    }
}

ZUtils::Result StateBlockImpl::providedState(RenderContext* context, ZDraw::Renderer* device, const SymbolSlotKey& key)
{
    ProvidedState& state = mProvided[key];
    if (!state.provider)
        return ZUtils::kSuccess;
    // A provider that is also a RenderStateProvider gets the context first, so that it can refresh
    // its values before the attribute is read.
    ZUtils::Ptr<RenderStateProvider> dynamic;
    if (ZUtils::succeeded(dynamic.query(state.provider.get())))
        dynamic->update(context);
    if (!state.attribute) {
        // A missing attribute is an expected outcome here, so its error is suppressed and a
        // warning logged instead. Success is returned to let the other states go on, and since the
        // pointer stays null the lookup is repeated at the next resolve.
        ZUtils::ErrorSuppression quiet(ZShell::kNoSuchAttribute);
        if (ZUtils::failed(state.provider->getAttribute(key.symbol, key.slot, state.attribute.put())) ||
            !state.attribute) {
            const char* block = objectName(static_cast<StateBlock*>(this));
            const char* provider = objectName(state.provider.get());
            Z_LOG_WARNING("render", "In stateblock '%s' attribute provider '%s' does not have attribute %s[%d]",
                          block ? block : "", provider ? provider : "", nameOf(key.symbol), static_cast<int>(key.slot));
            return ZUtils::kSuccess;
        }
    }
    ZShell::Attribute* attribute = state.attribute.get();
    // Brings the attribute up to date before its value is read below.
    attribute->update();
    uint32_t type = 0;
    ZUtils::Result result = stateType(device, key.symbol, type);
    if (ZUtils::failed(result))
        return result;
    switch (type) {
    case ZDraw::kStateBool:
        return mDeviceBlock->setState(key.symbol, key.slot, attribute->getBool());
    case ZDraw::kStateInt:
        return mDeviceBlock->setState(key.symbol, key.slot, attribute->getInt());
    case ZDraw::kStateFloat:
        return mDeviceBlock->setState(key.symbol, key.slot, attribute->getFloat());
    case ZDraw::kStateVec4f: {
        ZDraw::Vec4f value(0.0f);
        result = attribute->getVec4f(value);
        return ZUtils::failed(result) ? result : mDeviceBlock->setState(key.symbol, key.slot, value);
    }
    case ZDraw::kStateMatrix: {
        // A null matrix pointer is replaced by the identity, so the state still gets a defined
        // value.
        const ZMath::Matrix4f* value = attribute->getMatrix4f();
        return mDeviceBlock->setState(key.symbol, key.slot, value ? *value : ZDraw::Matrix4f::identity);
    }
    case ZDraw::kStateVec4i:
        return ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, 0);
    default:
        return ZUtils::kSuccess;
    }
}

ZUtils::Result StateBlockImpl::resolveDynamicStates(RenderContext* context, ZDraw::Renderer* device)
{
    if (!mDeviceBlock || !device)
        return ZUtils::kSuccess;
    // Copies read the device before this block is applied, so they all see the earlier values.
    // With A = 1 and B = 2 on the device, copying each from the other gives A = 2 and B = 1. They
    // overwrite typed values under the same key.
    for (const auto& [target, source] : mCopies) {
        ZUtils::Result result = copyState(device, target, source);
        if (ZUtils::failed(result))
            return result;
    }
    // The keys are copied out first, so the loop does not hold an iterator into mProvided while
    // providers run. Coming after the copies, a provided value wins over a copied one for the same
    // key.
    std::vector<SymbolSlotKey> keys;
    for (const auto& entry : mProvided)
        keys.push_back(entry.first);
    for (const SymbolSlotKey& key : keys) {
        ZUtils::Result result = providedState(context, device, key);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
