// The main program as a person uses it: started on the demo planet (its clips and its
// content served by the demo's chunk server) in a window of a real X server (Xvfb),
// with the keys, clicks, drags and wheel sent through the X server (xdotool), and its
// frames read back from the server. F1 opens the help page, and F1 or a click on its
// title closes it; a key leaves the attract show for exploration, where the wheel
// brings the camera nearer and a drag turns it; in screen-saver mode the first key
// ends the run with exit code 0; closing the window ends the program with 0. Without
// an X server the cases are skipped.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Xlib's "Status" (a macro for int), used by nothing here, would rename the registry's.
#undef Status
#include "zregistry/Registry.h"
#include "ztest/PixelCount.h"
#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"
#include "ztest/XServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Rgb = std::array<uint8_t, 3>;
// The X server's screen, which the program's window fills: the size of the reference
// pictures, and few enough pixels for the software rasteriser to draw the world in time.
constexpr int kWidth = 1280, kHeight = 720;

std::string binFolder()
{
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    return bin ? bin : ".";
}

// The environment of this process with the changes (an empty value removes the name).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool changed = false;
        for (const auto& change : changes)
            changed = changed || change.first == name;
        if (!changed)
            out.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty())
            out.push_back(name + "=" + value);
    return out;
}

// A child process, its standard output and error into `output` (a file), or into a
// pipe the parent reads when `output` is empty.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& output)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipeEnds[2] = {-1, -1};
        if (output.empty()) {
            if (pipe(pipeEnds) != 0)
                return false;
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                             0600);
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        }
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        std::vector<char*> argv, envp;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const int failed = posix_spawnp(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (pipeEnds[1] >= 0)
            close(pipeEnds[1]);
        mOutput = pipeEnds[0];
        if (failed) {
            mPid = -1;
            return false;
        }
        return true;
    }
    // The next line the child writes to its pipe, waiting at most `seconds`.
    std::optional<std::string> readLine(double seconds)
    {
        std::string line;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(mOutput, &set);
            timeval wait{0, 100000};
            if (select(mOutput + 1, &set, nullptr, nullptr, &wait) <= 0)
                continue;
            char c = 0;
            if (read(mOutput, &c, 1) != 1)
                return std::nullopt;
            if (c == '\n')
                return line;
            line += c;
        }
        return std::nullopt;
    }
    // The exit code once the child ended within `seconds`; 128 + the signal for a
    // child a signal ended.
    std::optional<int> wait(double seconds)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (mPid > 0) {
            int status = 0;
            const pid_t done = waitpid(mPid, &status, WNOHANG);
            if (done == mPid) {
                mPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() >= end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    bool running() const { return mPid > 0; }
    void stop()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            if (!wait(10.0)) {
                kill(mPid, SIGKILL);
                wait(10.0);
            }
        }
        if (mOutput >= 0)
            close(mOutput);
        mOutput = -1;
    }

private:
    pid_t mPid = -1;
    int mOutput = -1;
};

struct Frame {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // top row first
    const Rgb& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The part of the frame from (left, top), width x height pixels.
Frame cropped(const Frame& frame, int left, int top, int width, int height)
{
    Frame part{width, height, {}};
    part.pixels.reserve(size_t(width) * size_t(height));
    for (int y = top; y < top + height; ++y) {
        const Rgb* row = &frame.at(left, y);
        part.pixels.insert(part.pixels.end(), row, row + width);
    }
    return part;
}

bool isDark(const Rgb& pixel)
{
    return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8;
}

bool isWhite(const Rgb& pixel)
{
    return pixel[0] > 245 && pixel[1] > 245 && pixel[2] > 245;
}

// The splash picture's orange rule under the program's name, 50 pixels below the
// middle of the frame and 400 wide.
bool showsSplash(const Frame& frame)
{
    int orange = 0;
    for (int y = frame.height / 2 + 46; y < frame.height / 2 + 56; ++y)
        for (int x = frame.width / 2 - 150; x < frame.width / 2 + 150; x += 10) {
            const Rgb& pixel = frame.at(x, y);
            orange += pixel[0] > 200 && pixel[1] > 100 && pixel[1] < 180 && pixel[2] < 60 ? 1 : 0;
        }
    return orange >= 20;
}

// The share of the frame's pixels that show the dark sky.
double skyShare(const Frame& frame)
{
    size_t dark = 0;
    for (const Rgb& pixel : frame.pixels)
        dark += isDark(pixel) ? 1 : 0;
    return frame.pixels.empty() ? 0.0 : double(dark) / double(frame.pixels.size());
}

// The share of pixels that differ clearly between two frames of the same size.
double changedShare(const Frame& a, const Frame& b)
{
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 1.0;
    static_assert(sizeof(Rgb) == 3);
    const size_t changed = ZTest::countDifferingPixels(reinterpret_cast<const uint8_t*>(a.pixels.data()),
                                                       reinterpret_cast<const uint8_t*>(b.pixels.data()),
                                                       a.pixels.size(), sizeof(Rgb), 40);
    return double(changed) / double(a.pixels.size());
}

// Xlib's errors on the test's own connection. A window can go between the moment the
// tree is read and the moment its name or size is (a window manager makes and destroys
// windows of its own as it starts): that call fails, and the window counts as absent.
// Any other error fails the test instead of ending the process as Xlib's default does.
int onXError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error " << text << " (request " << int(error->request_code) << ")";
    return 0;
}

// The X server of a test (Xvfb on a display number it picks itself) and this
// program's connection to it.
class XServer {
public:
    bool start(int width, int height)
    {
        mWidth = width;
        mHeight = height;
        mServer.emplace(std::to_string(width) + "x" + std::to_string(height) + "x24");
        if (mServer->display().empty())
            return false;
        mName = mServer->display();
        mDisplay = XOpenDisplay(mName.c_str());
        XSetErrorHandler(onXError);
        return mDisplay != nullptr;
    }
    ~XServer()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    const std::string& name() const { return mName; }
    Display* display() const { return mDisplay; }

    // What the screen shows now.
    Frame grab() const
    {
        Frame frame;
        const Window root = DefaultRootWindow(mDisplay);
        XImage* image = XGetImage(mDisplay, root, 0, 0, mWidth, mHeight, AllPlanes, ZPixmap);
        if (!image)
            return frame;
        frame.width = mWidth;
        frame.height = mHeight;
        frame.pixels.resize(size_t(mWidth) * mHeight);
        // Xvfb's screen holds a pixel in 32 bits, red in the third byte: its rows are read
        // as they lie rather than through a call a pixel (XGetPixel's other layouts).
        const bool packed = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                            image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                            __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
        for (int y = 0; y < mHeight; ++y) {
            Rgb* out = frame.pixels.data() + size_t(y) * mWidth;
            const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * image->bytes_per_line);
            for (int x = 0; x < mWidth; ++x) {
                const unsigned long pixel = packed ? row[x] : XGetPixel(image, x, y);
                out[x] = Rgb{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
            }
        }
        XDestroyImage(image);
        return frame;
    }
    // The top-level window named so, or 0.
    Window findWindow(const char* name) const
    {
        Window root = DefaultRootWindow(mDisplay), parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (!XQueryTree(mDisplay, root, &root, &parent, &children, &count))
            return 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* title = nullptr;
            if (XFetchName(mDisplay, children[i], &title) && title) {
                found = std::strcmp(title, name) == 0 ? children[i] : 0;
                XFree(title);
            }
        }
        if (children)
            XFree(children);
        return found;
    }
    // Whether a window manager runs on the screen (it names its window on the root).
    bool hasWindowManager() const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const Atom check = XInternAtom(mDisplay, "_NET_SUPPORTING_WM_CHECK", False);
        const bool found = XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &left, &data) == Success &&
                           type == XA_WINDOW && count == 1;
        if (data)
            XFree(data);
        return found;
    }
    // The window named so at any depth under `under` (the root when 0), or 0: a
    // window manager puts a program's window inside a frame of its own.
    Window findWindowWithin(const char* name, Window under = 0) const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, under ? under : DefaultRootWindow(mDisplay), &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* title = nullptr;
            if (XFetchName(mDisplay, children[i], &title) && title) {
                found = std::strcmp(title, name) == 0 ? children[i] : 0;
                XFree(title);
            }
            if (!found)
                found = findWindowWithin(name, children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }
    // The top-level window holding `window` (its frame under a window manager, else
    // the window itself), or 0 once the window is gone.
    Window topLevelOf(Window window) const
    {
        for (;;) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(mDisplay, window, &root, &parent, &children, &count))
                return 0;
            if (children)
                XFree(children);
            if (parent == root)
                return window;
            window = parent;
        }
    }
    // Asks the window to close, as a window manager's close button does.
    void askToClose(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, window, False, NoEventMask, &event);
        XFlush(mDisplay);
    }

