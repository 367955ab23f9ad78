// The pages of the main menu that inform: Help with its picture, Dinosaurs, About, the
// three "What's" pages with their texts and Credits; they hold no state of their own.
#pragma once

#include "MenuContext.h"

namespace HV {

class InformationPages {
public:
    explicit InformationPages(MenuContext& menu);

    void build();

private:
    void buildCredits();

    MenuContext& mMenu;
};

} // namespace HV
