/*
 * Passes one source name and a level count to a texture creator working on the output database,
 * then flushes that database. Without a database or a creator, run() ends before anything is made.
 */
#include "TextureCreatorCommand.h"

#include "CommandOptions.h"
#include "zrender/Texture.h"
#include "zscenetools/TextureCreator.h"
#include "zstore/Database.h"
#include "zutils/Logger.h"

namespace ZScene {

TextureCreatorCommand::TextureCreatorCommand()
{
    init("texture", "tex", "Create a MipMapTexture.", "=object:The name of the source texture",
         "Create a MipMapTexture.\n\nSee reference docs for ZScene::TextureCreator::getTexture for more details.\n");
    // The default 0 leaves the count to the creator, which derives it from the level files or the
    // image size.
    mLevels = addOption<ZShell::CIntegerOption>(options(), "l-levels", "=levels:The number of Mip levels to create");
    if (mLevels)
        mLevels->setDefault(0);
}

ZUtils::Result TextureCreatorCommand::run(ZStore::EditContext* context)
{
    ZUtils::Ptr<ZStore::Database> database;
    // Checked here because the creator itself accepts having no database and would then make a
    // texture that is stored nowhere.
    if (ZUtils::failed(context->getOutputDatabase(database.put())) || !database) {
        ZUtils::Ptr<ZUtils::Logger> error;
        if (ZUtils::succeeded(context->getError(error.put())) && error)
            error->write("No writable database available");
        return ZUtils::kInvalidData;
    }
    CTextureCreator creator;
    if (!creator)
        return ZUtils::kFailure;
    creator->setDatabase(database.get());
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    if (words && words->getCount() > 0) {
        ZUtils::Ptr<ZRender::MipMapTexture> texture;
        ZUtils::Result result = creator->getTexture(words->getEntry(0), uint32_t(mLevels->getValue()), texture.put());
        if (ZUtils::failed(result))
            return result;
    }
    // Not reached when getTexture() fails.
    database->flush();
    return ZUtils::kSuccess;
}

} // namespace ZScene
