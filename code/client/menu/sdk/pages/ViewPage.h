// The View page (the benchmark, the attract mode and the documentaries) and the
// Documentary page: one command and one button per documentary that the documentary
// manager lists, named "Documentary%d" after its index; a click plays it through the
// navigator.
#pragma once

#include <stdint.h>

#include "MenuContext.h"

namespace HV {

class ViewPage {
public:
    explicit ViewPage(MenuContext& menu);

    void build();
    // The documentary manager's documentary at `index` came or went.
    void addDocumentary(int32_t index);
    void removeDocumentary(int32_t index);
    UIPanel* documentaryPage() const { return mDocumentaries.get(); }

private:
    // A documentary's item: the navigator plays it and every page closes.
    ZUtils::Result documentaryCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);

    MenuContext& mMenu;
    ZUtils::Ptr<UIPanel> mDocumentaries;
};

} // namespace HV
