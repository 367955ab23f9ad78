// The mip-map texture's editor objects: the page "MipMapTexture" of its loading
// settings (first load level, largest level, priority) and the read-only list of its
// levels ("Levels": each level's number and the media object that supplies its image,
// with the icon of that object's entry; a double click on a level runs the default
// command of the object's entry, its context menu holds the object's own commands), the
// entries of the level images as the texture's referenced objects,
// the interface and class descriptions of ZRender::MipMapTexture and
// ZRender::CMipMapTexture, and the class description of ZRender::CCubeTexture, which
// answers from its own settings.
#include <stdint.h>

#include <string>

#include <QAbstractItemView>
#include <QPixmap>
#include <QPoint>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "EntryLists.h"
#include "PictureIcons.h"
#include "TypeDescs.h"
#include "zio/Media.h"
#include "zrender/Texture.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/ClipEditor.h"
#include "zsscene/TextureEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::MipMapTexture;

// The most levels a texture's load levels may name.
constexpr uint32_t kMostLoadLevels = 32;

// Three squares, each half the one before.
constexpr const char* kMipMapPicture[] = {
    "                ", " ########       ", " #xxxxxx#       ", " #xxxxxx#       ",
    " #xxxxxx# ####  ", " #xxxxxx# #oo#  ", " #xxxxxx# #oo#  ", " ######## ####  ",
    "                ", "          ##    ", "          ##    ", "                ",
    "                ", "                ", "                ", "                ",
};

constexpr const char* kMipMapColours = "  c None\n# c #303030\nx c #4070C0\no c #70A0E0\n";

ZUtils::Ptr<Icon> mipMapIcon(const char* key)
{
    return registerPictureIcon(key, kMipMapPicture, kMipMapColours);
}

uint32_t getLargestLevel(int, MipMapTexture* texture)
{
    return texture->getMinLevel();
}

// Levels beyond the last a texture can have are refused.
ZUtils::Result setLargestLevel(int, MipMapTexture* texture, uint32_t level)
{
    if (level > kMostLoadLevels)
        return ZUtils::kInvalidData;
    return texture->setMinLevel(level);
}

// The list of the levels and its rows.
namespace StdObjMipMapTextureHelpers {

// The picture of the icon, the clip class's icon when there is none.
QPixmap levelPixmap(Icon* icon)
{
    ZUtils::Ptr<Icon> picture(icon);
    if (!picture) {
        ZUtils::Ptr<ClassDesc> clips(clipClassDescClass());
        ZUtils::Ptr<ZUtils::Unknown> clipIcon;
        if (clips && ZUtils::succeeded(clips->getIcon(clipIcon.put())) && clipIcon &&
            ZUtils::failed(picture.query(clipIcon.get())))
            picture.reset();
    }
    QPixmap pixmap;
    if (picture)
        picture->fillPixmap(&pixmap);
    return pixmap;
}

// One level of the list: its number, and the media object of its image with the
// entry that stands for it (both null for a level without an image).
class LevelItem final : public QTreeWidgetItem {
public:
    LevelItem(QTreeWidget* list, uint32_t level, ZIO::MediaObject* media)
        : QTreeWidgetItem(list), mLevel(level), mMedia(media)
    {
        setText(0, QString::number(level));
        if (!media) {
            setText(1, "<null>");
            return;
        }
        // The name of the object's entry; the media's URI when it has none.
        ZUtils::Ptr<Icon> icon;
        mEntry = findEntryAndIcon(media, &icon);
        const char* name = mEntry ? mEntry->getName() : media->uri();
        setText(1, QString::fromUtf8(name ? name : ""));
        const QPixmap pixmap = levelPixmap(icon.get());
        if (!pixmap.isNull())
            setIcon(1, QIcon(pixmap));
    }

    Entry* entry() const { return mEntry.get(); }

    // The level column sorts by number (2 before 10), the others by text.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0)
            return mLevel < static_cast<const LevelItem&>(other).mLevel;
        return QTreeWidgetItem::operator<(other);
    }

private:
    uint32_t mLevel;
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    ZUtils::Ptr<Entry> mEntry;
};