private:
    std::optional<ZTest::XServer> mServer;
    std::string mName;
    Display* mDisplay = nullptr;
    int mWidth = 0, mHeight = 0;
};

// The camera's pose each time it came to rest, as the navigator logs it ("Camera at rest
// over <target>: <height> above the ground, <angle> degrees from looking straight down,
// horizon tilted <tilt> degrees, up <lean> along the vertical").
struct CameraRest {
    std::string over;
    double height = 0.0, fromStraightDown = 0.0, horizonTilt = 0.0, upAlongVertical = 0.0;
};

std::vector<CameraRest> camerasAtRest(const std::string& log)
{
    std::vector<CameraRest> rests;
    const std::string mark = "Camera at rest over ";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const size_t colon = log.find(": ", at), end = log.find('\n', at);
        if (colon == std::string::npos || end == std::string::npos || colon > end)
            break;
        CameraRest rest;
        rest.over = log.substr(at + mark.size(), colon - at - mark.size());
        if (std::sscanf(log.c_str() + colon,
                        ": %lf above the ground, %lf degrees from looking straight down, horizon tilted %lf "
                        "degrees, up %lf along the vertical",
                        &rest.height, &rest.fromStraightDown, &rest.horizonTilt, &rest.upAlongVertical) == 4)
            rests.push_back(rest);
    }
    return rests;
}

// Writes the frame as a PNG in the build's test folder, to be looked at.
void writePng(const Frame& frame, const std::string& name)
{
    if (frame.pixels.empty())
        return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width);
    image.height = png_uint_32(frame.height);
    image.format = PNG_FORMAT_RGB;
    const std::string path = binFolder() + "/../tests/" + name;
    png_image_write_to_file(&image, path.c_str(), 0, frame.pixels.data(), 0, nullptr);
}

