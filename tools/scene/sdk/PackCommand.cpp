/*
 * Resolves the names on the command line to textures, hands them all to a texture packer in one
 * call and prints a line of coordinates for each. The constructor declares the options and their
 * defaults; run() reads margin and maximum size back from them. Nothing is packed unless each name
 * resolves, and the mapping is printed only once the packer has succeeded. Names, textures and
 * mapping entries share one index, which ties a printed line to its input.
 */
#include "PackCommand.h"

#include <vector>

#include "CommandOptions.h"
#include "zrender/Texture.h"
#include "zscenetools/TexturePacker.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZScene {

PackCommand::PackCommand()
{
    init("pack", nullptr, "Pack a number of MipMapTexture objects together into a single object.",
         "=textures:The MipMapTexture objects to pack together",
         "Pack a number of MipMapTexture objects together into a single object.");
    // Keep the lower limit at one or more: run() passes inputs[0] to the packer without a count
    // check of its own.
    limitArguments(2, -1);
    requireOutput(true);
    mOutput = addOption<ZShell::CStringOption>(options(), "o-output", "=name:The name of the output MipMaptexture");
    mMargin = addOption<ZShell::CIntegerOption>(options(), "-margin", "=texels:The margin around the packed images");
    if (mMargin)
        mMargin->setDefault(4);
    mMaxSize = addOption<ZShell::CVec2uiOption>(options(), "-maxsize", "=size:The maximum size of the output texture");
    if (mMaxSize)
        mMaxSize->setDefault(ZMath::Vec2<uint32_t>(4096, 4096));
    mMaxLevels = addOption<ZShell::CIntegerOption>(options(), "-maxlevels", "=level:The maximum mip level");
    if (mMaxLevels)
        mMaxLevels->setDefault(0);
    mReference =
        addOption<ZShell::CStringOption>(options(), "-ref-reference", "=name:The name of the reference texture");
}

ZUtils::Result PackCommand::run(ZStore::EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    const uint32_t count = words->getCount();
    std::vector<ZUtils::Ptr<ZRender::MipMapTexture>> textures(count);
    // textures keeps the objects referenced while inputs lists the same ones as bare pointers, the
    // array form pack() takes, so textures has to outlive that call.
    std::vector<ZRender::MipMapTexture*> inputs(count);
    for (uint32_t i = 0; i < count; ++i) {
        textures[i] = ZStore::findNamedObject<ZRender::MipMapTexture>(words->getEntry(i));
        // One unknown name ends the command before a packer exists. The message depends on there
        // being an error logger; the kInvalidData result does not.
        if (!textures[i]) {
            if (error) {
                ZUtils::String message;
                message.printf("Could not find input MipMapTexture '%s'.\n", words->getEntry(i));
                error->write(message.utf8());
            }
            return ZUtils::kInvalidData;
        }
        inputs[i] = textures[i].get();
    }
    ZUtils::Ptr<ZStore::Database> database;
    context->getOutputDatabase(database.put());
    CTexturePacker packer;
    if (!packer)
        return ZUtils::lastError();
    packer->setDatabase(database.get());
    packer->setMargin(uint32_t(mMargin->getValue()));
    const ZMath::Vec2<uint32_t> maxSize = mMaxSize->getValue();
    packer->setMaxSize(ZMath::Vec2<unsigned>(maxSize.x, maxSize.y));
    // Four floats for each texture, in the order min u, min v, max u, max v: the texture at index
    // 2 owns entries 8 to 11.
    std::vector<float> mapping(size_t(count) * 4);
    ZUtils::Ptr<ZRender::MipMapTexture> atlas;
    ZUtils::Result result = packer->pack(atlas.put(), inputs[0], count, mapping.data(), inputs.data());
    if (result != ZUtils::kSuccess)
        return result;
    ZUtils::Ptr<ZUtils::Logger> output;
    // A missing output logger costs only the listing; the atlas is already made and the command
    // still succeeds.
    if (ZUtils::succeeded(context->getOutput(output.put())) && output) {
        output->write("Packed texture mapping (original name, min u, min v, max u, max v):\n");
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::String line;
            line.printf("%s, %f, %f, %f, %f\n", words->getEntry(i), double(mapping[4 * i]), double(mapping[4 * i + 1]),
                        double(mapping[4 * i + 2]), double(mapping[4 * i + 3]));
            output->write(line.utf8());
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
