// The cloud layer's shell over the whole planet: for each texture group a grid over the
// group's whole square, its vertices points of the unit sphere (position and second
// texture coordinate) with the group's point as the texture coordinate, and the handles
// of the two cloud maps of the group's root chunk, whose making starts when first asked.
// The layer's program raises the grid to the cloud height and turns it about the pole;
// drawn whole, the shell covers every view at every turn.
//
//     HV::CloudShell shell;
//     ZUtils::Ptr<HV::Texture> cover, normals;
//     if (shell.groupMaps(planet, group, cover, normals))
//         shader->renderModel(shell.groupGrid(device, planet, group), 0);
#pragma once

#include <stdint.h>

#include <vector>

#include "planet/Planet.h"
#include "planet/Texture.h"
#include "task/Asset.h"
#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

class CloudShell {
public:
    // Cells along each side of a group's grid: about 1.3 degrees of arc each, so that a
    // flat triangle dips below its sphere by less than three ten-thousandths of the
    // radius.
    static constexpr uint32_t kCellsPerSide = 48;

    // The group's cover ("CloudHeightMap") and normals ("CloudNormalMap") once both are
    // made: true. False while either is being made, and for good once the root chunk has
    // no such maps or their making failed.
    bool groupMaps(Planet* planet, uint32_t group, ZUtils::Ptr<Texture>& cover, ZUtils::Ptr<Texture>& normals);
    // The group's grid on the device, built at its first use there (the grids of another
    // device are dropped first); null when the planet cannot place the group's points or
    // the device cannot make the model.
    ZDraw::Model* groupGrid(ZDraw::Renderer* device, Planet* planet, uint32_t group);
    // Lets go of the maps and the grids; the next use asks and builds again.
    void release();

private:
    struct Group {
        ZUtils::Ptr<AssetHandle> cover, normals;
        bool asked = false, failed = false;
        ZUtils::Ptr<ZDraw::Model> grid;
    };

    Group* slot(uint32_t group);
    static bool ask(Planet* planet, uint32_t group, Group& maps);
    static ZUtils::Result buildGrid(ZDraw::Renderer* device, Planet* planet, uint32_t group,
                                    ZUtils::Ptr<ZDraw::Model>& out);

    std::vector<Group> mGroups;
    ZDraw::Renderer* mDevice = nullptr;
};

} // namespace HV