class MainProgramX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!xServer.start(kWidth, kHeight))
            GTEST_SKIP() << "No X server could be started (Xvfb): the cases through the window system are skipped";
        // The demo's server names itself as the chunk and content server in the
        // settings the program reads (this test's private home).
        const std::string demo = binFolder() + "/../" + world();
        ASSERT_TRUE(server.start(
            {binFolder() + "/zdemoplanet_server", demo + "/clips", folder / "access.log", demo + "/content"},
            environ_(), ""));
        const std::optional<std::string> ready = server.readLine(30.0);
        ASSERT_TRUE(ready && ready->rfind("serving ", 0) == 0) << (ready ? *ready : "no answer");
    }

    // The build's folder of the world the program opens: its clips and content.
    virtual std::string world() const { return "demoplanet"; }
    // Variables of the environment the programs run in besides the display's.
    virtual std::vector<std::pair<std::string, std::string>> moreEnvironment() const { return {}; }
    // The variables that run the program at a fixed date (`at` in UTC, in libfaketime's form) under
    // libfaketime: the sun's light, the sky, the clouds and the date's text follow the
    // clock, the program's frame times keep the real monotonic clock.
    static bool canFixTheDate() { return std::filesystem::exists(Z_FAKETIME_LIBRARY); }
    static std::vector<std::pair<std::string, std::string>> fixedDate(const std::string& at)
    {
        // The sanitizer's runtime does not come first with the library preloaded.
        return {{"LD_PRELOAD", Z_FAKETIME_LIBRARY},
                {"FAKETIME", at},
                {"TZ", "UTC"},
                {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                {"ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0"}};
    }

    std::vector<std::string> environ_() const
    {
        std::vector<std::pair<std::string, std::string>> changes{
            {"DISPLAY", xServer.name()},
            {"SDL_VIDEODRIVER", "x11"},
            {"XDG_RUNTIME_DIR", folder.path()},
            {"LD_LIBRARY_PATH", binFolder()},
            // The program's frames are rasterised on its own thread: on shared cores
            // that costs less processor time than rasteriser threads that wait on each
            // other, and the test keeps one core (cmake/long-tests.txt); its leaks are
            // the in-process tests' to find.
            {"LP_NUM_THREADS", "0"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
        for (const auto& change : moreEnvironment()) {
            auto same = std::find_if(changes.begin(), changes.end(),
                                     [&](const auto& made) { return made.first == change.first; });
            if (same != changes.end())
                same->second = change.second;
            else
                changes.push_back(change);
        }
        return environmentWith(changes);
    }

    void startProgram(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), {binFolder() + "/halvoran", "--fullscreen=false"});
        if (world() != "demoplanet")
            arguments.push_back("--database=" + world());
        ASSERT_TRUE(program.start(arguments, environ_(), log()));
    }

    std::string log() const { return folder / "halvoran.log"; }
    std::string logText() const { return ZTest::readText(log()); }
    // Whether the log holds `text` within `seconds` (while the program runs).
    bool waitForLogged(const std::string& text, double seconds)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (logText().find(text) == std::string::npos && Clock::now() < end && program.running())
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return logText().find(text) != std::string::npos;
    }

    // Runs xdotool with the arguments on the test's display.
    void xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        Child tool;
        ASSERT_TRUE(tool.start(all, environ_(), folder / "xdotool.log")) << "xdotool is missing";
        ASSERT_EQ(tool.wait(30.0), std::optional<int>(0)) << arguments.front();
    }

    // The camera's first rest over `over` (over anything when empty) after the `known`
    // rests seen before (within three minutes, a loaded machine flying slowly); a rest
    // with an empty name when none came. The navigator logs a rest after each view reset,
    // drag and turn of the wheel, also where the camera did not move.
    CameraRest restOver(const std::string& over, size_t known, double seconds = 180.0)
    {
        return firstRest(
            known, [&](const CameraRest& rest) { return over.empty() || rest.over == over; }, seconds);
    }
    // The first rest after the `known` ones that `wanted` takes, as restOver.
    CameraRest firstRest(size_t known, const std::function<bool(const CameraRest&)>& wanted, double seconds = 180.0)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end && program.running()) {
            const std::vector<CameraRest> rests = camerasAtRest(logText());
            for (size_t i = known; i < rests.size(); ++i)
                if (wanted(rests[i]))
                    return rests[i];
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return {};
    }
    size_t restsSoFar() { return camerasAtRest(logText()).size(); }
    // R with the pointer in the middle, and the rest the view reset comes to.
    CameraRest resetAndRest(const std::string& over = "")
    {
        const size_t known = restsSoFar();
        pointAtTheMiddle();
        xdotool({"key", "r"});
        return restOver(over, known);
    }
    // A click of the button where the pointer is moved to. A press and release the
    // program does not see apart are still read as one press, and the pointer's place
    // is read with it: no pause is needed around the press.
    void clickWith(int button, int x, int y)
    {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", std::to_string(button), "mouseup",
                 std::to_string(button)});
    }

    // Frames until `done` holds for one (true), or `seconds` pass (false).
    bool waitForFrame(const std::function<bool(const Frame&)>& done, double seconds, Frame* last = nullptr)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        Frame frame;
        while (Clock::now() < end && program.running()) {
            frame = xServer.grab();
            if (done(frame)) {
                if (last)
                    *last = frame;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        if (last)
            *last = frame;
        return false;
    }
    // What the screen shows once the program has shown it for `seconds`.
    Frame frameAfter(double seconds)
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return xServer.grab();
    }
    // The frame where the camera's rest logged after the `known` ones is seen: the first
    // frame, looked at after the line, that `shows` holds for (within a minute; the last
    // one looked at when none).
    Frame seenAtRest(size_t known, const std::function<bool(const Frame&)>& shows)
    {
        EXPECT_FALSE(restOver("", known).over.empty()) << "the camera does not come to rest";
        Frame seen;
        waitForFrame(shows, 60.0, &seen);
        return seen;
    }

    // The planet's first view: the menu's splash picture faded (the sky shows left of the
    // top left quarter, where a near planet may already reach, and the orange rule under
    // the program's name is gone), and the
    // planet's lit part taking a fair share of the frame. Where the view looks depends
    // on the attract shot and the world's sun on the clock, so the middle may lie on the
    // night side. The program compiles its shaders and loads the planet first.
    // `window` is where the program's window lies on the screen (left, top, width, height);
    // by default it fills the screen.
    void waitForThePlanet(std::array<int, 4> window = {0, 0, kWidth, kHeight})
    {
        Frame shown;
        const bool planet = waitForFrame(
            [&](const Frame& screen) {
                const Frame frame = cropped(screen, window[0], window[1], window[2], window[3]);
                return isDark(frame.at(frame.width / 8, frame.height / 4)) && skyShare(frame) < 0.85 &&
                       !showsSplash(frame);
            },
            240.0, &shown);
        writePng(shown,
                 std::string("x11_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_planet.png");
        ASSERT_TRUE(planet) << logText();
    }
    void pointAtTheMiddle() { xdotool({"mousemove", std::to_string(kWidth / 2), std::to_string(kHeight / 2)}); }

    // The screen once it has shown the same for three seconds, looked at four times a
    // second (at most `seconds`): a loaded machine may draw no new frame for a second, and
    // a slow change adds up against the first frame of the three seconds.
    Frame settled(double seconds)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        Frame first = xServer.grab(), frame = first;
        auto since = Clock::now();
        while (Clock::now() < end && program.running() && Clock::now() - since < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            frame = xServer.grab();
            if (changedShare(first, frame) > 0.002) {
                first = frame;
                since = Clock::now();
            }
        }
        return frame;
    }
    // The frame against the reference picture "<name>.png" beside the demo's, written to
    // the build's test folder as "x11_reference_<name>.png".
    static ZTest::Picture pictureOf(const Frame& frame)
    {
        ZTest::Picture picture{uint32_t(frame.width), uint32_t(frame.height), {}};
        for (const Rgb& pixel : frame.pixels)
            picture.pixels.push_back({pixel[0], pixel[1], pixel[2], 255});
        return picture;
    }
    static std::string referencePath(const std::string& name)
    {
        return std::string(Z_REFERENCE_IMAGES) + "/" + name + ".png";
    }
    // The part of the screen from (left, top), width x height pixels (the whole screen by
    // default), against the reference picture "<name>.png" once it matches (and `shows`,
    // when given, holds for the screen), or as last looked at once `seconds` have passed;
    // the whole screen then seen. The program's
    // fades, the hints shown after its start and the ground's loading run on frames,
    // which a loaded machine draws slowly: the picture is looked at until it shows what
    // it should, then compared.
    Frame expectMatchesOnceShown(const std::string& name, double seconds,
                                 std::array<int, 4> part = {0, 0, kWidth, kHeight},
                                 const std::function<bool(const Frame&)>& shows = {})
    {
        const auto partOf = [&](const Frame& frame) { return cropped(frame, part[0], part[1], part[2], part[3]); };
        Frame seen;
        if (!std::filesystem::exists(referencePath(name))) {
            // remake.sh removes the old picture to make it again: the frame two seconds
            // on, when the fades of a second have ended.
            seen = frameAfter(2.0);
        } else {
            waitForFrame(
                [&](const Frame& frame) {
                    return (!shows || shows(frame)) &&
                           ZTest::matchesReference(pictureOf(partOf(frame)), referencePath(name));
                },
                seconds, &seen);
        }
        EXPECT_FALSE(seen.pixels.empty()) << "the program ended before " << name << " was shown";
        if (!seen.pixels.empty())
            expectMatches(partOf(seen), name);
        return seen;
    }
    void expectMatches(const Frame& frame, const std::string& name)
    {
        const ZTest::Picture picture = pictureOf(frame);
        const std::string tests = binFolder() + "/../tests";
        ZTest::writePng(tests + "/x11_reference_" + name + ".png", picture);
        ZTest::expectMatchesReference(picture, referencePath(name), name, tests);
    }

    ZTest::TempFolder folder;
    XServer xServer;
    Child server;
    Child program;
};

// From its first frame on, while it starts, the program shows black or its splash
// picture: no white panel of a picture not there, and no other texture drawn in the
// place of one still loading (the frames of the first fifteen seconds read back, and
// on until the splash has shown: a loaded machine starts slowly).
TEST_F(MainProgramX11, TheStartShowsTheSplashAndNoEmptyPanel)
{
    startProgram();
    const auto start = Clock::now();
    int frames = 0;
    bool splash = false;
    while ((Clock::now() < start + std::chrono::seconds(15) || !splash) &&
           Clock::now() < start + std::chrono::seconds(180) && program.running()) {
        const Frame frame = xServer.grab();
        size_t white = 0, red = 0;
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth / 2; ++x) {
                const Rgb& pixel = frame.at(x, y);
                white += isWhite(pixel) ? 1 : 0;
                red += pixel[0] > 120 && pixel[1] < 60 && pixel[2] < 60 ? 1 : 0;
            }
        const double quarter = double(kWidth / 2) * double(kHeight / 2);
        if (double(white) > 0.1 * quarter || double(red) > 0.1 * quarter) {
            writePng(frame, "x11_start_panel.png");
            FAIL() << "frame " << frames << ": " << white << " white and " << red << " red pixels in the top left";
        }
        splash = splash || showsSplash(frame);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(splash) << "the splash picture showed in none of " << frames << " frames";
}

// Whether the hints shown for a while after the start ("Main Menu" under the logo,
// "Press F1 for help" at the top, which fade together) show, however faded: pixels of
// the first one's text over the black sky left of where a menu's panel begins.
bool showsTheHints(const Frame& frame)
{
    int lit = 0;
    for (int y = 95; y < 115; ++y)
        for (int x = 5; x < 100; ++x)
            lit += isDark(frame.at(x, y)) ? 0 : 1;
    return lit > 10;
}

// The help page's picture: its dark panel over the middle left of the window, under
// the orange rule along its top.
bool showsHelp(const Frame& frame)
{
    const auto panel = [&](int x, int y) {
        const Rgb& pixel = frame.at(x, y);
        return pixel[0] < 40 && pixel[1] < 50 && pixel[2] >= 20 && pixel[2] < 70 && pixel[2] > pixel[0] + 8;
    };
    bool rule = false;
    for (int y = 40; y < 140 && !rule; ++y) {
        const Rgb& pixel = frame.at(kWidth / 3, y);
        rule = pixel[0] > 200 && pixel[1] > 100 && pixel[1] < 180 && pixel[2] < 60;
    }
    return rule && panel(kWidth / 3, kHeight / 2) && panel(kWidth / 4, kHeight * 2 / 3);
}

