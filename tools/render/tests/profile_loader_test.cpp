// Shader profiles from the command line and the console: the ".profile" type and its
// loader, which compiles into a memory database of its own; the shell host given a
// profile file; the console command "profilecompile" filling the output database.
#include "ProfileTestSupport.h"
#include "zio/Media.h"
#include "zshell/Application.h"
#include "zstore/Storable.h"
#include "zutils/Collectors.h"

namespace {

// Takes profiles through the ways a user reaches them: the file type provider, the loader object,
// the shell host with a file name, and console commands. The first two tests work on objects
// inside this process. The last two start the shell host in the test's folder and judge it by exit
// code and output, and there the database file written by one run is the input of later ones.
class ProfileLoaderTest : public ::testing::Test, public ProfileTest::CompileTest {};

// The first item of a collector, and how many there were.
template <class T, class Collector>
std::pair<T, uint32_t> firstOf(Collector* collector)
{
    // The count is read before next() takes an item out. On an empty collector the
    // value-initialized item comes back, which is null for strings.
    const uint32_t count = collector->remaining();
    T item{};
    collector->next(1, &item, nullptr);
    return {item, count};
}

TEST_F(ProfileLoaderTest, ProviderTypesProfileFilesForTheLoader)
{
    auto provider = ZTest::create<ZIO::FileMimeProvider>(ZScene::kProfileProviderClass);
    ASSERT_TRUE(provider);
    ZUtils::Ptr<ZUtils::StringCollector> extensions;
    ZUtils::Ptr<ZUtils::StringCollector> types;
    ASSERT_EQ(provider->getFileMimeTypes(extensions.put(), types.put()), ZUtils::kSuccess);
    const auto [extension, count] = firstOf<const char*>(extensions.get());
    EXPECT_EQ(count, 1u);
    EXPECT_STREQ(extension, "profile");
    EXPECT_STREQ(firstOf<const char*>(types.get()).first, "application/x-corvane-profile");

    ZUtils::Ptr<ZIO::MediaHandlerRegistrar> registrar;
    // The registrar is another interface of the same provider object, so both answers can be
    // compared with each other.
    ASSERT_EQ(registrar.query(provider.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UUIDCollector> classes;
    // The expected string is the same as in the check above, so the old list is dropped first.
    // What is compared below can then only come from getMediaHandlers().
    types = nullptr;
    ASSERT_EQ(registrar->getMediaHandlers(ZShell::ApplicationArgument::kIID, classes.put(), types.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(firstOf<ZUtils::UUID>(classes.get()).first, ZScene::kProfileLoaderClass);
    EXPECT_STREQ(firstOf<const char*>(types.get()).first, "application/x-corvane-profile");
    ZUtils::Ptr<ZUtils::UUIDCollector> none;
    ZUtils::Ptr<ZUtils::StringCollector> noTypes;
    // Asked for an interface it has no handler class for, the provider fails and leaves the
    // collector pointer null.
    EXPECT_EQ(registrar->getMediaHandlers(ZIO::MediaHandler::kIID, none.put(), noTypes.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);
}

TEST_F(ProfileLoaderTest, EachLoaderCompilesIntoItsOwnMemoryDatabase)
{
    write("first.profile", "profile first\nstate-block opaque { set StateBlending = false }\n");
    write("second.profile", "profile second\n");
    {
        // The loaders, profiles and databases are all held by variables of this block, so its end
        // releases them before the last two checks.
        auto first = ZTest::create<ZShell::ApplicationArgument>(ZScene::kProfileLoaderClass);
        auto second = ZTest::create<ZShell::ApplicationArgument>(ZScene::kProfileLoaderClass);
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->needsNoMode());
        ZUtils::Ptr<ZIO::MediaHandler> handler;
        // The file is handed over through the MediaHandler interface, while apply() belongs to
        // ApplicationArgument. The media object has to be set before apply() runs.
        ASSERT_EQ(handler.query(first.get()), ZUtils::kSuccess);
        ASSERT_EQ(handler->setMediaObject(media("first.profile").get()), ZUtils::kSuccess);
        ASSERT_EQ(handler.query(second.get()), ZUtils::kSuccess);
        ASSERT_EQ(handler->setMediaObject(media("second.profile").get()), ZUtils::kSuccess);
        // Both loaders have their file before either is applied, so a file kept in common by the
        // two would show up as a wrong profile name.
        ASSERT_EQ(first->apply(nullptr), ZUtils::kSuccess) << messages();
        ASSERT_EQ(second->apply(nullptr), ZUtils::kSuccess) << messages();

        auto firstProfile = object<ZRender::ShaderProfile>("first");
        auto secondProfile = object<ZRender::ShaderProfile>("second");
        ASSERT_TRUE(firstProfile && secondProfile);
        ZUtils::Ptr<ZStore::Storable> stored[2];
        ZUtils::Ptr<ZStore::Database> databases[2];
        ASSERT_EQ(stored[0].query(firstProfile.get()), ZUtils::kSuccess);
        ASSERT_EQ(stored[1].query(secondProfile.get()), ZUtils::kSuccess);
        stored[0]->getDatabase(databases[0].put());
        stored[1]->getDatabase(databases[1].put());
        // Three databases are told apart here: one for each loader and the fixture's own, which
        // the loaders must leave alone.
        EXPECT_NE(databases[0].get(), databases[1].get());
        EXPECT_NE(databases[0].get(), database.get());
    }
    // The objects go with their loaders.
    EXPECT_FALSE(object<ZRender::ShaderProfile>("first"));
    EXPECT_FALSE(object<ZRender::ShaderProfile>("second"));
}

TEST_F(ProfileLoaderTest, ShellHostCompilesAProfileNamedOnTheCommandLine)
{
    write("good.profile", "profile named\nvariable hq { value true }\n");
    write("bad.profile", "profile named\n\nprofile again\n");
    ZTest::HostRun good = ZTest::runShellHost(folder.path(), {"good.profile"});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // A profile that compiles prints nothing at all, so stray warnings fail the test too.
    EXPECT_EQ(good.output, "");
    ZTest::HostRun bad = ZTest::runShellHost(folder.path(), {"bad.profile"});
    EXPECT_NE(bad.exitCode, 0) << bad.output;
    EXPECT_NE(bad.output.find("bad.profile:3: Too many profile statements"), std::string::npos) << bad.output;
}

TEST_F(ProfileLoaderTest, ConsoleCommandCompilesIntoTheOutputDatabase)
{
    write("shaders/plain.vert", "void main() { gl_Position = gl_Vertex; }\n");
    write("shaders/red.frag", "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    write("scene.profile", "profile scene\n"
                           "shader-class-type flat { fields { Vec3f Position } }\n"
                           "shader-class red { shader-class-type flat\n"
                           "  glsl { vertex \"shaders/plain.vert\" fragment \"shaders/red.frag\" } }\n");
    write("broken.profile", "profile broken\n\n  bogus\n");
    // The runs below open built.zml2, so the test stops here if it could not be written.
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=built.zml2", "-c=profilecompile scene.profile"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ZTest::HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=built.zml2", "-c=ls;listclip"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    // The leading space and the line feed make the short names match whole list entries: " red\n"
    // is not found inside "shaders/red.frag". That last name shows that the source was copied into
    // the database.
    for (const char* name : {" scene\n", " flat\n", " red\n", "shaders/red.frag"})
        EXPECT_NE(listed.output.find(name), std::string::npos) << name << "\n" << listed.output;

    // "compileShader": GLSL programs have nothing to compile ahead of time; every
    // program passes over them, one program named answers so.
    ZTest::HostRun all = ZTest::runShellHost(folder.path(), {"--mode=edit", "--verbose", "-o=built.zml2", "-c=cs -g"});
    // Passing over a GLSL program counts as success when no program is named, though its name is
    // still printed.
    EXPECT_EQ(all.exitCode, 0) << all.output;
    EXPECT_NE(all.output.find("Compiling red\n"), std::string::npos) << all.output;
    ZTest::HostRun one = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=built.zml2", "-c=compileShader red"});
    EXPECT_NE(one.exitCode, 0) << one.output;
    ZTest::HostRun two = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=built.zml2", "-c=cs red scene"});
    EXPECT_NE(two.exitCode, 0) << two.output;

    // "-l" links the program sources instead of copying them; errors fail the line.
    ZTest::HostRun local =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=local.zml2", "-c=pc -l scene.profile;listclip"});
    // The next check looks for a name that must be absent, and the output of a failed run could
    // satisfy it by accident, so success is required first.
    ASSERT_EQ(local.exitCode, 0) << local.output;
    EXPECT_EQ(local.output.find("shaders/red.frag"), std::string::npos) << local.output;
    ZTest::HostRun broken =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=other.zml2", "-c=profilecompile broken.profile"});
    EXPECT_NE(broken.exitCode, 0) << broken.output;
    EXPECT_NE(broken.output.find("broken.profile:3: Syntax error near 'bogus'"), std::string::npos) << broken.output;
    ZTest::HostRun missing =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=other.zml2", "-c=profilecompile nowhere.profile"});
    EXPECT_NE(missing.exitCode, 0) << missing.output;
    // The file was never opened, so there is no position to report, and the message carries
    // "<unknown>:0" in place of a name and line.
    EXPECT_NE(missing.output.find("<unknown>:0: Could not find nowhere.profile on the search path"), std::string::npos)
        << missing.output;
}

} // namespace
