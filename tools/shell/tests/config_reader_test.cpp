// The configuration console's line reader on a console of the test's own: the prompt
// before every read, lines split across reads, what a failing line and "quit" do at
// the prompt and in a script; and the script file type the mode announces.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ApplicationModeConfig.h"
#include "TestConsole.h"
#include "zio/Streams.h"
#include "zshelltools/ShellTools.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"

namespace {

// Hands out one chunk per read, then the end of the stream.
class ChunkStream final : public ZUtils::Implement<ZIO::ReadStream> {
public:
    // Each string is what one read delivers at most, which lets a case decide where a line is
    // split.
    explicit ChunkStream(std::vector<std::string> chunks) : mChunks(std::move(chunks)) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        *count = 0;
        // Success with a count of zero marks the end of the stream.
        if (mNext == mChunks.size())
            return ZUtils::kSuccess;
        std::string& chunk = mChunks[mNext];
        *count = std::min<uint32_t>(size, static_cast<uint32_t>(chunk.size()));
        memcpy(buffer, chunk.data(), *count);
        chunk.erase(0, *count);
        // A chunk larger than the buffer is handed out over several reads, and the next one starts
        // only when it is used up.
        if (chunk.empty())
            ++mNext;
        return ZUtils::kSuccess;
    }
    // Reading command lines has to get by with read alone; the other stream methods only report
    // that they are not implemented.
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    std::vector<std::string> mChunks;
    size_t mNext = 0;
};

TEST(ConfigReader, PromptsBeforeEveryReadAndGoesOnAfterFailuresOnlyAtThePrompt)
{
    struct Case {
        bool interactive;
        std::vector<std::string> chunks;
        ZUtils::Result result;
        const char* output;
        const char* error;
        bool quitting;
    };
    // In the first case "nosuch" is split over two reads and runs only once its line break
    // arrives. The last line has none, so it runs at the end of the stream, after a fourth prompt.
    // With the same chunks a script stops at the failing line. In the overlong case the chunk of
    // 2125 bytes takes three reads and a fourth finds the end, which gives four prompts but a
    // single error message.
    const Case cases[] = {
        {true,
         {"log -tnull\nnos", "uch\n", "log -tsystem"},
         ZUtils::kSuccess,
         "config >logger null\nconfig >config >config >logger system\n",
         "Unknown config command: nosuch\n",
         false},
        {false,
         {"log -tnull\nnos", "uch\n", "log -tsystem"},
         ZUtils::kFailure,
         "logger null\n",
         "Unknown config command: nosuch\n",
         false},
        {true, {"quit\nlog -tnull\n"}, ZUtils::kSuccess, "config >", "", true},
        {true, {}, ZUtils::kSuccess, "config >", "", false},
        // A line cut at the buffer's size is refused whole; the prompt goes on.
        {true,
         {"log " + std::string(2100, 'x') + " -tnull\nlog -tsystem\n"},
         ZUtils::kSuccess,
         "config >config >config >logger system\nconfig >",
         "Config line longer than 1024 bytes ignored\n",
         false},
    };
    for (const Case& c : cases) {
        // A new mode and console for each case, so no partial line, collected text or quitting
        // flag carries over.
        ZUtils::Ptr<ZShell::ApplicationModeConfig> mode = ZUtils::make<ZShell::ApplicationModeConfig>();
        ZUtils::Ptr<ShellToolsTest::TestConsole> console = ZUtils::make<ShellToolsTest::TestConsole>();
        // The commands must be loaded before lines are read, or no name would be known.
        mode->loadCommands();
        ZUtils::Ptr<ChunkStream> stream = ZUtils::make<ChunkStream>(c.chunks);
        EXPECT_EQ(mode->readCommands(console.get(), stream.get(), c.interactive), c.result) << c.output;
        EXPECT_EQ(console->output->written, c.output);
        EXPECT_EQ(console->error->written, c.error) << c.output;
        // Quitting separates the "quit" case from a stream that merely ended: both return success
        // after one prompt.
        EXPECT_EQ(console->quitting, c.quitting) << c.output;
    }
}

TEST(ConfigReader, TheModeAnnouncesTheScriptTypeForInputsOnly)
{
    ZUtils::Ptr<ZShell::ApplicationModeConfig> mode = ZUtils::make<ZShell::ApplicationModeConfig>();
    ZUtils::Ptr<ZUtils::StringCollector> extensions, types;
    ASSERT_EQ(mode->getFileMimeTypes(extensions.put(), types.put()), ZUtils::kSuccess);
    const char* extension = nullptr;
    const char* type = nullptr;
    // Asks for a single entry; the count of delivered entries is not wanted, hence the null.
    ASSERT_EQ(extensions->next(1, &extension, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(types->next(1, &type, nullptr), ZUtils::kSuccess);
    EXPECT_STREQ(extension, "zcs");
    EXPECT_STREQ(type, "application/x-zcs-script");

    ZUtils::Ptr<ZUtils::UUIDCollector> classes;
    ASSERT_EQ(mode->getMediaHandlers(ZShell::ApplicationArgument::kIID, classes.put(), types.put()), ZUtils::kSuccess);
    ZUtils::UUID handler{};
    ASSERT_EQ(classes->next(1, &handler, nullptr), ZUtils::kSuccess);
    // This is the class under which ConfigScriptLoader is registered, so the announced type leads
    // to the loader that queues scripts.
    EXPECT_EQ(handler, ZShell::kConfigScriptLoaderClass);
    ZUtils::Ptr<ZUtils::UUIDCollector> none;
    ZUtils::Ptr<ZUtils::StringCollector> noTypes;
    // Asked for handlers of another interface, the mode fails and leaves the class list null.
    EXPECT_EQ(mode->getMediaHandlers(ZShell::ApplicationMode::kIID, none.put(), noTypes.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
}

} // namespace