// F1 opens the help page and F1 closes it again; opened once more, a click on the
// page's title ("< Help", at the top left) goes back to the menu it came from.
TEST_F(MainProgramX11, F1OpensTheHelpPageAndF1OrAClickOnItsTitleClosesIt)
{
    startProgram();
    waitForThePlanet();
    pointAtTheMiddle();
    EXPECT_FALSE(showsHelp(xServer.grab()));
    xdotool({"key", "F1"});
    // The page shows once its pictures have loaded, which a loaded machine takes long
    // for: the page is waited for up to two minutes.
    Frame opened, closed;
    EXPECT_TRUE(waitForFrame(showsHelp, 120.0, &opened)) << logText();
    writePng(opened, "x11_help_opened.png");
    xdotool({"key", "F1"});
    EXPECT_TRUE(waitForFrame([](const Frame& frame) { return !showsHelp(frame); }, 120.0, &closed)) << logText();
    writePng(closed, "x11_help_closed.png");

    xdotool({"key", "F1"});
    EXPECT_TRUE(waitForFrame(showsHelp, 120.0)) << logText();
    xdotool({"mousemove", "165", "42", "click", "1"});
    EXPECT_TRUE(waitForFrame([](const Frame& frame) { return !showsHelp(frame); }, 120.0, &closed)) << logText();
    writePng(closed, "x11_help_left.png");
}

// The main program's menu and help page on the demo planet at 1280 x 720 against their
// reference pictures beside the demo's ("menu.png", "help.png", made again by
// code/client/demoplanet/reference/remake.sh): the program runs at a fixed date, under
// libfaketime (the sun's light, the sky and the date's text follow the clock; the
// program's frame times keep the real monotonic clock), from the view reset in
// exploration, where the camera holds still; the main menu is opened with a click on the
// logo, the help page with F1, the pointer resting where nothing lights up under it.
// Each frame is compared once it matches (the hints after the start faded, the menu's
// panel faded in, the ground loaded) or its time is up, and written to the build's test
// folder ("x11_reference_<name>.png").
class ReferenceImages : public MainProgramX11 {
protected:
    void SetUp() override
    {
        if (!canFixTheDate())
            GTEST_SKIP() << "libfaketime is missing (Debian's faketime): the date cannot be fixed";
        MainProgramX11::SetUp();
    }
    std::vector<std::pair<std::string, std::string>> moreEnvironment() const override
    {
        return fixedDate("@2026-06-21 10:00:00");
    }
};

TEST_F(ReferenceImages, TheMenuAndTheHelpPageMatchTheirReferences)
{
    startProgram();
    waitForThePlanet();
    ASSERT_FALSE(resetAndRest().over.empty()) << "the view reset does not come to rest";
    // The hints shown for a while after the start ("Main Menu", "Press F1 for help")
    // are gone first.
    ASSERT_TRUE(waitForLogged("The start hints have faded out", 180.0)) << logText();
    const Frame exploring = settled(240.0);
    // The pointer leaves the logo once the click has opened the menu.
    clickWith(1, 45, 45);
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return changedShare(exploring, frame) > 0.002; }, 60.0))
        << "the logo's click opens no menu";
    xdotool({"mousemove", "1200", "650"});
    // The references show no hints.
    const auto noHints = [](const Frame& frame) { return !showsTheHints(frame); };
    expectMatchesOnceShown("menu", 240.0, {0, 0, kWidth, kHeight}, noHints);
    xdotool({"key", "F1"});
    expectMatchesOnceShown("help", 240.0, {0, 0, kWidth, kHeight}, noHints);
}

// The ground's colours in the middle of the frame: brighter than the dark disc the
// atmosphere draws before the planet's clips have come.
bool showsGround(const Frame& frame)
{
    const Rgb& middle = frame.at(kWidth / 2, kHeight / 2);
    return std::max({middle[0], middle[1], middle[2]}) > 80;
}

// Where the planet's limb begins on the middle row, counted from the left (the first of
// four pixels in a row that are not dark), kWidth where there is none: with the camera
// looking at the planet's centre, the nearer the camera the farther left. It tells the
// height where the share of sky cannot, once the turned ground's night side (as dark as
// the sky) comes into view on the right.
int leftLimb(const Frame& frame)
{
    const int y = kHeight / 2;
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) {
        lit = isDark(frame.at(x, y)) ? 0 : lit + 1;
        if (lit == 4)
            return x - 3;
    }
    return kWidth;
}

// The attract show flies the camera in toward the planet by itself. A key (R, which
// also resets the view) switches to exploration, where the camera holds still until
// the user moves it: the wheel turned away from the user brings it nearer, a drag with
// the left button turns it around the planet.
TEST_F(MainProgramX11, AKeyLeavesTheAttractShowWhereWheelAndDragMoveTheCamera)
{
    startProgram();
    waitForThePlanet();
    pointAtTheMiddle();
    // Each step waits for what it looks for (a loaded machine draws slowly), up to a
    // generous limit.
    const Frame showFirst = xServer.grab();
    const double flownIn = skyShare(showFirst) - 0.01;
    Frame showLater;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return skyShare(frame) < flownIn; }, 60.0, &showLater))
        << "the attract show flies in";

    // The view glides back to its start and comes to rest; from there it holds still. (On
    // a loaded machine the screen shows the rest a frame or more after it is logged: the
    // view is taken once the screen has stood still, then again after as long.)
    ASSERT_FALSE(resetAndRest().over.empty()) << "the view reset does not come to rest";
    const Frame exploring = settled(60.0);
    const Frame stillExploring = settled(60.0);
    writePng(stillExploring, "x11_exploring.png");
    EXPECT_NEAR(skyShare(stillExploring), skyShare(exploring), 0.005) << "the camera holds still";

    // The wheel, five notches away from the user: nearer, so less sky.
    const size_t beforeTheWheel = restsSoFar();
    xdotool({"click", "--repeat", "5", "--delay", "20", "4"});
    const double nearerSky = skyShare(stillExploring) - 0.02;
    Frame nearer;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return skyShare(frame) < nearerSky; }, 60.0, &nearer))
        << logText();

    // A drag across the planet turns the ground under the camera, at the same height.
    ASSERT_TRUE(waitForFrame(showsGround, 150.0, &nearer))
        << "the planet's clips did not come: " << ZTest::readText(folder / "access.log") << logText();
    // The height to keep is where the wheel's glide came to rest.
    ASSERT_FALSE(restOver("", beforeTheWheel).over.empty()) << "the wheel's glide does not come to rest";
    nearer = xServer.grab();
    writePng(nearer, "x11_nearer.png");
    const int y = kHeight / 2;
    xdotool({"mousemove", std::to_string(kWidth * 3 / 4), std::to_string(y), "mousedown", "1"});
    for (int step = 1; step <= 20; ++step) {
        xdotool({"mousemove", std::to_string(kWidth * 3 / 4 - step * kWidth / 40), std::to_string(y)});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    xdotool({"mouseup", "1"});
    Frame turned;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return changedShare(nearer, frame) > 0.05; }, 60.0, &turned))
        << "the ground turned under the camera";
    writePng(turned, "x11_turned.png");
    EXPECT_NEAR(leftLimb(turned), leftLimb(nearer), kWidth / 100) << "at the same height";
}

// With "--screensaver" the first key ends the run, with exit code 0 (the pointer rests
// in the middle of the screen, where the X server put it: no movement before the key).
TEST_F(MainProgramX11, InScreenSaverModeTheFirstKeyEndsTheRunWithZero)
{
    startProgram({"--screensaver"});
    waitForThePlanet();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(program.running()) << logText();
    xdotool({"key", "space"});
    EXPECT_EQ(program.wait(60.0), std::optional<int>(0)) << logText();
}

