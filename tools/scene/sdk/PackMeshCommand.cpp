/*
 * Runs each named mesh through one mesh packer, after giving it the output database and the
 * texture limits from the options. The packer is a member, so it is the same object for all the
 * names of a run. A name that is not found is reported and skipped, and the others are still
 * packed.
 */
#include "PackMeshCommand.h"

#include "CommandOptions.h"
#include "zscenerenderables/Mesh.h"
#include "zscenetools/TexturePacker.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

constexpr const char* kDescription =
    "Pack together the IndexedMeshData objects sharing a shader class and textures of a Mesh.";

} // namespace

PackMeshCommand::PackMeshCommand()
{
    init("packmesh", nullptr, kDescription, "=meshes:The Mesh objects to pack", kDescription);
    requireOutput(true);
    mMargin = addOption<ZShell::CIntegerOption>(options(), "-margin", "=texels:The margin around the packed images");
    if (mMargin)
        mMargin->setDefault(4);
    mMaxSize = addOption<ZShell::CVec2uiOption>(options(), "-maxsize", "=size:The maximum size of a packed texture");
    if (mMaxSize)
        mMaxSize->setDefault(ZMath::Vec2<uint32_t>(4096, 4096));
}

ZUtils::Result PackMeshCommand::run(ZStore::EditContext* context)
{
    // The packer is constructed along with the command, so this is the first place where its
    // absence can be returned as a result.
    if (!mPacker)
        return ZUtils::lastError();
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::Ptr<ZStore::Database> database;
    context->getOutputDatabase(database.put());
    mPacker->setDatabase(database.get());
    // The limits go to the texture packer that the mesh packer uses, and must be set before the
    // first packMesh() call to apply to it.
    ZUtils::Ptr<TexturePacker> textures;
    mPacker->getTexturePacker(textures.put());
    if (textures) {
        textures->setMargin(uint32_t(mMargin->getValue()));
        const ZMath::Vec2<uint32_t> maxSize = mMaxSize->getValue();
        textures->setMaxSize(ZMath::Vec2<unsigned>(maxSize.x, maxSize.y));
    }
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<ZShell::StringListOption> names = arguments();
    for (uint32_t i = 0; names && i < names->getCount(); ++i) {
        if (ZUtils::Ptr<Mesh> mesh = ZStore::findNamedObject<Mesh>(names->getEntry(i))) {
            mPacker->packMesh(mesh.get());
            continue;
        }
        if (error) {
            ZUtils::String message;
            message.printf("Couldn't find Mesh '%s', skipping.\n", names->getEntry(i));
            error->write(message.utf8());
        }
        // Remembered, not returned: with the names a, missing, b, both a and b are packed and the
        // result is still kInvalidData.
        result = ZUtils::kInvalidData;
    }
    return result;
}

} // namespace ZScene
