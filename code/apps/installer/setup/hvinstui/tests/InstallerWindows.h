// The installer's windows as the tests play the installer: its main window (template
// 105) with the install page (106) as its dialog child, the module as at load, the
// person at the installer answering message boxes from a script, and small bitmap files
// made by code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTemplates.h"
#include "ModuleState.h"
#include "hvinstui/Exports.h"
#include "zsetuphost/InstallerHarness.h"
#include "zsetupwindows/WindowModel.h"

namespace HvInstUiTest {

using namespace HvInstUi;
using namespace ZSetupWindows;

// A bitmap file, 24 bits a pixel, rows from the bottom; each pixel 0xRRGGBB.
inline void writeBitmap(const std::string& path, int width, int height,
                        const std::function<uint32_t(int x, int y)>& pixel)
{
    int stride = (width * 3 + 3) & ~3;
    uint32_t dataSize = static_cast<uint32_t>(stride * height);
    std::string bytes = "BM";
    auto put32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    auto put16 = [&](uint16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    put32(54 + dataSize);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(dataSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t colour = pixel(x, height - 1 - y);
            bytes += static_cast<char>(colour & 0xFF);
            bytes += static_cast<char>(colour >> 8 & 0xFF);
            bytes += static_cast<char>(colour >> 16 & 0xFF);
        }
        bytes.append(static_cast<size_t>(stride - width * 3), '\0');
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// A bitmap file of one colour.
inline void writeBitmap(const std::string& path, int width, int height, uint32_t colour)
{
    writeBitmap(path, width, height, [colour](int, int) { return colour; });
}

class InstallerWindows : public ::testing::Test {
protected:
    InstallerWindows()
    {
        resetModule();
        // The installer's own procedure of its main window: it records the commands and
        // drags it is passed and closes the window on a close request.
        main->setProcedure([this](Window& window, const Message& message) -> intptr_t {
            if (message.kind == MessageKind::Command)
                passedCommands.push_back(message.command);
            if (message.kind == MessageKind::NcLButtonDown)
                ++drags;
            return defaultProcedure(window, message);
        });
        setMessageBoxResponder([this](const MessageBoxRequest& request) {
            questions.push_back(request);
            if (answers.empty())
                return MessageBoxAnswer::Cancel;
            MessageBoxAnswer answer = answers.front();
            answers.pop_front();
            if (answer == MessageBoxAnswer::Ok && request.user && request.password) {
                *request.user = credentials.first;
                *request.password = credentials.second;
            }
            return answer;
        });
    }
    ~InstallerWindows() override
    {
        installer.call(unload, {});
        setMessageBoxResponder(nullptr);
        resetModule();
    }

    std::vector<std::string> call(ZSetupInstallerExport function, const std::vector<std::string>& arguments = {})
    {
        return installer.call(function, arguments);
    }
    Window& control(int id) const { return *page->child(id); }
    Window& button(int id) const { return *main->child(id); }

    std::unique_ptr<Window> main = createDialog(105);
    Window* page = createChildDialog(106, *main, {27, 74});
    ZSetupTest::InstallerHarness installer{1024, main.get()};
    std::vector<int> passedCommands;
    int drags = 0;
    std::deque<MessageBoxAnswer> answers;
    std::pair<std::string, std::string> credentials; // what an Ok to a credentials box gives
    std::vector<MessageBoxRequest> questions;
};

} // namespace HvInstUiTest