// With the installer's "Only exit screensaver when Q is pressed" in the user's registry,
// the screen saver runs on through other keys, the pointer's moves and clicks, and Q
// ends it with 0.
TEST_F(MainProgramX11, InScreenSaverModeWithOnlyQChosenOnlyQEndsTheRun)
{
    ZRegistry::Key channel;
    ASSERT_EQ(ZRegistry::Key().create("Software\\Halvoran2\\Channel", channel), ZRegistry::Status::Ok);
    ASSERT_EQ(channel.setDWord("ScreensaverOnlyExitOnQ", 1), ZRegistry::Status::Ok);
    struct Unchosen {
        ZRegistry::Key& key;
        ~Unchosen() { key.deleteValue("ScreensaverOnlyExitOnQ"); }
    } unchosen{channel};
    startProgram({"--screensaver"});
    waitForThePlanet();
    xdotool({"key", "space", "key", "a", "mousemove", "300", "200", "click", "1", "mousemove", "900", "500"});
    // Three new pictures after the input (the attract show keeps the view moving): the
    // program has read the input in the frames between them and runs on.
    Frame previous = xServer.grab();
    int pictures = 0;
    EXPECT_TRUE(waitForFrame(
        [&](const Frame& frame) {
            if (changedShare(previous, frame) > 0.0) {
                ++pictures;
                previous = frame;
            }
            return pictures >= 3;
        },
        120.0))
        << logText();
    ASSERT_TRUE(program.running()) << logText();
    xdotool({"key", "q"});
    EXPECT_EQ(program.wait(60.0), std::optional<int>(0)) << logText();
}

// The window's close (the close button of a window manager) ends the program with 0.
TEST_F(MainProgramX11, ClosingTheWindowEndsTheProgramWithZero)
{
    startProgram();
    waitForThePlanet();
    const Window window = xServer.findWindow("halvoran");
    ASSERT_NE(window, Window(0));
    xServer.askToClose(window);
    EXPECT_EQ(program.wait(60.0), std::optional<int>(0)) << logText();
}

// Not full screen under a window manager, the program's window and the frame the
// manager draws around it (its title bar) lie within the screen, and the planet shows
// in the window: the window was once the screen's size with the title bar above it,
// its bottom rows below the screen.
TEST_F(MainProgramX11, UnderAWindowManagerTheFramedWindowLiesWithinTheScreen)
{
    Child manager;
    if (!manager.start({"openbox"}, environ_(), folder / "openbox.log"))
        GTEST_SKIP() << "openbox is not installed";
    const auto managed = Clock::now() + std::chrono::seconds(60);
    while (!xServer.hasWindowManager() && manager.running() && Clock::now() < managed)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(xServer.hasWindowManager()) << ZTest::readText(folder / "openbox.log");
    startProgram();
    // Drivers that cannot draw here open a window and close it again before the window
    // that stays is made: the one that shows the planet.
    waitForThePlanet();
    // The frame's place and size on the screen, and the window's within it.
    XWindowAttributes outer{}, inner{};
    const auto fits = [&] {
        const Window window = xServer.findWindowWithin("halvoran");
        const Window frame = window ? xServer.topLevelOf(window) : 0;
        if (!frame || frame == window || !XGetWindowAttributes(xServer.display(), frame, &outer) ||
            !XGetWindowAttributes(xServer.display(), window, &inner))
            return false;
        const int border = 2 * outer.border_width;
        return outer.x >= 0 && outer.y >= 0 && outer.x + outer.width + border <= kWidth &&
               outer.y + outer.height + border <= kHeight && inner.height < outer.height;
    };
    const auto end = Clock::now() + std::chrono::seconds(240);
    bool fitted = false;
    while (!(fitted = fits()) && program.running() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_TRUE(fitted) << "the frame is " << outer.width << "x" << outer.height << " at " << outer.x << "," << outer.y
                        << ", the window inside it " << inner.width << "x" << inner.height << "\n"
                        << logText();
    // The planet then shows in the window at its new size.
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(xServer.display(), xServer.findWindowWithin("halvoran"), DefaultRootWindow(xServer.display()),
                          0, 0, &left, &top, &child);
    waitForThePlanet({left, top, inner.width, inner.height});
}

// The share of light pixels (every channel above 150) in a band of the frame: text
// drawn over the dark sky.
double lightShare(const Frame& frame, int left, int top, int width, int height)
{
    size_t light = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            light += std::min({frame.at(x, y)[0], frame.at(x, y)[1], frame.at(x, y)[2]}) > 150 ? 1 : 0;
    return double(light) / double(width * height);
}

// In developer mode T steps the date back: the date at the bottom right changes to the
// stepped one in its place, and no second date shows above it.
TEST_F(MainProgramX11, ASteppedDateShowsAloneAtTheBottomRight)
{
    startProgram({"--developer"});
    waitForThePlanet();
    pointAtTheMiddle();
    const Frame before = frameAfter(2.0);
    for (int press = 0; press < 3; ++press)
        xdotool({"key", "t", "sleep", "1"});
    // The date's line lies in the 36 rows above the bottom's 20; the band above it
    // stays as it was, with no text. The overlay fades in with the end of loading,
    // which a loaded machine draws out over minutes: the date is waited for at its full
    // brightness.
    Frame after;
    const bool dateShows = waitForFrame(
        [](const Frame& frame) { return lightShare(frame, 960, kHeight - 56, 310, 36) > 0.005; }, 150.0, &after);
    writePng(after, "x11_stepped_date.png");
    EXPECT_TRUE(dateShows) << "no date shows";
    EXPECT_LT(lightShare(after, 960, kHeight - 100, 310, 40), lightShare(before, 960, kHeight - 100, 310, 40) + 0.003)
        << "a second date shows above the first";
}

// The window destroyed from outside (a window manager's destroy, "xdotool windowclose")
// ends the program as its close does, with 0 and no X error.
TEST_F(MainProgramX11, DestroyingTheWindowFromOutsideEndsTheProgramWithZero)
{
    startProgram();
    waitForThePlanet();
    const Window window = xServer.findWindow("halvoran");
    ASSERT_NE(window, Window(0));
    xdotool({"windowclose", std::to_string(window)});
    EXPECT_EQ(program.wait(60.0), std::optional<int>(0)) << logText();
    EXPECT_EQ(logText().find("X Error"), std::string::npos) << logText();
}

// The world made from xplanet's data: the cities' markers are seen from orbit (orange
// balls), a click on Honolulu's flies the camera to that city, and a right click then
// opens the city's page beside the pointer (its name over its latitude and longitude),
// on its panel as its reference picture shows it (the panel's part of the frame,
// "city-page.png", made again by code/client/demoplanet/reference/remake.sh); a click on
// the menu stays in the menu.
class WorldX11 : public MainProgramX11 {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(binFolder() + "/../world/clips"))
            GTEST_SKIP() << "The build made no world (xplanet's data is missing)";
        if (!canFixTheDate())
            GTEST_SKIP() << "libfaketime is missing (Debian's faketime): the date cannot be fixed";
        MainProgramX11::SetUp();
    }
    std::string world() const override { return "world"; }
    // The sun's light and the clouds over the cities follow the date: at a fixed one each
    // run sees the same (noon in Honolulu, midnight in Cairo).
    std::vector<std::pair<std::string, std::string>> moreEnvironment() const override
    {
        return fixedDate("@2026-06-21 22:00:00");
    }
    // The frame once a flight begun after the `known` rests has ended: the camera's rest
    // over a city (the click that began it may log a rest over the Earth where the
    // camera still was), then a city's marker in the middle.
    Frame flightEnded(size_t known);
};

