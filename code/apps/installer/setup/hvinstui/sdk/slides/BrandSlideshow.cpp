#include "BrandSlideshow.h"

#include <mutex>
#include <vector>

#include "ModuleState.h"
#include "WindowSkin.h"
#include "zsetupwindows/Picture.h"

namespace HvInstUi {
namespace {

struct BrandLists {
    std::mutex lock;
    std::vector<std::string> texts;
    std::vector<std::string> pictures;
    size_t index = 0;
};

BrandLists& brandLists()
{
    static BrandLists lists;
    return lists;
}

} // namespace

void addBrandPair(std::string text, std::string picturePath)
{
    BrandLists& lists = brandLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    lists.texts.push_back(std::move(text));
    lists.pictures.push_back(std::move(picturePath));
}

void clearBrandLists()
{
    BrandLists& lists = brandLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    lists.texts.clear();
    lists.pictures.clear();
    lists.index = 0;
}

void showNextSlide()
{
    std::string text, path;
    {
        BrandLists& lists = brandLists();
        std::lock_guard<std::mutex> guard(lists.lock);
        if (lists.pictures.empty())
            return;
        size_t count = lists.pictures.size();
        lists.index %= count;
        path = lists.pictures[lists.index];
        text = lists.texts[lists.index];
        lists.index = (lists.index + 1) % count;
    }
    std::shared_ptr<const Picture> picture = loadPictureFile(path);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    Window* page = moduleState().slideshowPage;
    if (!isWindow(page))
        return;
    if (Window* control = page->child(kBrandPicture); control && picture)
        control->setPicture(picture);
    if (Window* control = page->child(kBrandText))
        control->setText(text);
}

void slideshowTick()
{
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    Window* page = moduleState().slideshowPage;
    if (isWindow(page))
        page->invoke(showNextSlide);
}

} // namespace HvInstUi
