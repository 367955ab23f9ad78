// The plug-in as the installer loads it: hvinstui.so by path, its 29 exports by name,
// working on the installer's windows through the window system both share.
#include <dlfcn.h>

#include "InstallerWindows.h"

using namespace HvInstUiTest;

namespace {

TEST(HvinstuiPlugin, exportsWorkOnTheInstallersWindowsAsItLoadsThePlugin)
{
    std::string path = std::string(std::getenv("Z_TEST_BIN_DIR")) + "/hvinstui.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"makeControlsTransparent",
                             "makeInnerControlsTransparent",
                             "makeInnerControlsTransparentInstalling",
                             "setBackgroundFilename",
                             "setInnerBackgroundFilename",
                             "setOuterBackground",
                             "setInnerBackgroundStandard",
                             "setInnerBackgroundProgress",
                             "hideInstallDetails",
                             "setInstallText",
                             "setActionText",
                             "enableOptionsButton",
                             "makeOptionsVisible",
                             "areOptionsVisible",
                             "getOptions",
                             "unload",
                             "addBrandImageAndText",
                             "setBrandImageAndText",
                             "showBrandImageAndText",
                             "showReqFail",
                             "reqResult",
                             "execBackground",
                             "execBackgroundWait",
                             "unlockForeground",
                             "download",
                             "setTotalSize",
                             "setChunkSize",
                             "setChunkComplete",
                             "setComplete"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    auto function = [&](const char* name) { return reinterpret_cast<ZSetupInstallerExport>(dlsym(library, name)); };

    std::unique_ptr<Window> main = createDialog(105);
    Window* page = createChildDialog(106, *main, {27, 74});
    ZSetupTest::InstallerHarness installer(1024, main.get());
    installer.call(function("makeControlsTransparent"), {});
    installer.call(function("enableOptionsButton"), {"2", "48"});
    EXPECT_EQ(page->child(2131)->selection(), 1);
    EXPECT_TRUE(page->child(2135)->checked());
    main->child(1)->click();
    EXPECT_EQ(main->child(1)->text(), "&Apply");
    EXPECT_EQ(installer.call(function("areOptionsVisible"), {}), std::vector<std::string>{"yes"});
    EXPECT_EQ(installer.call(function("getOptions"), {}), std::vector<std::string>{"48"});
    installer.call(function("unload"), {});
    EXPECT_EQ(main->send({MessageKind::NcHitTest}), kHitClient);
    EXPECT_EQ(dlclose(library), 0);
}

} // namespace
