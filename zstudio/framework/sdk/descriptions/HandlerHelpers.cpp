/*
 * Builds icons from XPM text and enters them in the icon registry, scales 16-pixel pictures into
 * that text, and makes page descriptions and help paths. Both register functions pass a list of
 * pictures to one builder, which turns each into an image and an entry of the icon.
 */
#include "zsframework/HandlerHelpers.h"

#include <cctype>
#include <initializer_list>

namespace ZStudio {

namespace {

// One picture of an icon. The callers below use size 0 for small and 1 for large, and state 1 for
// on and 0 for off or for an icon without states.
struct Picture {
    const char* xpm;
    int32_t state;
    int32_t size;
};

ZUtils::Ptr<Icon> iconOf(const ZUtils::UUID& iconClass, const char* key, std::initializer_list<Picture> pictures)
{
    ZUtils::Ptr<Icon> icon;
    if (ZUtils::failed(icon.create(iconClass)) || !icon)
        return {};
    icon->setName(key);
    for (const Picture& picture : pictures) {
        ZUtils::Ptr<IconImage> image;
        ZUtils::Ptr<IconEntry> entry;
        // Leaving here comes before registration, so an icon with missing pictures does not reach
        // the registry.
        if (ZUtils::failed(image.create(kIconImageClass)) || ZUtils::failed(entry.create(kIconEntryClass)))
            return {};
        image->setXpm(picture.xpm);
        entry->setImage(image.get(), picture.state, picture.size);
        icon->addEntry(entry.get());
    }
    ZUtils::Ptr<IconRegistry> registry;
    if (ZUtils::succeeded(registry.create(kIconRegistryClass)) && registry)
        registry->addIcon(icon.get());
    return icon;
}

} // namespace

// Each row needs at least 16 characters, and colours must bring its own line breaks. With scale 2
// the header starts "32 32", and a row starting "ab" becomes "aabb", written twice.
std::string pictureXpm(const char* const* rows, size_t rowCount, const char* colours, int colourCount, int scale)
{
    const int side = 16 * scale;
    std::string xpm =
        std::to_string(side) + " " + std::to_string(side) + " " + std::to_string(colourCount) + " 1\n" + colours;
    for (size_t row = 0; row < rowCount; ++row) {
        std::string line;
        for (int column = 0; column < 16; ++column)
            line.append(static_cast<size_t>(scale), rows[row][column]);
        for (int copy = 0; copy < scale; ++copy)
            xpm += line + "\n";
    }
    return xpm;
}

ZUtils::Ptr<Icon> registerIcon(const char* key, const char* smallXpm, const char* largeXpm)
{
    return iconOf(kIconClass, key, {{smallXpm, 0, 0}, {largeXpm, 0, 1}});
}

ZUtils::Ptr<Icon> registerStateIcon(const char* key, const char* onSmallXpm, const char* onLargeXpm,
                                    const char* offSmallXpm, const char* offLargeXpm)
{
    return iconOf(kStateIconClass, key,
                  {{onSmallXpm, 1, 0}, {onLargeXpm, 1, 1}, {offSmallXpm, 0, 0}, {offLargeXpm, 0, 1}});
}

ZUtils::Ptr<GroupDesc> createPageDesc(const char* name, const char* title, const char* help, const char* helpPath)
{
    ZUtils::Ptr<GroupDesc> page;
    if (ZUtils::failed(page.create(kGroupDescClass)) || !page)
        return {};
    ZUtils::Ptr<Named> named;
    if (ZUtils::succeeded(named.query(page.get())))
        named->setName(name);
    page->setLabel(name);
    page->setHelpPath(helpPath);
    ZUtils::Ptr<PopupHelp> popup;
    if (ZUtils::succeeded(popup.query(page.get()))) {
        popup->setTip(title);
        popup->setHelp(help);
    }
    return page;
}

// "Point Light 2" gives "zstudio/scene/pointlight2", and a null name gives the bare prefix.
std::string sceneHelpPath(const char* typeName)
{
    std::string path = "zstudio/scene/";
    // The casts to unsigned char matter: isalnum() and tolower() are undefined for negative char
    // values.
    for (const char* c = typeName; c && *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            path += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return path;
}

} // namespace ZStudio
