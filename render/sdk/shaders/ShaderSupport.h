// What the shaders share: their sort keys, the phase collectors they fill, the symbol
// collectors they and the profile hand out, the draw shader slot of a beginPhase,
// marking a stored shader modified, the field lists of their descriptions and the
// failures those raise.
#pragma once

#include <stdint.h>

#include <span>
#include <vector>

#include "zrender/Shader.h"
#include "zstore/ObjectName.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZRender {

// The next value of the process-wide pseudo-random sequence: a shader's sort key,
// drawn once when it is made.
uint32_t nextShaderSortKey();

// Adds `phase` to the collector in *slot; an empty slot receives a new phase
// collector. "Existing enumerator unusable" when the slot holds something else (the
// slot keeps it).
ZUtils::Result collectPhase(ZUtils::UInt32Collector** slot, uint32_t phase);

// A new collector of `symbols`, in their order, handed out in *out.
ZUtils::Result collectSymbols(const std::vector<uint32_t>& symbols, ZUtils::SymbolIDCollector** out);

// A new collector of the key `keyOf` gives (a ZUtils::SymbolPlusSlot) for each element,
// in order, handed out in *out. A key the collector cannot take fails it: *out stays
// null and the failure is returned.
template <class Elements, class KeyOf>
ZUtils::Result collectSymbolSlots(const Elements& elements, KeyOf keyOf, ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector collector;
    if (!collector)
        return ZUtils::lastError();
    for (const auto& element : elements) {
        const ZUtils::SymbolPlusSlot key = keyOf(element);
        ZUtils::Result result = collector->add(1, &key);
        if (ZUtils::failed(result))
            return result;
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// Puts `shader` (with a reference of its own) in the draw shader slot of a beginPhase,
// releasing what the slot held.
void replaceDrawShader(ZDraw::Shader** slot, ZDraw::Shader* shader);

// What the shader instances share on their shader class: the class begins the phase
// with the draw shader the instance keeps between drawings (in `kept`, which the class
// may replace), and the instance sorts by its class's key and its own.
ZUtils::Result beginClassPhase(ShaderClass* shaderClass, RenderContext* context, ZDraw::Renderer* device,
                               ZUtils::Unknown* extra, uint32_t phase, ZUtils::Ptr<ZDraw::Shader>& kept,
                               ZUtils::Unknown** phaseState, bool& rebuilt);
uint32_t instanceSortKey(ShaderClass* shaderClass, uint32_t ownKey);

// Marks the object modified in the database that holds it; nothing for an object no
// database holds.
void markModified(ZUtils::Unknown* object);

// The name under which the object is stored in its database (the store's).
using ZStore::objectName;

// The text bound to a symbol identifier (null when none), and the identifier bound to
// a text (bound on first use).
const char* symbolName(uint32_t symbol);
uint32_t symbolOf(const char* text);
// The text bound to a symbol identifier, "?" when none (for messages).
const char* textOf(uint32_t symbol);

// The texture stage's combine mode that multiplies the stage's inputs.
inline constexpr int32_t kCombineModulate = 1;

ZUtils::Result invalidFieldIndex();
ZUtils::Result invalidTextureIndex();

// A vertex field a shader class draws with: its type, usage and usage index, and
// whether a geometry may lack it.
struct FieldDescription {
    uint32_t type = 0;
    uint32_t usage = 0;
    uint32_t usageIndex = 0;
    bool optional = false;
};

// Hands out entry `index` of a shader class's fields (invalidFieldIndex past the end).
ZUtils::Result describeField(std::span<const FieldDescription> fields, uint32_t index, uint32_t& type, uint32_t& usage,
                             uint32_t& usageIndex, bool& optional);

} // namespace ZRender