class LevelsHandlerImpl final : public ObjectListHandler<MipMapTexture> {
public:
    LevelsHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kMipMapLevelListName, {"Level", "Media"}, {50, 150}, true)
    {
        mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QObject::connect(mList.data(), &QTreeWidget::itemDoubleClicked, mList.data(),
                         [](QTreeWidgetItem* item, int) { onDoubleClicked(item); });
        mList->setContextMenuPolicy(Qt::CustomContextMenu);
        QTreeWidget* list = mList.data();
        QObject::connect(list, &QWidget::customContextMenuRequested, list,
                         [list](const QPoint& point) { showLevelMenu(list, point); });
        start();
    }

private:
    // One selected level with an entry offers that entry's own commands (the host's
    // menu of it); several selected, or a level without an image, offer none.
    static void showLevelMenu(QTreeWidget* list, const QPoint& point)
    {
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        auto* level = selected.size() == 1 ? dynamic_cast<LevelItem*>(selected.front()) : nullptr;
        ZUtils::Ptr<EntryMenuService> menus(kEntryMenuServiceClass);
        if (!level || !level->entry() || !menus)
            return;
        const QPoint at = list->viewport()->mapToGlobal(point);
        menus->showEntryMenu(level->entry(), at.x(), at.y());
    }

    void fillFrom(MipMapTexture* texture, QTreeWidget* list) override
    {
        const uint32_t count = texture->getLevelCount();
        for (uint32_t level = 0; level < count; ++level) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            if (ZUtils::failed(texture->getLevel(level, media.put())))
                media.reset();
            new LevelItem(list, level, media.get());
        }
    }

    // A level with an entry runs that entry's default command (the host's edit command).
    static void onDoubleClicked(QTreeWidgetItem* item)
    {
        auto* level = dynamic_cast<LevelItem*>(item);
        if (!level || !level->entry())
            return;
        ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, level->entry());
        if (executor && context)
            executeCommandByClassId(executor.get(), kEditVerb, context.get());
    }
};

} // namespace StdObjMipMapTextureHelpers

using LevelValue = AdaptArgFnValueImpl<MipMapTexture, uint32_t, int>;

