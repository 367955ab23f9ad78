// The raw shader's undoable, stored change of the texture of one sampler entry: it
// keeps the keys of the shader's entry, of the new texture's entry and of the texture
// the entry had before (0: none), and the entry's symbol. Redo sets the new texture,
// undo the one before; both mark the entries modified and tell the host that the
// shader changed. Stored as version 1 with the fields "shader", "texture", "before"
// and "symbol" (the symbol by its text).
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsscene/ShaderObjectEditors.h"

namespace ZStudio {

class SetTextureActionImpl final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 1;

    // Made empty to be read from the project archive.
    SetTextureActionImpl();
    // `texture` null removes the entry's texture (the entry stays listed).
    SetTextureActionImpl(Entry* shader, Entry* texture, uint32_t symbol);

    const char* getDescription() override;
    ZUtils::Result undo() override { return apply(mBefore); }
    ZUtils::Result redo() override { return apply(mTexture); }
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Result apply(uint32_t textureKey);

    uint32_t mShader = 0;
    uint32_t mTexture = 0;
    uint32_t mBefore = 0;
    uint32_t mSymbol = 0;
    std::string mDescription;
};

} // namespace ZStudio
