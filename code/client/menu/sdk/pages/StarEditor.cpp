/*
 * Lets the user step four surface values of one star, each by a "-" and a "+" command. The
 * constructor registers the commands, build() makes the window and its labels, and
 * openStarEditor() picks the star that later steps act on. A step reads all four values into a
 * vector, changes one and writes them back, after which the labels are refreshed. The window's
 * alpha decides whether the editor counts as shown, and a hidden window takes no star.
 */
#include "StarEditor.h"

#include <string>
#include <vector>

#include "EditorRows.h"
#include "EditorValues.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

using namespace EditorValues;

// The star's surface: brightness, noise scale, noise speed, noise multiplier.
std::vector<float> readStar(Star* star)
{
    // The positions in this vector are shared: writeStar, the indexes 0 to 3 in starCommand and
    // the rows made in build() all follow this order.
    return {star->getSurfaceBrightness(), star->getNoiseScale(), star->getNoiseSpeed(), star->getNoiseMultiplier()};
}

void writeStar(Star* star, const std::vector<float>& values)
{
    star->setSurfaceBrightness(values[0]);
    star->setNoiseScale(values[1]);
    star->setNoiseSpeed(values[2]);
    star->setNoiseMultiplier(values[3]);
}

} // namespace

StarEditor::StarEditor(MenuContext& menu) : mMenu(menu)
{
    mMenu.addCommand("Edit Star (experimental)", CommandEditStar, this, &StarEditor::editStarCommand);
    // The symbols must be consecutive and alternate, increment before decrement: offset 0 is the
    // "+" of the brightness, offset 1 its "-", offset 2 the "+" of the noise scale.
    for (uint32_t symbol = IncrementStarSurfaceBrightness; symbol <= DecrementStarSurfaceNoiseMultiplier; ++symbol)
        mMenu.addCommand((symbol - IncrementStarSurfaceBrightness) % 2 == 0 ? "+" : "-", symbol, this,
                         &StarEditor::starCommand);
}

void StarEditor::build()
{
    mWindow = EditorRows::makeEditorWindow(mMenu, CommandEditStar, "Star Edit");
    if (!mWindow)
        return;
    EditorRows::addAdjusterRows(
        mMenu, mWindow.get(),
        {{"Surface Brightness : ", DecrementStarSurfaceBrightness, IncrementStarSurfaceBrightness},
         {"Noise Scale : ", DecrementStarSurfaceNoiseScale, IncrementStarSurfaceNoiseScale},
         {"Noise Speed : ", DecrementStarSurfaceNoiseSpeed, IncrementStarSurfaceNoiseSpeed},
         {"Noise Multiplier : ", DecrementStarSurfaceNoiseMultiplier, IncrementStarSurfaceNoiseMultiplier}},
        mLabels);
}

ZUtils::Result StarEditor::editStarCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The alpha is raised first because openStarEditor leaves a window with alpha 0 closed and
    // without a star.
    if (mWindow)
        setUIFloat(mWindow.get(), UIAttrAlpha, 1.0f);
    openStarEditor(mMenu.currentClickable().get());
    return ZUtils::kSuccess;
}

void StarEditor::openStarEditor(Clickable* clickable)
{
    // The former star is dropped before any early return, so step commands cannot go on changing
    // it once the editor is closed.
    mEditedStar = nullptr;
    mMenu.relayoutPending = true;
    if (!mWindow)
        return;
    if (!clickable)
        setUIFloat(mWindow.get(), UIAttrAlpha, 0.0f);
    // This also catches a null clickable, whose window has just been given alpha 0, so the
    // clickable can be used below.
    if (getUIFloat(mWindow.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    ZUtils::Ptr<ZScene::Node> body;
    // The clickable's node may be another kind of body; when the query for a star fails, the
    // window is hidden again.
    if (ZUtils::failed(clickable->getNode(body.put())) || !body || ZUtils::failed(mEditedStar.query(body.get()))) {
        mEditedStar = nullptr;
        setUIFloat(mWindow.get(), UIAttrAlpha, 0.0f);
        return;
    }
    mWindow->setTitle((std::string("Edit Star ") + clickable->getName()).c_str());
    refreshLabels();
}

ZUtils::Result StarEditor::starCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Each row holds the two symbols, the index into the vector, the step and the lower and upper
    // bounds. A "+" on a noise speed of 0.5 gives 0.51, within 0 to 1.
    if (stepEdited(
            mEditedStar.get(), symbol, readStar, writeStar,
            {{DecrementStarSurfaceBrightness, IncrementStarSurfaceBrightness, 0, 0.1f, 0.1f, 10.0f},
             {DecrementStarSurfaceNoiseScale, IncrementStarSurfaceNoiseScale, 1, 0.1f, 1.0f, 100.0f},
             {DecrementStarSurfaceNoiseSpeed, IncrementStarSurfaceNoiseSpeed, 2, 0.01f, 0.0f, 1.0f},
             {DecrementStarSurfaceNoiseMultiplier, IncrementStarSurfaceNoiseMultiplier, 3, 0.1f, 1.0f, 100.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

void StarEditor::refreshLabels()
{
    // Without an edited star the labels keep their last text.
    if (mEditedStar)
        showValues(mLabels, readStar(mEditedStar.get()), {Shown::Real, Shown::Real, Shown::Real, Shown::Real});
}

} // namespace HV
