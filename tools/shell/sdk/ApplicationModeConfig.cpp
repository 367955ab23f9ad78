#include "ApplicationModeConfig.h"

#include <string.h>

#include <string>

#include "ConfigScriptLoader.h"
#include "zio/MediaLists.h"
#include "zio/Streams.h"
#include "zshelltools/ShellTools.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/String.h"

namespace ZShell {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

std::vector<std::string> splitWords(const char* line)
{
    std::vector<std::string> words;
    const char* at = line;
    while (*at) {
        while (*at && isSeparator(*at))
            ++at;
        const char* start = at;
        while (*at && !isSeparator(*at))
            ++at;
        if (at > start)
            words.emplace_back(start, at);
    }
    return words;
}

} // namespace

ZUtils::Result ApplicationModeConfig::attach(Application* application)
{
    ZUtils::Ptr<Options> options;
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options)
        return ZUtils::kFailure;
    CStringListOption command;
    if (!command)
        return ZUtils::kFailure;
    command->setSeparators(";");
    declareOption(options.get(), command.get(), "c-command", "=command:config commands");
    mCommandOption = std::move(command);
    return ZUtils::kSuccess;
}

std::vector<ZUtils::Ptr<ConfigCommand>> ApplicationModeConfig::createCommands()
{
    std::vector<ZUtils::Ptr<ConfigCommand>> commands;
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), ConfigCommand::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<ConfigCommand> command;
        if (ZUtils::failed(factory->createInstance(nullptr, ConfigCommand::kIID, command.putVoid())))
            return;
        // A command without a name could never be called.
        if (command && command->name())
            commands.push_back(std::move(command));
    });
    return commands;
}

void ApplicationModeConfig::prepareOptions(Options* options, ConfigCommand* command)
{
    options->setProgramName(command->name());
    options->setBanner("Z Configuration command");
    options->setGroup(command->name());
    CBoolOption help;
    if (!help)
        return;
    declareOption(options, help.get(), "hH?-help", "Display the usage message");
}

ZUtils::Result ApplicationModeConfig::run(Application* application)
{
    if (!application)
        return ZUtils::kFailure;
    loadCommands();
    const bool hasCommands = mCommandOption && mCommandOption->isSet();
    ZUtils::Result result = ZUtils::kSuccess;
    if (hasCommands) {
        for (uint32_t i = 0; i < mCommandOption->getCount(); ++i) {
            result = executeLine(application, mCommandOption->getEntry(i));
            if (ZUtils::failed(result) || application->isQuitting())
                return result;
        }
    }
    if (ConfigScriptLoader::hasQueued()) {
        while (ZUtils::Ptr<ConfigScriptLoader> loader = ConfigScriptLoader::takeQueued()) {
            ZUtils::Ptr<ZIO::ReadStream> script;
            result = loader->openScript(script.put());
            if (ZUtils::succeeded(result))
                result = readCommands(application, script.get(), false);
            if (ZUtils::failed(result))
                return result;
        }
        return result;
    }
    if (hasCommands)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZIO::ReadStream> input;
    if (ZUtils::failed(application->getInput(input.put())) || !input)
        return ZUtils::kFailure;
    return readCommands(application, input.get(), true);
}

ZUtils::Result ApplicationModeConfig::executeLine(Console* console, const char* line)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    console->getOutput(output.put());
    console->getError(error.put());
    std::vector<std::string> words = splitWords(line ? line : "");
    if (words.empty() || words[0][0] == '#')
        return ZUtils::kSuccess;
    ConfigCommand* command = nullptr;
    for (const ZUtils::Ptr<ConfigCommand>& candidate : mCommands) {
        if (strcmp(candidate->name(), words[0].c_str()) == 0) {
            command = candidate.get();
            break;
        }
    }
    if (!command) {
        if (error) {
            ZUtils::String message;
            message.printf("Unknown config command: %s\n", words[0].c_str());
            error->write(message.utf8());
        }
        return ZUtils::kFailure;
    }
    COptions options;
    if (!options)
        return ZUtils::kFailure;
    prepareOptions(options.get(), command);
    ZUtils::Result result = command->declareOptions(options.get());
    if (ZUtils::failed(result))
        return result;
    std::vector<const char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    options->reset();
    options->parseArguments(static_cast<int>(arguments.size()), arguments.data());
    result = options->applyArguments(true);
    if (ZUtils::failed(result)) {
        if (error)
            options->printUsage(error.get(), false);
        return result;
    }
    ZUtils::Ptr<Option> help;
    if (ZUtils::succeeded(options->findOption("help", help.put())) && help && help->isSet()) {
        if (output)
            options->printUsage(output.get(), true);
        return ZUtils::kSuccess;
    }
    return command->execute(console, options.get());
}

ZUtils::Result ApplicationModeConfig::readCommands(Console* console, ZIO::ReadStream* stream, bool interactive)
{
    if (!console || !stream)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    console->getOutput(output.put());
    console->getError(error.put());
    char buffer[kLineBufferSize + 1];
    uint32_t kept = 0;
    // A line that outgrew the buffer is skipped up to its line feed and fails: a
    // command cut short must not run.
    bool skipping = false;
    ZUtils::Result result = ZUtils::kSuccess;
    // Each returns true when reading has to end with `result`.
    auto stop = [&]() { return (!interactive && ZUtils::failed(result)) || console->isQuitting(); };
    auto runLine = [&](const char* line) {
        result = executeLine(console, line);
        return stop();
    };
    auto refuseLongLine = [&]() {
        if (error) {
            ZUtils::String message;
            message.printf("Config line longer than %u bytes ignored\n", kLineBufferSize);
            error->write(message.utf8());
        }
        result = ZUtils::kInvalidData;
        return stop();
    };
    for (;;) {
        if (interactive && output)
            output->write("config >");
        if (kept == kLineBufferSize) {
            skipping = true;
            kept = 0;
        }
        uint32_t count = 0;
        if (ZUtils::failed(stream->read(buffer + kept, kLineBufferSize - kept, &count, true)))
            count = 0;
        if (count == 0) {
            if (skipping) {
                refuseLongLine();
            } else if (kept > 0) {
                buffer[kept] = 0;
                runLine(buffer);
            }
            return result;
        }
        const uint32_t filled = kept + count;
        buffer[filled] = 0;
        char* start = buffer;
        while (char* lineFeed = static_cast<char*>(memchr(start, '\n', buffer + filled - start))) {
            *lineFeed = 0;
            const bool ends = skipping ? refuseLongLine() : runLine(start);
            skipping = false;
            if (ends)
                return result;
            start = lineFeed + 1;
        }
        kept = skipping ? 0 : static_cast<uint32_t>(buffer + filled - start);
        memmove(buffer, start, kept);
    }
}

ZUtils::Result ApplicationModeConfig::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                       ZUtils::StringCollector** mimeTypes)
{
    return ZIO::listFileType("zcs", kConfigScriptMimeType, extensions, mimeTypes);
}

ZUtils::Result ApplicationModeConfig::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                       ZUtils::UUIDCollector** classIds,
                                                       ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != ApplicationArgument::kIID)
        return ZUtils::kFailure;
    return ZIO::listMediaHandler(kConfigScriptLoaderClass, kConfigScriptMimeType, classIds, mimeTypes);
}

} // namespace ZShell
