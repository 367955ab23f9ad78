// The editor objects that describe types without a page of their own, as the editor
// host finds them: the render targets (no controls, their own names and one shared
// icon, the current and default targets creatable without the host), the cube
// texture and the level buffers (own texts without a handler), the Wii shader
// descriptions (no page, one icon), the group layer's class description, and the base
// interface every texture description names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zrender/RenderBuffer.h"
#include "zrender/RenderTarget.h"
#include "zrender/Texture.h"
#include "zrender/WiiShaderProgram.h"
#include "zscenerenderables/GroupLayer.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/TextureEditors.h"
#include "zsscene/WiiShaderEditors.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// Creates editor descriptions and handlers by class id and compares what they answer: names,
// texts, flags, icons, bases and the controls they build. Descriptions are reached through descId,
// which forms their class id from the described id and a name, while handlers have ids of their
// own. iconOf and emptyGroup supply the icon to compare and a fresh group to count controls in.
// Icons are compared by address, so sharing one means the same object, not an equal picture.
UUID descId(const UUID& described, const char* name)
{
    return ZStudio::descriptionClassId(described, name);
}

// The object a description or handler answers as its icon (null without one).
template <class D>
Ptr<ZUtils::Unknown> iconOf(D* described)
{
    Ptr<ZUtils::Unknown> icon;
    // A null description is allowed and gives a null icon, as does one that has no icon to hand
    // out.
    if (described)
        described->getIcon(icon.put());
    return icon;
}

// A new group starts without children, so a later count of 0 shows that the calls made in between
// added nothing.
Ptr<ZStudio::InterfaceControlGroup> emptyGroup()
{
    Ptr<ZStudio::InterfaceControlGroup> group;
    group.create(ZStudio::kInterfaceControlGroupClass);
    return group;
}

TEST(TextureDescriptions, TheRenderTargetBuildsNoControlsAndItsClassesShareOneIcon)
{
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kRenderTargetHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_STREQ(handler->getName(), "RenderTarget");
    auto group = emptyGroup();
    ASSERT_TRUE(group);
    // The render target's handler refuses the interface id but accepts the class id. Success does
    // not mean that controls were built, hence the count of children after it.
    EXPECT_EQ(handler->createControls(ZRender::RenderTarget::kIID, nullptr, group.get()), ZUtils::kFailure);
    EXPECT_EQ(handler->createControls(ZRender::CRenderTarget::kCLSID, nullptr, group.get()), ZUtils::kSuccess);
    EXPECT_EQ(group->getChildCount(), 0u);

    // The name is part of the id, so it has to be spelled exactly as the description was
    // registered; with another name no description would be found.
    Ptr<ZStudio::ClassDesc> stored(descId(ZRender::CRenderTarget::kCLSID, "ZRender::CRenderTarget"));
    Ptr<ZStudio::ClassDesc> current(descId(ZRender::CCurrentRenderTarget::kCLSID, "ZRender::CCurrentRenderTarget"));
    Ptr<ZStudio::ClassDesc> fallback(descId(ZRender::CDefaultRenderTarget::kCLSID, "ZRender::CDefaultRenderTarget"));
    // Stops here if one of the three is missing, since the calls below go straight through the
    // pointers.
    ASSERT_TRUE(stored && current && fallback);
    EXPECT_STREQ(stored->getName(), "RenderTarget");
    EXPECT_STREQ(current->getName(), "Current RenderTarget");
    EXPECT_STREQ(fallback->getName(), "Default RenderTarget");
    // The stored target's description is the handler's; no handler serves the others.
    EXPECT_STREQ(stored->getDescription(),
                 "An object that can be used to render to a set of RenderTexture and RenderBuffer objects");
    EXPECT_EQ(current->getFlags(), 0x40000u);
    EXPECT_TRUE(current->isCreatable());
    EXPECT_TRUE(fallback->isCreatable());
    EXPECT_EQ(stored->getFlags(), 0u);
    const Ptr<ZUtils::Unknown> icon = iconOf(handler.get());
    // Asserted first, because three missing icons would otherwise match a missing one in the loop.
    ASSERT_TRUE(icon);
    // The list borrows plain pointers; the three counted ones above keep the descriptions alive
    // through the loop.
    for (ZStudio::ClassDesc* description : {stored.get(), current.get(), fallback.get()})
        EXPECT_EQ(iconOf(description).get(), icon.get()) << description->getName();
}

