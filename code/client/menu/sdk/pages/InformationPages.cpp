// The pages of the main menu that inform: Help, Dinosaurs, About, the three "What's"
// pages and Credits.
#include "InformationPages.h"

#include <algorithm>

#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIImage.h"
#include "zscenerenderables/Font.h"

namespace HV {

namespace {

// Each of these three texts goes whole into a single label in build(), so the line breaks, the
// blank lines and the leading spaces before the stars are all the formatting it has.
constexpr const char* kWhatsCool = "Explore a living planet\n\n"
                                   "  * Fly from orbit down to the ground without a break\n"
                                   "  * Watch the weather, the oceans and the day pass\n\n"
                                   "Learn as you go\n\n"
                                   "  * Documentaries guide you to the places worth seeing\n"
                                   "  * Markers name the bodies and sites around you";
constexpr const char* kWhatsNew = "December 2026\n\n"
                                  "  * Settings for shadows, high dynamic range and supersampling\n"
                                  "  * Sign-in and offline display\n\n"
                                  "June 2026\n\n"
                                  "  * First release";
constexpr const char* kWhatsNext = "  * More planets to visit\n\n"
                                   "  * More documentaries\n\n"
                                   "  * Shared journeys with friends";

// The credits: a heading and its rows of one or two names.
struct CreditGroup {
    // An initializer list does not own its elements, so a group is valid only while the braces it
    // was made from live. buildCredits() keeps its groups in a local array or uses one up within a
    // single call; do not store one for later.
    const char* heading;
    std::initializer_list<std::initializer_list<const char*>> rows;
};

// The help picture's full size, and the screen's rows the page needs besides it: above
// it the page's top and its title row, below it the date's line at the screen's foot.
constexpr ZMath::Vec2<float> kHelpPictureSize(893.0f, 670.0f);
// With the picture at its full 670 rows the page needs 670 + 135 = 805 rows of screen; below that
// fitToScreen() shrinks the picture.
constexpr float kHelpPageRoom = 135.0f;

} // namespace

InformationPages::InformationPages(MenuContext& menu) : mMenu(menu) {}

// May be called again and again with the same screen: sizes are written and a layout is asked for
// only when the result differs from what the picture has.
void InformationPages::fitToScreen(ZMath::Vec2<float> screen)
{
    // Nothing happens before build() has made the picture, or while the screen has no height yet.
    if (!mHelpPicture || screen.y <= 0.0f)
        return;
    // At 720 rows the height is 720 - 135 = 585 and the width follows in proportion, 893 * 585 /
    // 670, about 780. The clamp stops at half size, 335 rows, which is reached at a screen of 470
    // rows, and at full size, so the picture is never enlarged.
    const float height = std::clamp(screen.y - kHelpPageRoom, kHelpPictureSize.y / 2.0f, kHelpPictureSize.y);
    const ZMath::Vec2<float> size(kHelpPictureSize.x * height / kHelpPictureSize.y, height);
    // Comparing floats exactly is enough here, since the same screen height gives the same numbers
    // through the same arithmetic.
    const ZMath::Vec2<float> current = getUIVec2f(mHelpPicture.get(), UIAttrSize);
    if (current.x == size.x && current.y == size.y)
        return;
    // The page's layout stretched its rows to the widest, the picture as it was: they
    // take the picture's new width, which the page then follows.
    if (mHelpPage)
        for (uint32_t i = 0; i < mHelpPage->controlCount(); ++i)
            if (UIControl* row = mHelpPage->getControl(i))
                setUIVec2f(row, UIAttrSize, ZMath::Vec2<float>(size.x, getUIVec2f(row, UIAttrSize).y));
    setUIVec2f(mHelpPicture.get(), UIAttrSize, size);
    mMenu.requestLayout();
}

void InformationPages::build()
{
    using Size = ZMath::Vec2<float>;
    constexpr int32_t kPush = UIButton::Push;

    mHelpPage = mMenu.makePage(PageHelp, "< Help", PageMainMenu, true);
    if (UIPanel* help = mHelpPage.get()) {
        mHelpPicture = mMenu.makeControl<UIImage>(kUIImageClass, help);
        if (mHelpPicture) {
            mHelpPicture->setImage("ui-help-screen");
            setUIVec2f(mHelpPicture.get(), UIAttrSize, kHelpPictureSize);
            // Counted in 1024ths the rectangle is 893 wide and 354 to 1024, so 670, high: the
            // proportions of kHelpPictureSize. Change the two together, or the picture is
            // stretched.
            mHelpPicture->setTextureRect(ZMath::Box2f(0.0f, 0.345703125f, 0.8720703125f, 1.0f));
        }
    }
    if (ZUtils::Ptr<UIPanel> dinosaurs = mMenu.makePage(PageDinosaurs, "< Dinosaurs", PageMainMenu)) {
        mMenu.addLabel(dinosaurs.get(), "Gastonia");
        mMenu.addLabel(dinosaurs.get(), "Acrocanth");
    }
    if (ZUtils::Ptr<UIPanel> about = mMenu.makePage(PageAbout, "< About Halvoran", PageMainMenu, false, Size(500, 0))) {
        // The symbols are those of the pages made below, so each button's command names the page
        // it belongs to. Those pages in turn pass PageAbout, not PageMainMenu, as the page they
        // belong under.
        for (uint32_t symbol : {PageWhatsCool, PageWhatsNew, PageWhatsNext, PageCredits})
            mMenu.addButton(about.get(), symbol, kPush);
    }
    // The three pages differ only in these four values. A further page of this kind needs a row
    // here and its symbol in the list of About's buttons above.
    const struct {
        uint32_t symbol;
        const char* back;
        float width;
        const char* text;
    } whats[] = {{PageWhatsCool, "< What's Cool In Halvoran", 800.0f, kWhatsCool},
                 {PageWhatsNew, "< What's New In Halvoran", 800.0f, kWhatsNew},
                 {PageWhatsNext, "< What's Next In Halvoran", 600.0f, kWhatsNext}};
    for (const auto& page : whats) {
        // A page that cannot be made is skipped, and the others are still built.
        ZUtils::Ptr<UIPanel> panel = mMenu.makePage(page.symbol, page.back, PageAbout, false, Size(page.width, 0));
        if (!panel)
            continue;
        if (ZUtils::Ptr<UILabel> label = mMenu.makeControl<UILabel>(kUILabelClass, panel.get())) {
            setUIVec2f(label.get(), UIAttrSize, Size(page.width, 0.0f));
            label->setText(page.text);
        }
        // Laid out at once, so that its size follows its text before it is shown.
        panel->doLayout();
    }
    buildCredits();
}

void InformationPages::buildCredits()
{
    // The width of 256 is shared with the headings and the picture below, so they fill the page
    // from side to side.
    ZUtils::Ptr<UIPanel> credits =
        mMenu.makePage(PageCredits, "< Credits", PageAbout, false, ZMath::Vec2<float>(256, 0));
    if (!credits)
        return;
    // A lambda because groups are added at two places, before and after the picture. A heading
    // that cannot be made does not hold back the group's rows.
    auto addGroup = [&](const CreditGroup& group) {
        if (ZUtils::Ptr<UILabel> heading = mMenu.makeControl<UILabel>(kUILabelClass, credits.get())) {
            float height = 0.0f;
            ZUtils::Ptr<ZScene::Font> font;
            // setFont() takes height and font together, so the present font is fetched to be
            // handed back with the new height of 20. The height read here is not used.
            heading->getFont(&height, font.put());
            heading->setFont(20.0f, font.get());
            heading->setText(group.heading);
            setUIVec2f(heading.get(), UIAttrSize, ZMath::Vec2<float>(256.0f, 30.0f));
            heading->setAlignment(9);
        }
        for (const auto& names : group.rows) {
            // Each row is a container of its own with a horizontal layout, which puts its names
            // side by side.
            ZUtils::Ptr<UIControlContainer> row = mMenu.makeControl<UIControlContainer>(kUIGroupClass, credits.get());
            if (!row)
                continue;
            ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
            row->setLayout(horizontal.get());
            for (const char* name : names) {
                if (ZUtils::Ptr<UILabel> label = mMenu.makeControl<UILabel>(kUILabelClass, row.get())) {
                    label->setText(name);
                    // Two names take 200 of the page's 256 units; a third in the same row would
                    // need 300 and no longer fit.
                    setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(100.0f, 20.0f));
                    label->setAlignment(5);
                }
            }
        }
    };
    // Each inner pair of braces is one row: the programming team has two rows of two names, the
    // thanks one row of two.
    const CreditGroup groups[] = {
        {"Designer / Director:", {{"Design team"}}},
        {"Programming Team:", {{"Engine team", "Client team"}, {"Tools team", "Test team"}}},
        {"Content:", {{"Content team"}}},
        {"Servers and Website:", {{"Operations team"}}},
        {"Customer Relations:", {{"Support team"}}},
        {"Special Thanks:", {{"Our testers", "Our families"}}},
    };
    for (const CreditGroup& group : groups)
        addGroup(group);
    mMenu.addSpacer(credits.get());
    if (ZUtils::Ptr<UIImage> poweredBy = mMenu.makeControl<UIImage>(kUIImageClass, credits.get())) {
        poweredBy->setImage("ui-powered-by-z");
        setUIVec2f(poweredBy.get(), UIAttrSize, ZMath::Vec2<float>(256.0f, 256.0f));
    }
    // Added after the picture, as controls are made in the order they are to stand on the page.
    addGroup({"Engine Team:", {{"Rendering", "Scene"}, {"Storage", "Shell"}, {"Platform"}}});
}

} // namespace HV