// The marker's orange, lit by the sun or, where its place lies on the night side, by
// its ambient light alone (about half as bright).
bool isMarker(const Rgb& pixel)
{
    const int r = pixel[0], g = pixel[1], b = pixel[2];
    return r > 100 && g * 20 > r * 9 && g * 5 < r * 4 && b * 10 < r * 3;
}

// The centre of the marker within 24 pixels of a point (the mean of its pixels there);
// none when no pixel there is one.
std::optional<std::pair<int, int>> markerNear(const Frame& frame, int x, int y)
{
    long sx = 0, sy = 0, n = 0;
    for (int v = y - 24; v <= y + 24; ++v)
        for (int u = x - 24; u <= x + 24; ++u)
            if (isMarker(frame.at(u, v))) {
                sx += u;
                sy += v;
                ++n;
            }
    if (n == 0)
        return std::nullopt;
    return std::make_pair(int(sx / n), int(sy / n));
}

Frame WorldX11::flightEnded(size_t known)
{
    const CameraRest rest =
        firstRest(known, [](const CameraRest& at) { return !at.over.empty() && at.over != "Earth"; });
    EXPECT_FALSE(rest.over.empty()) << "the flight does not come to rest over a city";
    Frame seen;
    waitForFrame([](const Frame& frame) { return bool(markerNear(frame, kWidth / 2, kHeight / 2)); }, 60.0, &seen);
    return seen;
}

// Whether the marker seen at `place` is gone from there (none within 8 pixels of it).
bool markerLeft(const Frame& frame, const std::pair<int, int>& place)
{
    const std::optional<std::pair<int, int>> now = markerNear(frame, place.first, place.second);
    return !now || std::abs(now->first - place.first) + std::abs(now->second - place.second) > 8;
}

// The share of white text pixels in a band of the frame.
double textShare(const Frame& frame, int left, int top, int width, int height)
{
    size_t text = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, kHeight); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, kWidth); ++x)
            text += isWhite(frame.at(x, y)) ? 1 : 0;
    return double(text) / double(width * height);
}

TEST_F(WorldX11, ACityClickedFliesThereARightClickOpensItsPageAndMenuClicksStayInTheMenu)
{
    startProgram();
    waitForThePlanet();
    // Exploration from the view reset, which looks down on the Pacific from orbit,
    // Honolulu's marker up right of the middle (fading in once the camera rests).
    size_t known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"key", "r"});
    const Frame orbit = seenAtRest(known, [](const Frame& frame) { return bool(markerNear(frame, 799, 194)); });
    writePng(orbit, "x11_world_markers.png");
    const std::optional<std::pair<int, int>> marker = markerNear(orbit, 799, 194);
    ASSERT_TRUE(marker) << "Honolulu's marker is not seen";
    known = restsSoFar();
    clickWith(1, marker->first, marker->second);
    Frame flown;
    // The flight changes much of the picture by day; over the night side, where little of
    // it is lit, the marker leaving the place it was clicked at shows it.
    EXPECT_TRUE(
        waitForFrame([&](const Frame& frame) { return changedShare(orbit, frame) > 0.2 || markerLeft(frame, *marker); },
                     90.0, &flown))
        << "the camera flies to the city";
    flown = flightEnded(known);
    writePng(flown, "x11_world_city.png");

    // The page opens where the pointer is: its title 18 pixels above, the description
    // below, in white.
    const int px = kWidth / 2, py = kHeight / 3;
    const double before = textShare(flown, px, py - 20, 560, 60);
    clickWith(3, px, py);
    Frame page;
    EXPECT_TRUE(waitForFrame(
        [&](const Frame& frame) { return textShare(frame, px, py - 20, 560, 60) > before + 0.003; }, 60.0, &page))
        << logText();
    writePng(page, "x11_world_city_page.png");
    // The page on its panel, against its reference ("city-page.png"): the inside of the
    // panel alone, as the clouds around it drift with the clock (where they lie depends
    // on how soon after the start the page opens). The panel lets the clouds behind it
    // show through, and on a loaded machine their chunks may still be on their way when
    // the screen first holds still: the panel is waited for until it looks as it should.
    page = expectMatchesOnceShown("city-page", 90.0, {px + 5, py - 16, 600, 72});

    // A click on a menu control is the menu's alone: the logo opens the main menu (its
    // rows in white right of the logo), and the camera holds over the city, its marker
    // where it was. A click with the C key in the sky beside the menu still reaches the
    // navigator: no city there, it flies back out to the Earth, the marker leaving.
    const std::optional<std::pair<int, int>> city = markerNear(page, kWidth / 2, kHeight / 2);
    ASSERT_TRUE(city) << "Honolulu's marker is not in the middle";
    const double menuBefore = textShare(page, 130, 75, 200, 170);
    clickWith(1, 50, 50);
    EXPECT_TRUE(waitForFrame(
        [&](const Frame& frame) { return textShare(frame, 130, 75, 200, 170) > menuBefore + 0.003; }, 120.0))
        << "the main menu opens";
    // A flight the click began would keep the screen changing until it ended.
    const Frame held = settled(60.0);
    writePng(held, "x11_world_menu_clicked.png");
    EXPECT_FALSE(markerLeft(held, *city)) << "the menu's click reached the navigator: the camera left the city";
    xdotool({"mousemove", "1160", "240", "keydown", "c", "keyup", "c"});
    Frame out;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return markerLeft(frame, *city); }, 90.0, &out))
        << "the key's click in the sky did not fly back out";
    writePng(out, "x11_world_key_click.png");
}

// After a flight to a city (Los Angeles), R brings the view back to
// the orbit around the Earth that it shows from the start, not to the city.
TEST_F(WorldX11, AfterAFlightToACityRReturnsToTheOrbit)
{
    startProgram();
    waitForThePlanet();
    // Los Angeles lies up right of Honolulu.
    const auto bothShow = [](const Frame& frame) {
        const std::optional<std::pair<int, int>> honolulu = markerNear(frame, 799, 194);
        return honolulu && markerNear(frame, honolulu->first + 112, honolulu->second - 43);
    };
    size_t known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"key", "r"});
    const Frame orbit = seenAtRest(known, bothShow);
    const std::optional<std::pair<int, int>> honolulu = markerNear(orbit, 799, 194);
    ASSERT_TRUE(honolulu) << "Honolulu's marker is not seen";
    const std::optional<std::pair<int, int>> angeles = markerNear(orbit, honolulu->first + 112, honolulu->second - 43);
    ASSERT_TRUE(angeles) << "Los Angeles' marker is not seen";
    known = restsSoFar();
    clickWith(1, angeles->first, angeles->second);
    ASSERT_TRUE(waitForFrame([&](const Frame& frame) { return markerLeft(frame, *honolulu); }, 90.0))
        << "the camera flies to the city";
    const Frame flown = seenAtRest(known, [](const Frame&) { return true; });
    writePng(flown, "x11_world_los_angeles.png");
    known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"key", "r"});
    const Frame back = seenAtRest(known, [&](const Frame& frame) { return !markerLeft(frame, *honolulu); });
    writePng(back, "x11_world_orbit_again.png");
    EXPECT_FALSE(markerLeft(back, *honolulu)) << "R did not return to the orbit";
}

// The share of the frame's pixels lit by day (a channel over 60): the night side shows
// almost none, the day side most.
double litShare(const Frame& frame)
{
    size_t lit = 0;
    for (const Rgb& pixel : frame.pixels)
        lit += std::max({pixel[0], pixel[1], pixel[2]}) > 60 ? 1 : 0;
    return frame.pixels.empty() ? 0.0 : double(lit) / double(frame.pixels.size());
}

// The world at 10:00 UTC, when the view reset looks down on the Pacific's night side.
class WorldAtNightX11 : public WorldX11 {
protected:
    std::vector<std::pair<std::string, std::string>> moreEnvironment() const override
    {
        return fixedDate("@2026-06-21 10:00:00");
    }
};

