// The host's media file handler over the clip importer, in the editor host with a
// database made here: one file type per import extension in the importer's order,
// described in capitals, flags 6 and no object, case-sensitive lookups; opening a file
// imports it as a clip in one undo step that the saved database keeps; exporting is
// refused; the handler is one object.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zsframework/FileHandlers.h"
#include "zsscene/ClipEditor.h"
#include "zsscene/MediaFileHandler.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// Nothing is created through the writer, which lives only for this one statement; the file is then
// ready for the window to open.
void writeEmptyDatabase(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
}

// Looks in the file through a reader of its own, so the answer does not depend on what the editor
// has in memory.
bool storedClipNamed(const std::string& path, const char* name)
{
    ZStudioHostTest::DatabaseReader database(path);
    return static_cast<bool>(database.object<ZStore::Clip>(name));
}

// Asks the importer itself, which gives the expected list without repeating it here. Without a
// media handler nothing is collected, and the caller's check for an empty list stops the test.
std::vector<std::string> importExtensions()
{
    Ptr<ZStudio::MediaHandler> media(ZStudio::kMediaHandlerClass);
    Ptr<ZUtils::StringCollector> extensions;
    Ptr<ZUtils::StringCollector> types;
    if (media)
        media->getImportTypes(extensions.put(), types.put());
    return ZUtils::textsOf(extensions.get());
}

TEST(MediaFileHandler, OffersEveryImportExtensionInOrder)
{
    Ptr<ZStudio::MediaFileHandler> files(ZStudio::kMediaFileHandlerClass);
    ASSERT_TRUE(files);
    Ptr<ZStudio::FileHandler> again(ZStudio::kMediaFileHandlerClass);
    // The cast brings both sides to the same interface, as pointers to different bases of one
    // object may differ in address.
    EXPECT_EQ(static_cast<ZStudio::FileHandler*>(files.get()), again.get()) << "one handler";

    Ptr<ZUtils::StringCollector> offered;
    ASSERT_EQ(files->getFileTypes(offered.put()), ZUtils::kSuccess);
    const std::vector<std::string> types = ZUtils::textsOf(offered.get());
    const std::vector<std::string> extensions = importExtensions();
    // Two empty lists would compare equal and the loop below would check nothing, so this has to
    // stop the test.
    ASSERT_FALSE(extensions.empty());
    EXPECT_EQ(types, extensions);

    // A type "txt", for instance, has to be described as "TXT file".
    for (const std::string& type : types) {
        const std::string upper = QString::fromStdString(type).toUpper().toStdString();
        EXPECT_EQ(std::string(files->getFileTypeDescription(type.c_str())), upper + " file");
        // The flags held are 6 = 4 + 2. Each mask made only of these bits is accepted, and so is
        // 0, which asks for nothing; 1 and 8 lie outside and are refused.
        for (uint32_t flags : {0u, 2u, 4u, 6u})
            EXPECT_TRUE(files->hasFileTypeFlags(type.c_str(), flags)) << type << " " << flags;
        for (uint32_t flags : {1u, 8u})
            EXPECT_FALSE(files->hasFileTypeFlags(type.c_str(), flags)) << type << " " << flags;
        ZUtils::Unknown* object = static_cast<ZStudio::FileHandler*>(files.get()); // overwritten
        // Success does not mean there is an object: a known type gives success and null, so a
        // caller has to test the pointer too.
        EXPECT_EQ(files->getFileTypeObject(type.c_str(), &object), ZUtils::kSuccess);
        EXPECT_EQ(object, nullptr);
        // A type that capitals leave unchanged would be found under the same name, so it is left
        // out of this check.
        if (upper != type) {
            EXPECT_EQ(files->getFileTypeDescription(upper.c_str()), nullptr) << "case matters";
        }
    }
}

TEST(MediaFileHandler, RefusesWhatIsNotInItsTable)
{
    Ptr<ZStudio::MediaFileHandler> files(ZStudio::kMediaFileHandlerClass);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->getFileTypeDescription("no-such-type"), nullptr);
    // Mask 0 holds for every listed type, so a false here comes from the type being unknown and
    // not from its flags.
    EXPECT_FALSE(files->hasFileTypeFlags("no-such-type", 0));
    EXPECT_FALSE(files->hasFileTypeFlags(nullptr, 0));
    ZUtils::Unknown* object = nullptr;
    EXPECT_EQ(files->getFileTypeObject("no-such-type", &object), ZUtils::kFailure);
    // A null type is told apart from an unknown one by its error code.
    EXPECT_EQ(files->getFileTypeObject(nullptr, &object), ZUtils::kInvalidData);
    EXPECT_EQ(files->exportFile("/tmp/out.png", nullptr), ZUtils::kNotImplemented);
    Ptr<ZUtils::EnumUUID> ids;
    ASSERT_EQ(files->getClassIds(ids.put()), ZUtils::kSuccess);
    ZUtils::UUID id{};
    // The enumerator itself is handed out with success; it is just empty, so the very first next
    // fails.
    EXPECT_NE(ids->next(1, &id, nullptr), ZUtils::kSuccess) << "no class ids";
}

TEST(MediaFileHandler, OpeningAFileImportsItAsOneStepTheSaveKeeps)
{
    // Declared before the window, so the folder is destroyed after it.
    ZTest::TempFolder folder;
    const std::string path = folder / "media.zml2";
    writeEmptyDatabase(path);
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
    // Starts the history at zero steps, so the count of 1 below is the import alone.
    ZStudioHost::hostActions()->clear();

    const std::string file = folder / "verse.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(file) << "a line of verse";
    Ptr<ZStudio::MediaFileHandler> files(ZStudio::kMediaFileHandlerClass);
    ASSERT_TRUE(files);
    // The clip is named after the file without its extension: "verse.txt" becomes "verse", in the
    // entry and in the undo text.
    EXPECT_EQ(files->openFile(file.c_str(), 0), ZUtils::kSuccess);
    EXPECT_TRUE(ShaderPages::entryNamed("verse"));
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Import Clip: verse");

    // A file that cannot be read is not passed on as a failure, and makes nothing.
    {
        ZTest::LogRecorder log;
        // The result is success even for a missing file, so the log line and the unchanged step
        // count are what show the failure.
        EXPECT_EQ(files->importFile((folder / "missing.txt").c_str(), nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(log.count("Couldn't import"), 1u);
    }
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FALSE(ShaderPages::entryNamed("verse"));
    // The redo has to come before the save: after the undo alone there would be no "verse" to find
    // in the stored file.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_TRUE(ShaderPages::entryNamed("verse"));
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_TRUE(storedClipNamed(path, "verse"));
}

} // namespace
