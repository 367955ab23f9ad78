// The transform's handler as a scene plug-in on the real editor host: it offers the
// five attribute descriptions of a transform, in order, each with the attribute's id,
// its name, the value description its control is built from (the page's own for the
// position, orientation and scale; the host's matrix description for the matrices)
// and its value kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostDescriptions.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsscene/TransformEditor.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

TEST(TransformItems, TheHandlerOffersTheFiveAttributesOfATransform)
{
    ZUtils::Ptr<ZStudio::ScenePlugin> plugin(ZStudio::kTransformHandlerClass);
    ASSERT_TRUE(plugin);
    ZUtils::Ptr<ZUtils::UnknownCollector> items;
    ASSERT_EQ(plugin->getItems(items.put()), ZUtils::kSuccess);
    ASSERT_TRUE(items);
    const uint32_t listed = items->remaining();
    const std::vector<ZUtils::Ptr<ZStudio::AttrDesc>> found = ZUtils::objectsOf<ZStudio::AttrDesc>(items.get());
    ASSERT_EQ(found.size(), listed) << "every item is an attribute description";
    struct Expected {
        uint32_t id;
        const char* name;
        const char* key;
        int32_t kind;
    };
    const Expected expected[] = {
        {ZScene::kAttrPosition, "Position", ZStudio::kTransformPositionKey, ZStudio::kVec3Value},
        {ZScene::kAttrOrientation, "Orientation", ZStudio::kTransformOrientationKey, ZStudio::kQuatValue},
        {ZScene::kAttrScale, "Scale", ZStudio::kTransformScaleKey, ZStudio::kVec3Value},
        {ZScene::kAttrMatrix, "Local Matrix", ZStudio::kTransformMatrixKey, ZStudio::kMatrixValue},
        {ZScene::kAttrWorldMatrix, "World Matrix", ZStudio::kTransformWorldMatrixKey, ZStudio::kMatrixValue},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->getId(), expected[i].id) << i;
        EXPECT_STREQ(found[i]->getName(), expected[i].name) << i;
        EXPECT_EQ(found[i]->getValueType(), expected[i].kind) << i;
        ZUtils::Ptr<ZStudio::ValueDesc> description;
        ASSERT_EQ(found[i]->getValueDesc(description.put()), ZUtils::kSuccess) << i;
        ASSERT_TRUE(description) << i;
        EXPECT_STREQ(description->getLabel(), expected[i].name) << i;
        auto* texts = dynamic_cast<ZStudioHost::PopupHelpTexts*>(description.get());
        ASSERT_NE(texts, nullptr) << i;
        EXPECT_EQ(texts->keyText(), expected[i].key) << i;
    }
    // The matrices are described by the host's matrix description.
    ZUtils::Ptr<ZStudio::ValueDesc> world;
    found[4]->getValueDesc(world.put());
    EXPECT_NE(dynamic_cast<ZStudioHost::MatrixDescImpl*>(world.get()), nullptr);
    // The items are the handler's: asked again, the same objects come.
    ZUtils::Ptr<ZUtils::UnknownCollector> again;
    ASSERT_EQ(plugin->getItems(again.put()), ZUtils::kSuccess);
    const std::vector<ZUtils::Ptr<ZStudio::AttrDesc>> askedAgain = ZUtils::objectsOf<ZStudio::AttrDesc>(again.get());
    ASSERT_FALSE(askedAgain.empty());
    EXPECT_EQ(askedAgain[0].get(), found[0].get());
}

} // namespace