TEST(TextureDescriptions, TheCubeTextureAndTheLevelBuffersAnswerWithTheirOwnTexts)
{
    Ptr<ZStudio::ClassDesc> cube(descId(ZRender::CCubeTexture::kCLSID, "ZRender::CCubeTexture"));
    ASSERT_TRUE(cube);
    EXPECT_STREQ(cube->getName(), "CubeTexture");
    EXPECT_STREQ(cube->getDescription(), "A MipMapTexture comprising of 6 mip-mapped faces, making up a cube");
    EXPECT_TRUE(iconOf(cube.get()));

    // The name in the id need not match the C++ class: both buffers are ZRender classes, yet their
    // descriptions go by ZStudio names.
    Ptr<ZStudio::ClassDesc> level(descId(ZRender::CRenderTextureBuffer::kCLSID, "ZStudio::CRenderTextureBuffer"));
    Ptr<ZStudio::ClassDesc> face(
        descId(ZRender::CRenderCubeTextureBuffer::kCLSID, "ZStudio::RenderCubeTextureBufferImpl"));
    ASSERT_TRUE(level && face);
    EXPECT_STREQ(level->getName(), "RenderTexture buffer");
    EXPECT_STREQ(face->getName(), "RenderCubeTextureBuffer");
    EXPECT_TRUE(level->isCreatable());
    EXPECT_TRUE(face->isCreatable());
    // Only the cube's level buffer has the render textures' icon.
    Ptr<ZStudio::SceneHandler> textures(ZStudio::kRenderTextureHandlerClass);
    Ptr<ZStudio::SceneHandler> cubes(ZStudio::kRenderCubeTextureHandlerClass);
    ASSERT_TRUE(textures && cubes);
    // The level buffer of the plain render texture has no icon at all, unlike the cube's buffer
    // checked next.
    EXPECT_FALSE(iconOf(level.get()));
    EXPECT_EQ(iconOf(face.get()).get(), iconOf(textures.get()).get());
    EXPECT_EQ(iconOf(cubes.get()).get(), iconOf(textures.get()).get());
    // The simple render texture offers no Create entry.
    Ptr<ZStudio::ClassDesc> simple(descId(ZRender::CSimpleRenderTexture::kCLSID, "ZRender::CSimpleRenderTexture"));
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->getFlags(), 0x1105u);
}

TEST(TextureDescriptions, EveryTextureInterfaceNamesTheTextureAsItsBase)
{
    struct Case {
        UUID id;
        const char* name;
        uint32_t bases;
    };
    // The texture interface is the root with 0 bases, and the other four must each name exactly 1.
    // The loop covers both kinds, so a new texture interface needs only a row here.
    for (const Case& c : {Case{ZRender::Texture::kIID, "ZRender::Texture", 0},
                          Case{ZRender::MipMapTexture::kIID, "ZRender::MipMapTexture", 1},
                          Case{ZRender::RenderTexture::kIID, "ZRender::RenderTexture", 1},
                          Case{ZRender::RenderCubeTexture::kIID, "ZRender::RenderCubeTexture", 1},
                          Case{ZRender::SimpleRenderTexture::kIID, "ZRender::SimpleRenderTexture", 1}}) {
        Ptr<ZStudio::InterfaceDesc> description(descId(c.id, c.name));
        ASSERT_TRUE(description) << c.name;
        ASSERT_EQ(description->getBaseCount(), c.bases) << c.name;
        // Only a description with a base can be asked for base 0; for the texture itself the count
        // of 0 was the whole check.
        if (c.bases == 1) {
            UUID base;
            ASSERT_EQ(description->getBaseId(0, &base), ZUtils::kSuccess);
            EXPECT_EQ(base, ZRender::Texture::kIID) << c.name;
        }
    }
    // The pages are built for the interface, never for the class.
    for (const UUID& handlerClass : {ZStudio::kRenderTextureHandlerClass, ZStudio::kRenderCubeTextureHandlerClass,
                                     ZStudio::kSimpleRenderTextureHandlerClass, ZStudio::kMipMapTextureHandlerClass}) {
        Ptr<ZStudio::SceneHandler> handler(handlerClass);
        ASSERT_TRUE(handler);
        auto group = emptyGroup();
        // Each handler is offered all four class ids, its own and the others', and must answer
        // success for each. They share one group, so a single count afterwards covers the four
        // calls.
        for (const UUID& other : {ZRender::CRenderTexture::kCLSID, ZRender::CRenderCubeTexture::kCLSID,
                                  ZRender::CSimpleRenderTexture::kCLSID, ZRender::CMipMapTexture::kCLSID})
            EXPECT_EQ(handler->createControls(other, nullptr, group.get()), ZUtils::kSuccess);
        EXPECT_EQ(group->getChildCount(), 0u) << handler->getName();
    }
}

