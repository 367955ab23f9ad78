/*
 * Supplies small helpers that the shader implementations call while they draw, describe themselves
 * or report errors. The collector functions build a collector locally and give up ownership only
 * once it is filled, so a failure leaves the caller's slot as it was. The draw shader functions
 * move a counted reference through a raw slot. The symbol, random and modified-marking helpers
 * obtain their service for each call and fall back to a neutral result when it is unavailable, so
 * their callers need no error path.
 */
#include "ShaderSupport.h"

#include "RenderLog.h"
#include "zdraw/StateBlock.h"
#include "zrender/Shader.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"
#include "zutils/Random.h"
#include "zutils/Symbol.h"

namespace ZRender {

// The 0 given when no generator is available is a usable key, not an error signal.
uint32_t nextShaderSortKey()
{
    ZUtils::CPseudoRandomGenerator random;
    return random ? random->nextUInt32() : 0;
}

ZUtils::Result collectPhase(ZUtils::UInt32Collector** slot, uint32_t phase)
{
    if (*slot) {
        ZUtils::Ptr<ZUtils::UInt32Collector> collector;
        if (ZUtils::failed(collector.query(*slot)))
            return ZUtils::raiseError(ZUtils::kInvalidData, "Existing enumerator unusable", renderCategory().id());
        return collector->add(1, &phase);
    }
    CPhaseCollector collector;
    if (!collector)
        return ZUtils::lastError();
    // The slot is filled only after the add succeeds. Otherwise the local collector is released on
    // return and the slot stays empty.
    ZUtils::Result result = collector->add(1, &phase);
    if (ZUtils::succeeded(result))
        *slot = collector.detach();
    return result;
}

ZUtils::Result collectSymbols(const std::vector<uint32_t>& symbols, ZUtils::SymbolIDCollector** out)
{
    ZUtils::CSymbolIDCollector collector;
    if (!collector)
        return ZUtils::lastError();
    // An empty list skips the add, so the caller receives an empty collector and not a failure.
    if (!symbols.empty()) {
        ZUtils::Result result = collector->add(static_cast<uint32_t>(symbols.size()), symbols.data());
        if (ZUtils::failed(result))
            return result;
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// A null object or one that does not offer Storable is passed over silently, so callers can use
// this without checking first.
void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (object && ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

const char* symbolName(uint32_t symbol)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->name(symbol) : nullptr;
}

// Does not return null, so the result can go straight into a formatted message.
const char* textOf(uint32_t symbol)
{
    const char* text = symbolName(symbol);
    return text ? text : "?";
}

uint32_t symbolOf(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(text) : ZUtils::kSymbolInvalid;
}

// The temporary Ptr takes a reference and detach hands it to the slot, so the slot's owner must
// release it later.
void replaceDrawShader(ZDraw::Shader** slot, ZDraw::Shader* shader)
{
    if (*slot)
        (*slot)->release();
    *slot = ZUtils::Ptr<ZDraw::Shader>(shader).detach();
}

ZUtils::Result beginClassPhase(ShaderClass* shaderClass, RenderContext* context, ZDraw::Renderer* device,
                               ZUtils::Unknown* extra, uint32_t phase, ZUtils::Ptr<ZDraw::Shader>& kept,
                               ZUtils::Unknown** phaseState, bool& rebuilt)
{
    // Ownership of the kept shader moves into the raw slot for the call. The class may release it
    // and put another there, and attach then takes back whatever the slot holds without adding a
    // reference. Passing kept.get() instead would leave kept with a stale pointer after a
    // replacement.
    ZDraw::Shader* slot = kept.detach();
    ZUtils::Result result = shaderClass->beginPhase(context, device, extra, phase, &slot, phaseState, rebuilt);
    kept.attach(slot);
    return result;
}

// Calls the three-argument overload, not itself. The flag lets that overload tell a class whose
// key is 0 from no class at all.
uint32_t instanceSortKey(ShaderClass* shaderClass, uint32_t ownKey)
{
    return instanceSortKey(shaderClass != nullptr, shaderClass ? shaderClass->getSortKey() : 0, ownKey);
}

ZUtils::Result invalidFieldIndex()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid field index", renderCategory().id());
}

ZUtils::Result describeField(std::span<const FieldDescription> fields, uint32_t index, uint32_t& type, uint32_t& usage,
                             uint32_t& usageIndex, bool& optional)
{
    // With three fields, index 3 is already refused. The output arguments are not written on that
    // path.
    if (index >= fields.size())
        return invalidFieldIndex();
    const FieldDescription& field = fields[index];
    type = field.type;
    usage = field.usage;
    usageIndex = field.usageIndex;
    optional = field.optional;
    return ZUtils::kSuccess;
}

ZUtils::Result invalidTextureIndex()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid texture index", renderCategory().id());
}

} // namespace ZRender