class MipMapTextureHandlerImpl final : public SceneHandlerBase<> {
public:
    MipMapTextureHandlerImpl()
    {
        describe("MipMapTexture", "An image supplying mip-mapped surface detail to an object",
                 mipMapIcon("zstudio:scene:mipmaptexture").get(),
                 {MipMapTexture::kIID, ZRender::CMipMapTexture::kCLSID});
        mPage.setGroup(createPageDesc("MipMapTexture", nullptr, nullptr, "zstudio/scene/mipmaptexture"));
        mPage.addRow(
            makeUIntValueDesc({kMipMapTextureFirstLoadLevelKey, "First Load Level", "Level at which loading is started",
                               "<H3>First Load Level</H3><P>Determines the level to start loading the texture from. "
                               "This must be a level that has an image assigned to it.</P>"},
                              0, 0, kMostLoadLevels, 1),
            bindValue<FnValueImpl<MipMapTexture, uint32_t>>(&MipMapTexture::getFirstLoadLevel,
                                                            &MipMapTexture::setFirstLoadLevel));
        mPage.addRow(
            makeUIntValueDesc(
                {kMipMapTextureLargestLevelKey, "Largest Level",
                 "Largest level that will be loaded by the texture manager.",
                 "<H3>Largest Level</H3><P>Determines the largest level that will be loaded into the "
                 "rendering system. This can be used as an extra hint to the texture manager, if it is known "
                 "that the texture is not currently needed any larger than a given size. </P>"},
                0, 0, kMostLoadLevels, 1),
            bindValue<LevelValue>(&getLargestLevel, &setLargestLevel, ArgumentAccess<MipMapTexture, uint32_t, int>{0}));
        mPage.addRow(
            makePlainValueDesc(
                {kMipMapTexturePriorityKey, "Priority",
                 "Prioritize which textures are shrunk to provide texture memory.",
                 "<H3>Priority</H3><P>The texture's priority is used to decide which texture should be shrunk to "
                 "accommodate another texture. The texture with the lowest priority will be the first to be "
                 "considered for shrinking. If more than one texture has the same priority then other factors will "
                 "also be considered, such as the amount of memory each texture is currently taking in the rendering "
                 "system.</P>"},
                0),
            bindValue<FnValueImpl<MipMapTexture, uint32_t>>(&MipMapTexture::getPriority, &MipMapTexture::setPriority));
        mLevels = createSimpleControlDesc<StdObjMipMapTextureHelpers::LevelsHandlerImpl>("Levels");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != MipMapTexture::kIID)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Entry> entry;
        if (object)
            entry.query(object);
        Control* levels = nullptr;
        ZUtils::Ptr<Control> made = createHostControl(mLevels.get(), entry.get());
        levels = made.get();
        return mPage.build(id, object, page,
                           [levels](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>&) {
                               if (levels)
                                   group->addControl(levels);
                           });
    }

    // The entries of the level images, in level order.
    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<MipMapTexture> texture;
        ZUtils::Ptr<ObjectList> list;
        ZUtils::Ptr<ObjectSet> set;
        if (id != MipMapTexture::kIID || !object || ZUtils::failed(entry.query(object)) ||
            ZUtils::failed(entry->getObject(MipMapTexture::kIID, texture.putVoid())) || !texture ||
            ZUtils::failed(list.create(kObjectListClass)) || !list)
            return ZUtils::kSuccess;
        for (uint32_t level = 0; level < texture->getLevelCount(); ++level) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            if (ZUtils::failed(texture->getLevel(level, media.put())) || !media)
                continue;
            if (ZUtils::Ptr<Entry> image = findEntry(media.get()))
                list->add(image.get(), 1);
        }
        if (ZUtils::failed(set.create(kObjectSetClass)) || !set)
            return ZUtils::kSuccess;
        set->setList(list.get());
        *out = set.detach();
        return ZUtils::kSuccess;
    }

private:
    ValueGroupTable mPage;
    ZUtils::Ptr<SimpleControlDesc<StdObjMipMapTextureHelpers::LevelsHandlerImpl>> mLevels;
};

// No handler serves the cube texture: the description answers from its own texts and
// icon.
class CCubeTextureClassDescBase0 : public ClassDescBase {
public:
    CCubeTextureClassDescBase0() { setClassId(ZRender::CCubeTexture::kCLSID); }
};

class CCubeTextureClassDescBase final : public CCubeTextureClassDescBase0 {
public:
    CCubeTextureClassDescBase()
    {
        setName("CubeTexture");
        setDescription("A MipMapTexture comprising of 6 mip-mapped faces, making up a cube");
        setIcon(mipMapIcon("zstudio:scene:cubetexture").get());
    }
};

using MipMapTextureSceneInterfaceDescBase = BasedInterfaceDesc<MipMapTexture, ZRender::Texture>;
using CMipMapTextureSceneClassDescBase = SceneClassDescOf<ZRender::CMipMapTexture>;
const SceneEditorClasses<MipMapTextureHandlerImpl, MipMapTextureSceneInterfaceDescBase,
                         CMipMapTextureSceneClassDescBase>
    sMipMapTextureClasses(kMipMapTextureHandlerClass, MipMapTexture::kIID, "ZRender::MipMapTexture",
                          ZRender::CMipMapTexture::kCLSID, "ZRender::CMipMapTexture", "zsscene");
const PluginSingleton<CCubeTextureClassDescBase> sCubeClassDesc(cubeTextureClassDescClass(),
                                                                "CCubeTextureClassDescBase",
                                                                "ClassDescBase implementation for CCubeTexture",
                                                                "zsscene");

} // namespace

const ZUtils::UUID& cubeTextureClassDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(ZRender::CCubeTexture::kCLSID, "ZRender::CCubeTexture");
    return id;
}

} // namespace ZStudio