// A click on the marker of a city of the night side flies the camera to that city, on
// the night side, not to a place behind the planet that the pick ray through it meets
// (such a place lies on the day side): the flight ends with the city's marker in the
// middle of a dark frame. Each city in turn, R returning to the orbit between them.
TEST_F(WorldAtNightX11, ACityOfTheNightSideClickedFliesToItThere)
{
    startProgram();
    waitForThePlanet();
    size_t known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"key", "r"});
    // Honolulu up right of the middle, Bairiki left of it, Apia below.
    const std::pair<int, int> cities[] = {{800, 214}, {581, 369}, {707, 494}};
    for (const auto& [cx, cy] : cities) {
        SCOPED_TRACE(std::to_string(cx) + "," + std::to_string(cy));
        // Back at the orbit, once R's way back has come to rest and the city's marker has
        // faded in.
        const Frame orbit =
            seenAtRest(known, [&, x = cx, y = cy](const Frame& frame) { return bool(markerNear(frame, x, y)); });
        writePng(orbit, "x11_world_night_orbit.png");
        ASSERT_LT(litShare(orbit), 0.15) << "the view does not face the night side";
        const std::optional<std::pair<int, int>> marker = markerNear(orbit, cx, cy);
        ASSERT_TRUE(marker) << "the city's marker is not seen";
        known = restsSoFar();
        clickWith(1, marker->first, marker->second);
        ASSERT_TRUE(waitForFrame([&](const Frame& frame) { return markerLeft(frame, *marker); }, 90.0))
            << "the camera flies to the city";
        const Frame flown = flightEnded(known);
        writePng(flown, "x11_world_night_city.png");
        EXPECT_TRUE(markerNear(flown, kWidth / 2, kHeight / 2)) << "no city's marker in the middle";
        EXPECT_LT(litShare(flown), 0.15) << "the flight ended on the day side";
        known = restsSoFar();
        pointAtTheMiddle();
        xdotool({"key", "r"});
    }
}

// Light pixels of the documentary's caption: large text centred 300 pixels from the
// top (World::kCaptionY in the layers' space, y up), which the cities' labels keep off. A text's pixel has
// a dark one near it (its outline's, or the night's); the white of a cloud lies beside
// lit ground or sea, and is not counted.
size_t captionPixels(const Frame& frame)
{
    const auto light = [](const Rgb& pixel) { return std::min({pixel[0], pixel[1], pixel[2]}) > 210; };
    const auto dark = [](const Rgb& pixel) { return std::max({pixel[0], pixel[1], pixel[2]}) < 90; };
    size_t text = 0;
    for (int y = 275; y < 330; ++y)
        for (int x = 540; x < 740; ++x) {
            if (!light(frame.at(x, y)))
                continue;
            bool nearDark = false;
            for (int v = y - 3; v <= y + 3 && !nearDark; ++v)
                for (int u = x - 3; u <= x + 3 && !nearDark; ++u)
                    nearDark = dark(frame.at(u, v));
            text += nearDark ? 1 : 0;
        }
    return text;
}

// Whether the Earth's page shows its documentary's row ("Three cities", at the foot of
// its rows left of the middle) where `sky` showed none.
bool documentaryRowShows(const Frame& frame, const Frame& sky)
{
    return textShare(frame, 150, 616, 130, 20) > textShare(sky, 150, 616, 130, 20) + 0.02;
}

// The Earth's page, opened by a right click in the sky left of the planet, offers the
// documentary "Three cities" at the foot of its rows; chosen, it plays: the camera
// looks down on London, then flies to Cairo and Tokyo, each city's name a caption.
// London's caption over the city, once it has faded in, against its reference
// ("documentary-caption.png", the caption and the city under it).
TEST_F(WorldX11, TheEarthsPageOffersTheDocumentaryWhoseCaptionsShow)
{
    startProgram();
    waitForThePlanet();
    ASSERT_EQ(resetAndRest("Earth").over, "Earth") << "the view reset does not come to rest";
    const size_t before = captionPixels(xServer.grab());
    // The page's rows show once it has opened; its last row is the documentary's.
    const Frame sky = xServer.grab();
    clickWith(3, 120, 450);
    Frame page;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return documentaryRowShows(frame, sky); }, 60.0, &page))
        << "the Earth's page does not open";
    writePng(page, "x11_world_earth_page.png");
    clickWith(1, 211, 626);
    Frame captioned;
    EXPECT_TRUE(waitForFrame([&](const Frame& frame) { return captionPixels(frame) > before + 120; }, 90.0, &captioned))
        << logText();
    writePng(captioned, "x11_world_caption.png");
    // The caption fades in.
    writePng(expectMatchesOnceShown("documentary-caption", 60.0, {440, 250, 400, 180}), "x11_world_caption_shown.png");
}

// The rest over a place seen from above: looking straight down, the horizon level.
void expectLookingDownOnIt(const CameraRest& rest)
{
    EXPECT_GT(rest.height, 0.0) << rest.over;
    EXPECT_LT(rest.fromStraightDown, 2.0) << rest.over;
    EXPECT_LT(rest.horizonTilt, 2.0) << rest.over;
}

// A city and where its marker is seen from the view reset.
struct CityAt {
    const char* city;
    int x, y;
};

// The world explored through its camera's rests: the view reset (R) and the flights,
// clicks and drags through the X server, each waited for until the camera has come to
// rest over what it went to.
class WorldRestsX11 : public WorldX11 {
protected:
    // The view reset, once the camera rests over the Earth again (a rest is logged also
    // where the camera already was where R puts it: the first shot holds it there while
    // the start ends).
    void resetTheView() { ASSERT_EQ(resetAndRest("Earth").over, "Earth") << "the view reset does not come to rest"; }
    // A click on the marker seen near the point, and the rest it flies to. Markers
    // hidden behind the planet from where the camera was fade in again at the orbit:
    // the marker is waited for.
    CameraRest clickTheMarkerNear(int x, int y, const std::string& city)
    {
        // The marker where it stays: on a loaded machine the view may still be gliding
        // when the marker first shows, and a click where it was then lands on the ground.
        std::optional<std::pair<int, int>> before;
        Frame seen;
        waitForFrame(
            [&](const Frame& frame) {
                const std::optional<std::pair<int, int>> now = markerNear(frame, x, y);
                const bool still = now && before && std::abs(now->first - before->first) <= 1 &&
                                   std::abs(now->second - before->second) <= 1;
                before = now;
                return still;
            },
            60.0, &seen);
        const std::optional<std::pair<int, int>> marker = markerNear(seen, x, y);
        EXPECT_TRUE(marker) << city << "'s marker is not seen";
        if (!marker)
            return {};
        return clickAt(marker->first, marker->second, city);
    }
    CameraRest clickAt(int x, int y, const std::string& over)
    {
        const size_t known = restsSoFar();
        clickWith(1, x, y);
        return restOver(over, known);
    }
    // A drag with the left button from one point to another in twenty steps, each once
    // the screen has shown the one before (the view turned): the program reads the
    // pointer once a frame, and moves it reads in the frame of the press or of the
    // release turn nothing, so a drag made faster than the frames come would turn little
    // or be taken for a click. The first step may fall in the press's frame; where the
    // view has met its limit nothing changes, and after two steps in a row that showed no
    // change within two seconds the rest follow without waiting.
    void drag(int x, int y, int toX, int toY)
    {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
        int unchanged = 0;
        for (int step = 1; step <= 20; ++step) {
            const Frame before = xServer.grab();
            xdotool(
                {"mousemove", std::to_string(x + (toX - x) * step / 20), std::to_string(y + (toY - y) * step / 20)});
            if (unchanged < 2)
                unchanged = waitForFrame([&](const Frame& frame) { return changedShare(before, frame) > 0.002; }, 2.0)
                                ? 0
                                : unchanged + 1;
        }
        xdotool({"mouseup", "1"});
    }
};

