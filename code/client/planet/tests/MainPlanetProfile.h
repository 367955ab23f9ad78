// The planet's GLSL profile compiled under the application's main profile's name
// ("halvoran-profile-glsl"), which the render helper finds: renderers that draw only
// for the main profile (the ocean) draw with it. The profile text and its programs
// are copied to a folder, the profile renamed, and compiled into a database in memory,
// followed by the ocean's environment-map profile ("ocean-envmap-profile").
//
//     PlanetTest::MainPlanetProfile main(folderPath);    // after the Screen runs
//     context->setShaderProfile(main.profile.get());
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "zio/URIManager.h"
#include "zrender/ShaderProfile.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

namespace PlanetTest {

struct MainPlanetProfile {
    explicit MainPlanetProfile(const std::filesystem::path& folder)
    {
        std::ifstream text(Z_PLANET_PROFILES "/planet-glsl.profile");
        std::stringstream read;
        read << text.rdbuf();
        std::string renamed = read.str();
        const std::string name = "profile planet-profile-glsl";
        const size_t at = renamed.find(name);
        if (at == std::string::npos)
            return;
        renamed.replace(at, name.size(), "profile halvoran-profile-glsl");
        std::filesystem::copy(Z_PLANET_PROFILES "/planet", folder / "planet");
        std::filesystem::copy(Z_PLANET_PROFILES "/planet-classes-glsl.profile", folder / "planet-classes-glsl.profile");
        std::filesystem::copy(Z_PLANET_PROFILES "/ocean-envmap-glsl.profile", folder / "ocean-envmap-glsl.profile");
        std::ofstream(folder / "main.profile") << renamed;
        shaders->setMode(ZStore::ReadWrite);
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> source;
        ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
        if (ZUtils::failed(shaders->open()) || !compiler ||
            ZUtils::failed(uris->resolve((folder / "main.profile").c_str(), source.put())) ||
            ZUtils::failed(compiler->compile(source.get(), shaders.get(), profile.put(), ZRender::kImportPrograms)))
            profile = nullptr;
        source = nullptr;
        if (!profile || ZUtils::failed(uris->resolve((folder / "ocean-envmap-glsl.profile").c_str(), source.put())) ||
            ZUtils::failed(compiler->compile(source.get(), shaders.get(), environment.put(), ZRender::kImportPrograms)))
            environment = nullptr;
    }

    ZUtils::Ptr<ZStore::Database> shaders{ZStore::CMemoryDatabase::kCLSID};
    // Null when the profile could not be compiled.
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderProfile> environment;
};

} // namespace PlanetTest
