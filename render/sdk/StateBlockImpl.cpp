// What is where: type checks and the typed setters and getters; saved states;
// compilation and the operations with a render context; the stored form.
#include "StateBlockImpl.h"

#include <iterator>
#include <type_traits>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zrender/RenderContext.h"
#include "zutils/Log.h"

namespace ZRender {

namespace {

// Both ends are included, so the range covers 101 ids. Their types come from mDescriber unless
// mTypes already has an entry; an id outside the range has a type only once mTypes holds one.
constexpr uint32_t kFirstStandardState = 0x20000;
constexpr uint32_t kLastStandardState = 0x20064;

// The last branch takes every type not named before it, so a new value type without its own branch
// would pass as kStateVec4i and still compile.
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
    // The type code is the index, so the names must stay in the numeric order of the codes. A code
    // of 7 or more gives "<unknown>" instead of reading past the table.
    static const char* const kNames[] = {"void", "bool", "int", "float", "Vec4f", "Matrix4f", "Vec4i"};
    return type < std::size(kNames) ? kNames[type] : "<unknown>";
}

// Never returns null, so the result can go straight into a %s of an error message.
const char* nameOf(uint32_t id)
{
    const char* name = symbolName(id);
    return name ? name : "?";
}

ZUtils::Result codeValue(ZIO::Codec* codec, bool& value) { return codec->codeBool("value", &value); }
ZUtils::Result codeValue(ZIO::Codec* codec, int32_t& value) { return codec->codeInt32("value", &value); }
ZUtils::Result codeValue(ZIO::Codec* codec, float& value) { return codec->codeFloat("value", &value); }
ZUtils::Result codeValue(ZIO::Codec* codec, ZDraw::Vec4f& value) { return codec->codeVec4f("value", &value); }
// A matrix is coded as four row vectors. The loop ends at the first row that fails, and rows
// before it keep what was read, so a caller must check the result before using the value.
ZUtils::Result codeValue(ZIO::Codec* codec, ZDraw::Matrix4f& value)
{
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

// Codes one group of entries: "size", then each entry's fields. Entries that cannot
// be read are dropped; a failure while writing ends the group.
template <class Map, class CodeEntry>
ZUtils::Result codeList(ZIO::Codec* codec, const char* group, Map& entries, CodeEntry codeEntry)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    // Serves both directions: it carries the count to write, or receives the stored count. The old
    // entries are cleared only after this field has been read successfully.
    size_t size = entries.size();
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        entries.clear();
        // Null tells codeEntry to read one entry and insert it itself. The result is not looked
        // at, so with a size of 3 and a failing second entry the loop still goes on to the third.
        for (size_t i = 0; i < size; ++i)
            codeEntry(nullptr);
    } else {
        for (auto& entry : entries) {
            result = codeEntry(&entry);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

template <class T>
ZUtils::Result codeTypedList(ZIO::Codec* codec, const char* group, std::map<SymbolSlotKey, T>& entries)
{
    return codeList(codec, group, entries, [&](std::pair<const SymbolSlotKey, T>* entry) {
        SymbolSlotKey key = entry ? entry->first : SymbolSlotKey{};
        T value = entry ? entry->second : T{};
        ZUtils::Result result = codeKey(codec, key);
        if (ZUtils::succeeded(result))
            result = codeValue(codec, value);
        // Inserts only when both key and value were read, so a half-read entry leaves no default
        // value behind. If the same key is stored twice, the later value wins.
        if (!entry && ZUtils::succeeded(result))
            entries[key] = value;
        return result;
    });
}

// Groups this block never holds entries of; reading one that has entries fails.
ZUtils::Result codeEmptyList(ZIO::Codec* codec, const char* group)
{
    ZUtils::Result result = codec->beginGroup(group);
    size_t size = 0;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    // When writing, size goes in as 0, so this check matters for reading.
    if (ZUtils::succeeded(result) && size != 0)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "State block: %s not supported", group);
    return ZUtils::succeeded(result) ? codec->endGroup(group) : result;
}

ZUtils::Result collectKeys(const auto& keys, ZUtils::SymbolPlusSlotCollector* into)
{
    for (const auto& entry : keys) {
        // Map entries carry the key in first, while entries of mSaved are the key itself. The
        // explicit return type makes the lambda yield a reference into the entry rather than a
        // copy.
        const SymbolSlotKey& key = [&]() -> const SymbolSlotKey& {
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, SymbolSlotKey>)
                return entry;
            else
                return entry.first;
        }();
        ZUtils::SymbolPlusSlot item{key.symbol, key.slot};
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

StateBlockImpl::StateBlockImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

// mDirty stands for both mDeviceBlock and mSavedBlock. Code that alters values or saved keys must
// call this, or set mDirty as onLoaded does, because compile otherwise returns early and keeps the
// old device blocks.
void StateBlockImpl::changed()
{
    markModified(static_cast<StateBlock*>(this));
    mDirty = true;
}

// Types recorded in mTypes win over the describer. Id 0x20065, for example, lies just past the
// standard range and fails here until set() or a stored type list has recorded it. On failure
// `type` is left as it was.
ZUtils::Result StateBlockImpl::stateType(uint32_t id, uint32_t& type)
{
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

// Setters pass missingAllowed as true, because the first set of an unknown id defines its type.
// Getters pass false and get kStateNotFound raised. A known id of another type fails either way.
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
    auto holdsIn = [id](const auto& entries) {
        // Relies on keys being ordered by symbol and then slot, which makes slot 0 the lowest
        // possible key of an id. If id 5 is held only at slot 3, the search for {5, 0} lands on
        // {5, 3} and the symbol matches; if it lands on {6, 0}, id 5 is absent.
        auto first = entries.lower_bound(SymbolSlotKey{id, 0});
        return first != entries.end() && first->first.symbol == id;
    };
    return std::apply([&](const auto&... lists) { return (holdsIn(lists) || ...); }, mLists);
}

// The first successful set fixes the type of an id: after a float is stored under an unknown id,
// setting a Vec4f there fails with kStateTypeMismatch. The check comes before any write, so a
// refused value leaves the block unchanged and not dirty.
template <class T>
ZUtils::Result StateBlockImpl::set(uint32_t id, uint32_t index, const T& value)
{
    ZUtils::Result result = checkStateType(id, typeCode<T>(), true);
    if (ZUtils::failed(result))
        return result;
    mTypes[id] = typeCode<T>();
    list<T>()[SymbolSlotKey{id, index}] = value;
    changed();
    return ZUtils::kSuccess;
}

// Tells three cases apart: an unknown id or wrong type raises an error, an id with no entry at any
// index gives kStateNotHeld, and an id held only at other indexes gives kFailure. With only index
// 0 set, asking for index 1 is the last case. `value` is written on success only.
template <class T>
ZUtils::Result StateBlockImpl::get(uint32_t id, uint32_t index, T& value)
{
    ZUtils::Result result = checkStateType(id, typeCode<T>(), false);
    if (ZUtils::failed(result))
        return result;
    if (!holds(id))
        return kStateNotHeld;
    auto entry = list<T>().find(SymbolSlotKey{id, index});
    if (entry == list<T>().end())
        return ZUtils::kFailure;
    value = entry->second;
    return ZUtils::kSuccess;
}

// Integers are accepted for bool states: setting 7 stores true, and getState then reports 1. An id
// whose type is not known yet is recorded as an integer state.
ZUtils::Result StateBlockImpl::setState(uint32_t id, uint32_t index, int32_t value)
{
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

// Every failure of get counts as off, including a state that is not set or is of another type.
bool StateBlockImpl::isStateEnabled(uint32_t id, uint32_t index)
{
    bool on = false;
    return ZUtils::succeeded(get(id, index, on)) && on;
}

// mTypes is kept, so an id used before still accepts only its recorded type. The device blocks are
// not touched here; the next compile empties or drops them.
ZUtils::Result StateBlockImpl::clear()
{
    std::apply([](auto&... lists) { (lists.clear(), ...); }, mLists);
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
    // The fold visits the lists in order and carries the first failure along, so later lists are
    // skipped. The collector is handed out only if every key went in; otherwise the caller's
    // pointer stays null.
    std::apply(
        [&](const auto&... lists) {
            ((result = ZUtils::succeeded(result) ? collectKeys(lists, keys.get()) : result), ...);
        },
        mLists);
    if (ZUtils::succeeded(result))
        *out = keys.detach();
    return result;
}

// Records only which state to keep. Its value is taken from the device by save().
ZUtils::Result StateBlockImpl::addSavedState(uint32_t id, uint32_t index)
{
    mSaved.insert(SymbolSlotKey{id, index});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::getSavedStates(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::lastError();
    ZUtils::Result result = collectKeys(mSaved, keys.get());
    if (ZUtils::succeeded(result))
        *out = keys.detach();
    return result;
}

// An existing block is emptied and reused, and then the context is not needed. Reuse also keeps
// the pointer stable, so removeOverride can pass the device the same block that addOverride gave
// it, even after a recompile.
ZUtils::Result StateBlockImpl::makeDeviceBlock(RenderContext* context, ZUtils::Ptr<ZDraw::StateBlock>& block)
{
    if (block)
        return block->clear();
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    if (!device)
        return ZUtils::raiseError(ZUtils::kFailure, "The render context has no draw device", renderCategory().id());
    return device->createStateBlock(block.put());
}

// Brings the device side up to date: mDeviceBlock receives the values and mSavedBlock the keys to
// capture. apply, addOverride, save and restore call it first, so setters need no device and
// several changes cost one rebuild.
ZUtils::Result StateBlockImpl::compile(RenderContext* context)
{
    if (!mDirty)
        return ZUtils::kSuccess;
    ZUtils::Result result = makeDeviceBlock(context, mDeviceBlock);
    if (ZUtils::failed(result))
        return result;
    mDirty = false;
    std::apply(
        [&](const auto&... lists) {
            auto write = [&](const auto& entries) {
                for (const auto& [key, value] : entries) {
                    // The result is shared by all lists, so after one failed write no further
                    // entry of this or a later list is sent.
                    if (ZUtils::failed(result))
                        return;
                    result = mDeviceBlock->setState(key.symbol, key.slot, value);
                }
            };
            (write(lists), ...);
        },
        mLists);
    if (ZUtils::failed(result))
        return result;
    // Without saved keys there is no second block; save and restore return before using the
    // pointer in that case.
    if (mSaved.empty()) {
        mSavedBlock.reset();
        return ZUtils::kSuccess;
    }
    result = makeDeviceBlock(context, mSavedBlock);
    if (ZUtils::failed(result))
        return result;
    // Placeholders of the saved states' types: they only make the block hold the keys.
    for (const SymbolSlotKey& key : mSaved) {
        // The type is asked from the describer and not looked up in mTypes. An id outside the
        // standard range gets 0, the code typeName shows as "void".
        uint32_t type = mDescriber && key.symbol >= kFirstStandardState && key.symbol <= kLastStandardState
                            ? mDescriber->getStateType(key.symbol)
                            : 0;
        switch (type) {
        case ZDraw::kStateBool: mSavedBlock->setState(key.symbol, key.slot, false); break;
        case ZDraw::kStateInt: mSavedBlock->setState(key.symbol, key.slot, int32_t{0}); break;
        case ZDraw::kStateFloat: mSavedBlock->setState(key.symbol, key.slot, 0.0f); break;
        case ZDraw::kStateVec4f: mSavedBlock->setState(key.symbol, key.slot, ZDraw::Vec4f(0.0f)); break;
        case ZDraw::kStateMatrix: mSavedBlock->setState(key.symbol, key.slot, ZDraw::Matrix4f::identity); break;
        case ZDraw::kStateVec4i: mSavedBlock->setState(key.symbol, key.slot, ZDraw::Vec4i(0)); break;
        default: return ZUtils::raiseError(kStateNotFound, nullptr, renderCategory().id());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result StateBlockImpl::apply(RenderContext* context)
{
    ZUtils::Result result = compile(context);
    return ZUtils::failed(result) ? result : mDeviceBlock->apply();
}

ZUtils::Result StateBlockImpl::addOverride(RenderContext* context)
{
    ZUtils::Result result = compile(context);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    return device ? device->addOverride(mDeviceBlock.get()) : ZUtils::kFailure;
}

// Does not compile, since removal needs only the identity of the block that was added. It fails if
// no device block was ever made.
ZUtils::Result StateBlockImpl::removeOverride(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device = deviceOf(context);
    if (!mDeviceBlock || !device)
        return ZUtils::kFailure;
    return device->removeOverride(mDeviceBlock.get());
}

// Captures the current device values of the saved keys into mSavedBlock, replacing the
// placeholders that compile put there.
ZUtils::Result StateBlockImpl::save(RenderContext* context)
{
    if (mSaved.empty())
        return ZUtils::kSuccess;
    ZUtils::Result result = compile(context);
    return ZUtils::failed(result) ? result : mSavedBlock->capture();
}

// Must follow save() with no change to this block in between. A setter, addSavedState or clear
// marks the block dirty, and compile would then refill mSavedBlock with placeholders, so false, 0
// or identity would be applied instead of the captured values.
ZUtils::Result StateBlockImpl::restore(RenderContext* context)
{
    if (mSaved.empty())
        return ZUtils::kSuccess;
    ZUtils::Result result = compile(context);
    return ZUtils::failed(result) ? result : mSavedBlock->apply();
}

// Writes from the lists straight to the shader, so neither a compile nor a render context is
// needed. Values go first, then the saved keys; the first failure ends both, and what was already
// written stays in the shader.
ZUtils::Result StateBlockImpl::copyToShader(ZDraw::Shader* shader)
{
    ZUtils::Result result = ZUtils::kSuccess;
    std::apply(
        [&](const auto&... lists) {
            auto write = [&](const auto& entries) {
                for (const auto& [key, value] : entries) {
                    if (ZUtils::failed(result))
                        return;
                    result = shader->setState(key.symbol, key.slot, value);
                }
            };
            (write(lists), ...);
        },
        mLists);
    for (const SymbolSlotKey& key : mSaved) {
        if (ZUtils::failed(result))
            break;
        result = shader->addShaderState(key.symbol, key.slot);
    }
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// The version reported here is also the highest one persist accepts, so a change to the stored
// layout needs a new kVersion and a matching version check there.
ZUtils::Result StateBlockImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CStateBlock::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

// The order of the groups is the format, for reading and writing alike. Version 1 holds the value
// lists and savedStates, version 2 puts userStateTypes in front, and versions 3 and 4 append
// copyStates and apStates. A version 2 form therefore ends after savedStates.
ZUtils::Result StateBlockImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    if (version >= 2) {
        result = codeList(codec, "userStateTypes", mTypes, [&](std::pair<const uint32_t, uint32_t>* entry) {
            uint32_t id = entry ? entry->first : 0;
            uint32_t type = entry ? entry->second : 0;
            ZUtils::Result r = codec->codeSymbol("key", &id);
            if (ZUtils::succeeded(r))
                r = codec->codeUInt32("value", &type);
            // Only a complete pair is recorded, since a default type of 0 would make later typed
            // access to the id fail as a mismatch.
            if (!entry && ZUtils::succeeded(r))
                mTypes[id] = type;
            return r;
        });
    }
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "boolStates", list<bool>());
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "integerStates", list<int32_t>());
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "floatStates", list<float>());
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "vec4fStates", list<ZDraw::Vec4f>());
    if (ZUtils::succeeded(result))
        result = codeTypedList(codec, "matrixStates", list<ZDraw::Matrix4f>());
    if (ZUtils::succeeded(result)) {
        result = codeList(codec, "savedStates", mSaved, [&](const SymbolSlotKey* entry) {
            SymbolSlotKey key = entry ? *entry : SymbolSlotKey{};
            ZUtils::Result r = codeKey(codec, key);
            if (!entry && ZUtils::succeeded(r))
                mSaved.insert(key);
            return r;
        });
    }
    if (ZUtils::succeeded(result) && version >= 3)
        result = codeEmptyList(codec, "copyStates");
    if (ZUtils::succeeded(result) && version >= 4)
        result = codeEmptyList(codec, "apStates");
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// persist fills the lists directly without calling changed(), so the flag is set here to make the
// next compile build from the loaded values. The object is not marked modified.
ZUtils::Result StateBlockImpl::onLoaded()
{
    mDirty = true;
    return ZUtils::kSuccess;
}

} // namespace ZRender
