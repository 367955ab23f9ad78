// The raw shader's undoable, stored change of the texture of one sampler entry: it
// keeps the entry keys of the shader, of the new texture and of the texture the entry
// had before (an empty key: none), and the entry's symbol. Redo sets the new texture,
// undo the one before; both mark the entries modified and tell the host that the
// shader changed. Stored as version 2 with the entry key groups "shader", "texture"
// and "before", then "symbol" (the symbol by its text); version 1 kept bare object
// numbers that name no entry after the database is opened again, and is refused.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/EntryKey.h"
#include "zsscene/ShaderObjectEditors.h"

namespace ZStudio {

class SetTextureActionImpl final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 2;

    // Made empty to be read from the project archive.
    SetTextureActionImpl();
    // `texture` null removes the entry's texture (the entry stays listed).
    SetTextureActionImpl(Entry* shader, Entry* texture, uint32_t symbol);

    const char* getDescription() override;
    ZUtils::Result undo() override { return apply(mBefore); }
    ZUtils::Result redo() override { return apply(mTexture); }
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Result apply(EntryKey& texture);

    EntryKey mShader;
    EntryKey mTexture;
    EntryKey mBefore;
    uint32_t mSymbol = 0;
    std::string mDescription;
};

} // namespace ZStudio
