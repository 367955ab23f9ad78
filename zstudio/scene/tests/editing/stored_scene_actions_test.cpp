// The scene editors' stored actions, made by class id as the project archive makes
// them: each writes and reads back its fields at its own version and refuses a
// version whose form it cannot read (a newer one, and the set-texture action's first
// form, which kept bare object numbers; a node input change older than its first
// form) with "Version %d not supported".
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsdescriptions/HostArchive.h"
#include "zsscene/ClipEditor.h"
#include "zsscene/CreateTools.h"
#include "zsscene/NodeEditor.h"
#include "zsscene/ObjectSetEditor.h"
#include "zsscene/SceneContextEditor.h"
#include "zsscene/ScriptableEditor.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zsscene/SkinHolderEditor.h"
#include "zsscene/SoundEditor.h"
#include "ztest/LogRecorder.h"
#include "zutils/Ptr.h"

namespace {

struct StoredAction {
    const char* name;
    ZUtils::UUID classId;
    uint32_t version;
    uint32_t refused;
};

void PrintTo(const StoredAction& action, std::ostream* out)
{
    *out << action.name;
}

class StoredSceneActions : public testing::TestWithParam<StoredAction> {};

TEST_P(StoredSceneActions, AreReadAtTheirVersionAndRefuseAnother)
{
    ZUtils::Ptr<ZStudio::Persistable> written, refused, read;
    ASSERT_EQ(written.create(GetParam().classId), ZUtils::kSuccess);
    ASSERT_EQ(refused.create(GetParam().classId), ZUtils::kSuccess);
    ASSERT_EQ(read.create(GetParam().classId), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    uint32_t version = 0;
    ASSERT_EQ(written->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, GetParam().classId);
    EXPECT_EQ(version, GetParam().version);

    ZIOTest::Archive archive(ZStudio::kArchiveCodecClass);
    ASSERT_NO_FATAL_FAILURE(
        archive.write([&](ZIO::Codec* writer) { ASSERT_EQ(written->persist(writer, version), ZUtils::kSuccess); }));

    archive.read([&](ZIO::Codec* reader) {
        {
            ZTest::LogRecorder log;
            EXPECT_EQ(refused->persist(reader, GetParam().refused), ZUtils::kFailure);
            EXPECT_EQ(log.count("Version " + std::to_string(GetParam().refused) + " not supported"), 1u);
        }
        EXPECT_EQ(read->persist(reader, version), ZUtils::kSuccess);
    });
}

INSTANTIATE_TEST_SUITE_P(Actions, StoredSceneActions,
                         testing::Values(StoredAction{"ContextNewer", ZStudio::kSceneContextAddRemoveActionClass, 1, 2},
                                         StoredAction{"SkinHolderNewer", ZStudio::kSkinHolderAddRemoveActionClass, 1,
                                                      2},
                                         StoredAction{"SetTextureNewer", ZStudio::kSetTextureActionClass, 2, 3},
                                         StoredAction{"SetTextureFirstForm", ZStudio::kSetTextureActionClass, 2, 1},
                                         // Clip imports: version 1 only.
                                         StoredAction{"ClipImportNewer", ZStudio::kImportActionClass, 1, 2},
                                         StoredAction{"ClipImportOlder", ZStudio::kImportActionClass, 1, 0},
                                         // Object-set changes: version 1 only.
                                         StoredAction{"SetObjectNewer", ZStudio::kSetObjectActionClass, 1, 2},
                                         StoredAction{"ChangeInputNewer", ZStudio::kChangeInputActionClass, 3, 4},
                                         StoredAction{"ChangeInputOlder", ZStudio::kChangeInputActionClass, 3, 0},
                                         StoredAction{"DeleteNodeNewer", ZStudio::kDeleteNodeActionClass, 3, 4},
                                         // The create tools' placing and parenting: version 1 only.
                                         StoredAction{"PlaceNodeNewer", ZStudio::kPlaceNodeActionClass, 1, 2},
                                         StoredAction{"SetNodeParentNewer", ZStudio::kSetNodeParentActionClass, 1, 2},
                                         // Sample changes of sounds: version 2 only.
                                         StoredAction{"SetSampleNewer", ZStudio::kSetSampleActionClass, 2, 3},
                                         StoredAction{"SetSampleOlder", ZStudio::kSetSampleActionClass, 2, 1},
                                         // Script breakpoints: version 1 only.
                                         StoredAction{"BreakpointNewer", ZStudio::kScriptableBreakpointClass, 1, 2},
                                         StoredAction{"BreakpointOlder", ZStudio::kScriptableBreakpointClass, 1, 0}),
                         [](const auto& info) { return info.param.name; });

} // namespace