// A flight to a city ends over it, looking straight down with the horizon level and
// north up, wherever the city lay on the disc: at the limb too (Perth, Los Angeles),
// from where the camera once ended beside the city looking along the ground with the
// horizon on end.
TEST_F(WorldRestsX11, AFlightToACityEndsOverItLookingDownWithTheHorizonLevel)
{
    startProgram();
    waitForThePlanet();
    const CityAt cities[] = {{"Perth", 358, 555}, {"Los Angeles", 911, 151}};
    for (const auto& c : cities) {
        SCOPED_TRACE(c.city);
        resetTheView();
        const CameraRest rest = clickTheMarkerNear(c.x, c.y, c.city);
        writePng(xServer.grab(), "x11_world_over_city.png");
        ASSERT_EQ(rest.over, c.city) << logText();
        expectLookingDownOnIt(rest);
    }
}

// The South Pole, brought into view by dragging the globe up and clicked: the flight
// ends over it looking down (no more upside down, the ice above and space below the
// horizon), and so it stays while the wheel brings the camera nearer.
TEST_F(WorldRestsX11, AFlightToTheSouthPoleEndsOverItAndStaysUprightWhileZooming)
{
    startProgram();
    waitForThePlanet();
    resetTheView();
    // How far a drag turns the globe depends on how fast the program takes the pointer's
    // moves (the globe glides on after the release), so after the third drag the drags go
    // on, one at a time, until the pole's marker shows below the middle. Each drag is
    // followed until the globe has come to rest (the camera's rest logged), and the
    // marker, fading in from behind the planet, is looked for then.
    const auto poleShows = [](const Frame& frame) { return bool(markerNear(frame, 640, 494)); };
    bool shown = false;
    for (int times = 0; times < 10 && !shown; ++times) {
        const size_t known = restsSoFar();
        drag(640, 600, 640, 120);
        ASSERT_EQ(restOver("Earth", known).over, "Earth") << "the globe does not come to rest after a drag";
        shown = times >= 2 && waitForFrame(poleShows, 20.0);
    }
    ASSERT_TRUE(shown) << "the South Pole's marker does not come into view";
    const CameraRest over = clickTheMarkerNear(640, 494, "South Pole");
    ASSERT_EQ(over.over, "South Pole") << logText();
    expectLookingDownOnIt(over);
    const size_t known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"click", "--repeat", "5", "--delay", "20", "4"});
    const CameraRest nearer = restOver("South Pole", known);
    writePng(xServer.grab(), "x11_world_south_pole.png");
    ASSERT_EQ(nearer.over, "South Pole") << logText();
    EXPECT_LT(nearer.height, over.height) << "the wheel brings the camera nearer";
    expectLookingDownOnIt(nearer);
}

// Low over a city, drags upward swing the camera around it toward its horizon, and it
// stays above the ground however often the drag is made (a second drag once took it
// down below the ground, under the cloud shell).
TEST_F(WorldRestsX11, DragsLowOverACityKeepTheCameraAboveTheGround)
{
    startProgram();
    waitForThePlanet();
    resetTheView();
    ASSERT_EQ(clickTheMarkerNear(799, 194, "Honolulu").over, "Honolulu") << logText();
    size_t known = restsSoFar();
    pointAtTheMiddle();
    xdotool({"click", "--repeat", "10", "--delay", "20", "4"});
    const CameraRest low = restOver("Honolulu", known);
    ASSERT_EQ(low.over, "Honolulu");
    for (int times = 0; times < 2; ++times) {
        SCOPED_TRACE(times);
        known = restsSoFar();
        drag(640, 650, 640, 100);
        const CameraRest after = restOver("Honolulu", known);
        ASSERT_EQ(after.over, "Honolulu") << logText();
        EXPECT_GT(after.height, 0.0) << "the camera went below the ground";
    }
    writePng(xServer.grab(), "x11_world_low_drags.png");
    for (const CameraRest& rest : camerasAtRest(logText()))
        EXPECT_GT(rest.height, 0.0) << "over " << rest.over;
}

// After a flight to a city, a click on the ground beside it (no marker there) flies
// back out to the Earth, which is then seen: the frame keeps the planet and its lit
// side (it once turned black until R).
TEST_F(WorldRestsX11, AClickOnTheGroundBesideACityFliesOutToTheEarthInView)
{
    startProgram();
    waitForThePlanet();
    resetTheView();
    ASSERT_EQ(clickTheMarkerNear(799, 194, "Honolulu").over, "Honolulu") << logText();
    const CameraRest out = clickAt(1100, 600, "Earth");
    const Frame seen = settled(60.0);
    writePng(seen, "x11_world_ground_clicked.png");
    ASSERT_EQ(out.over, "Earth") << logText();
    EXPECT_GT(out.height, 0.0);
    EXPECT_LT(skyShare(seen), 0.9) << "the planet is not seen";
    EXPECT_GT(litShare(seen), 0.05) << "the planet's lit side is not seen";
}

// A marker's ball lying inside another city's label (Darwin's, inside "Christmas
// Island", whose own label is left out for crowding) is clicked: the flight goes to
// the ball's city. The label's panel covers the lower half of the ball, so the click
// lands where its upper half shows, off the ball's centre. A click on the label's text
// still flies to the label's city. The world's start and those flights, on until the
// height maps' noise program has been compiled and the start's hints have faded out
// (by the end of the flights, but for a loaded machine), log no error line.
TEST_F(WorldRestsX11, AClickOnABallInsideAnotherCitysLabelFliesToTheBallsCity)
{
    startProgram();
    waitForThePlanet();
    resetTheView();
    EXPECT_EQ(clickTheMarkerNear(336, 448, "Darwin").over, "Darwin") << logText();
    resetTheView();
    EXPECT_EQ(clickAt(270, 461, "Christmas Island").over, "Christmas Island") << logText();
    ASSERT_TRUE(waitForLogged("up-add-noise-1-glsl", 180.0)) << logText();
    ASSERT_TRUE(waitForLogged("The start hints have faded out", 180.0)) << logText();
    const std::string log = logText();
    EXPECT_EQ(log.find("error|"), std::string::npos) << log;
}

// The share of the box's pixels dark enough for a label's panel (every channel at most
// 60): the cloud, the sea and the atmosphere around are brighter by day.
double panelShare(const Frame& frame, int left, int top, int width, int height)
{
    size_t dark = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            dark += std::max({frame.at(x, y)[0], frame.at(x, y)[1], frame.at(x, y)[2]}) <= 60 ? 1 : 0;
    return double(dark) / double(width * height);
}

// From the view reset the labels of cities by day and at the limb (Los Angeles,
// Honolulu, Calgary) show their whole dark panel, left of the text too, which the
// ground and the cloud shell once cut away.
TEST_F(WorldRestsX11, CityLabelsShowTheirWholePanelOverThePlanet)
{
    startProgram();
    waitForThePlanet();
    resetTheView();
    // The left end of each panel, looked at until the labels have faded in.
    const CityAt panels[] = {{"Los Angeles", 853, 180}, {"Honolulu", 752, 223}, {"Calgary", 797, 113}};
    Frame shown;
    waitForFrame(
        [&](const Frame& frame) {
            return std::all_of(std::begin(panels), std::end(panels),
                               [&](const CityAt& panel) { return panelShare(frame, panel.x, panel.y, 14, 12) > 0.9; });
        },
        60.0, &shown);
    writePng(shown, "x11_world_labels.png");
    for (const CityAt& panel : panels)
        EXPECT_GT(panelShare(shown, panel.x, panel.y, 14, 12), 0.9) << panel.city;
}

} // namespace
