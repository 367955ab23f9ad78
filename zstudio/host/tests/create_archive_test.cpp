// A creation is kept in the project archive: saved, the database opened again can undo
// it and redo it, the object back under its id and name and the file as it was saved
// with it. Saved undone, the step is not kept (the object lived only in memory).
#include <string>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "SamplePlugin.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"

namespace {

class CreateArchive : public HostTest::SamplesWindowTest {
protected:
    // Runs the host's create command for a sample of the name; its object id.
    uint32_t createSample(const char* name)
    {
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        if (!context || !text || !executor)
            return 0;
        text->setText(name);
        context->setType(ZStudio::kCommandContextMessage);
        context->addUUIDField(ZStudio::kClassIdField, ZStudioHostTest::kSampleClass);
        context->addObjectField(ZStudio::kNewValueObjectField, text.get());
        if (ZUtils::failed(executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get())))
            return 0;
        QCoreApplication::processEvents();
        ZStudioHost::EntryImpl* made = HostTest::entryNamed(name);
        return made ? made->oid() : 0;
    }
    void saveAndReopen()
    {
        ASSERT_TRUE(window.save(&problem)) << problem;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    }
};

TEST_F(CreateArchive, ASavedCreationIsUndoneAndRedoneAfterTheDatabaseIsOpenedAgain)
{
    const uint32_t oid = createSample("made");
    ASSERT_NE(oid, 0u);
    const std::string undoText = actions()->getUndoText();
    ASSERT_EQ(undoText.rfind("Create ", 0), 0u) << undoText;
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    const std::string withSample = HostTest::savedText(path);
    ASSERT_NE(withSample.find("made"), std::string::npos);

    // Opened again, the creation is the step to undo; undone and saved, the file has no
    // sample; redone and saved, it is the file saved with it.
    ASSERT_TRUE(actions()->canUndo());
    EXPECT_EQ(actions()->getUndoText(), undoText);
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(HostTest::entryNamed("made"), nullptr);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::savedText(path).find("made"), std::string::npos) << "the undone sample was saved";
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ZStudioHost::EntryImpl* back = HostTest::entryNamed("made");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->oid(), oid);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_TRUE(HostTest::savedText(path) == withSample)
        << "the file with the redone sample differs from the one saved with it";

    // Saved undone, the creation is not kept: the database opened again has nothing to
    // redo, and no sample.
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_FALSE(actions()->canRedo());
    EXPECT_EQ(HostTest::entryNamed("made"), nullptr);
}

} // namespace
