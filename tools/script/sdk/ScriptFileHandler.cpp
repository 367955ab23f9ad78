#include "ScriptFileHandler.h"

#include "ScriptConsole.h"
#include "zio/MediaLists.h"
#include "zscripting/Interpreter.h"
#include "zutils/Collectors.h"

namespace ZScripting {

ZUtils::Result ZSRegistrar::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                             ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != ZShell::ApplicationArgument::kIID)
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(kScriptHandlerClass, kScriptMimeType, classIds, mimeTypes);
}

ZUtils::Result ZSHandler::apply(ZShell::Application* application)
{
    ZUtils::Ptr<Value> result = newScriptValue();
    if (!result || !mMedia)
        return ZUtils::kFailure;
    ZUtils::Result code;
    {
        auto console = ZUtils::make<ScriptConsole>(application);
        code = console->runFile(mMedia.get(), result.get(), true, 0, nullptr);
    }
    if (ZUtils::failed(code))
        return code;
    return isFalseValue(result.get()) ? code : ZUtils::kFailure;
}

} // namespace ZScripting