TEST(TextureDescriptions, TheWiiShaderObjectsAreNamedWithOneIconAndNoPage)
{
    struct Case {
        UUID handlerClass;
        UUID interfaceId;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {ZStudio::kWiiShaderTevStageHandlerClass, ZRender::WiiShaderTevStage::kIID, "WiiShaderTevStage",
         "Wii TEV stage rendering states"},
        {ZStudio::kWiiShaderProgramHandlerClass, ZRender::WiiShaderProgram::kIID, "WiiShaderProgram",
         "Wii Tev stage support"},
        {ZStudio::kWiiShaderIndirectTevStageHandlerClass, ZRender::WiiShaderIndirectTevStage::kIID,
         "WiiShaderIndirectTevStage", "Wii Indirect TEV stage rendering state"},
    };
    Ptr<ZUtils::Unknown> shared;
    for (const Case& c : cases) {
        Ptr<ZStudio::SceneHandler> handler(c.handlerClass);
        ASSERT_TRUE(handler) << c.name;
        EXPECT_STREQ(handler->getName(), c.name);
        EXPECT_STREQ(handler->getDescription(), c.description);
        auto group = emptyGroup();
        EXPECT_EQ(handler->createControls(c.interfaceId, nullptr, group.get()), ZUtils::kSuccess);
        // An interface that is not the handler's own is accepted too, and still adds nothing. The
        // render target's handler differs, answering failure for an interface id.
        EXPECT_EQ(handler->createControls(ZRender::Texture::kIID, nullptr, group.get()), ZUtils::kSuccess);
        EXPECT_EQ(group->getChildCount(), 0u) << c.name;
        const Ptr<ZUtils::Unknown> icon = iconOf(handler.get());
        ASSERT_TRUE(icon) << c.name;
        // The first handler's icon becomes the measure: the first round compares it with itself,
        // and the second and third rounds do the real check.
        if (!shared)
            shared = icon;
        EXPECT_EQ(icon.get(), shared.get()) << c.name;
    }
    Ptr<ZStudio::InterfaceDesc> program(descId(ZRender::WiiShaderProgram::kIID, "ZRender::WiiShaderProgram"));
    // The descriptions are separate objects from the handlers above and are found by descId, so
    // their names are checked again on their own.
    Ptr<ZStudio::InterfaceDesc> indirect(
        descId(ZRender::WiiShaderIndirectTevStage::kIID, "ZRender::WiiShaderIndirectTevStage"));
    Ptr<ZStudio::ClassDesc> stage(descId(ZRender::CWiiShaderTevStage::kCLSID, "ZRender::CWiiShaderTevStage"));
    ASSERT_TRUE(program && indirect && stage);
    // Unlike the texture interfaces, these two stand alone and name no base.
    EXPECT_EQ(program->getBaseCount(), 0u);
    EXPECT_EQ(indirect->getBaseCount(), 0u);
    EXPECT_STREQ(program->getName(), "WiiShaderProgram");
    EXPECT_STREQ(stage->getName(), "WiiShaderTevStage");
}

TEST(TextureDescriptions, TheGroupLayerIsNamedAndDescribedWithoutAHandler)
{
    Ptr<ZStudio::ClassDesc> layer(descId(ZScene::CGroupLayer::kCLSID, "ZScene::CGroupLayer"));
    ASSERT_TRUE(layer);
    EXPECT_STREQ(layer->getName(), "GroupLayer");
    EXPECT_STREQ(layer->getDescription(), "A Container that is also a Layer");
    // With no handler behind it, the description supplies the name and text itself and has no icon
    // to give.
    EXPECT_FALSE(iconOf(layer.get()));
    EXPECT_FALSE(layer->isVisible());
    auto group = emptyGroup();
    // A class description takes no id here, as it already stands for one class. It succeeds
    // without adding a control, even though no handler serves it.
    EXPECT_EQ(layer->createControls(nullptr, group.get()), ZUtils::kSuccess);
    EXPECT_EQ(group->getChildCount(), 0u);
}

} // namespace
