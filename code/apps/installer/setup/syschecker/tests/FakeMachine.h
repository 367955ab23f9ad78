// A machine laid out as files under a temporary folder, for the inventory to read:
// the test writes what /proc, /sys and /etc of that machine hold.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "SystemSources.h"
#include "ztest/TestSupport.h"

namespace ZSetupTest {

// The folder comes first, so that the sources can be given its path.
struct FakeMachineFolder {
    ZTest::TempFolder folder_;
};

class FakeMachine : private FakeMachineFolder, public ZSetup::SystemSources {
public:
    FakeMachine() : ZSetup::SystemSources(folder_.path()) {}

    void write(const std::string& path, const std::string& text) const
    {
        std::filesystem::path file = folder_.path() + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void link(const std::string& path, const std::string& target) const
    {
        std::filesystem::path file = folder_.path() + path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(target, file);
    }
    void setEnvironment(const std::string& name, const std::string& value) { environment_[name] = value; }

    std::optional<std::string> environment(const char* name) const override
    {
        auto found = environment_.find(name);
        if (found == environment_.end())
            return std::nullopt;
        return found->second;
    }
    // The running display's monitors this machine shows (none at first).
    std::vector<Screen> screensShown;
    std::vector<Screen> screens() const override { return screensShown; }

    std::optional<VolumeSpace> volumeSpace(const std::string& path) const override
    {
        if (path != "/")
            return std::nullopt;
        return VolumeSpace{100ull << 30, 30ull << 30, 40ull << 30};
    }

    // A small but complete machine: two processors, 8 GiB, Debian, one graphics card
    // that does not tell its memory, two monitors, a mouse and a keyboard, a sound
    // card, one fixed drive, a network adapter, a USB controller, a BIOS.
    void layOutTypical()
    {
        write("/proc/cpuinfo",
              "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\nmodel name\t: "
              "  Intel(R) Core(TM) i7 CPU  \nstepping\t: 10\ncpu MHz\t\t: 3600.000\n\n"
              "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n\n");
        write("/proc/sys/kernel/arch", "x86_64\n");
        write("/proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
        write("/proc/meminfo", "MemTotal:        8388608 kB\nMemFree:          100000 kB\n");
        write("/etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n");
        write("/sys/class/drm/card0/device/vendor", "0x8086\n");
        write("/sys/class/drm/card0/device/device", "0x3e92\n");
        write("/sys/class/drm/card0/device/subsystem_device", "0x8694\n");
        write("/sys/class/drm/card0/device/revision", "0x02\n");
        link("/sys/class/drm/card0/device/driver", "../../../bus/pci/drivers/i915");
        write("/sys/class/drm/card0-HDMI-A-1/status", "connected\n");
        write("/sys/class/drm/card0-HDMI-A-1/modes", "1920x1080\n1280x720\n");
        std::string edid(128, '\0');
        edid[21] = 53;
        edid[22] = 30;
        write("/sys/class/drm/card0-DP-1/edid", edid);
        write("/sys/class/drm/card0-DP-1/status", "connected\n");
        write("/sys/class/drm/card0-DP-1/modes", "1280x1024\n");
        write("/sys/class/drm/card0-DP-2/status", "disconnected\n");
        write("/proc/bus/input/devices",
              "I: Bus=0011\nN: Name=\"AT Translated Set 2 keyboard\"\nH: Handlers=sysrq kbd event0 \nB: EV=120013\n\n"
              "I: Bus=0003\nN: Name=\"Logitech USB Mouse\"\nH: Handlers=mouse0 event1 \nB: KEY=70000 0 0 0 0\n"
              "B: REL=903\n\n");
        write("/proc/asound/cards", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                    "                      HDA Intel PCH at 0xf7f10000 irq 31\n");
        write("/proc/mounts", "/dev/sda1 / ext4 rw,relatime 0 0\nproc /proc proc rw 0 0\n"
                              "/dev/sdb1 /media/stick vfat rw 0 0\n/dev/loop0 /snap/core squashfs ro 0 0\n");
        write("/sys/class/block/sda1/removable", "");
        write("/sys/class/block/sda/removable", "0\n");
        write("/sys/class/block/sdb1/removable", "1\n");
        write("/sys/bus/pci/devices/0000:00:1f.6/class", "0x020000\n");
        write("/sys/bus/pci/devices/0000:00:1f.6/vendor", "0x8086\n");
        write("/sys/bus/pci/devices/0000:00:1f.6/device", "0x15bc\n");
        link("/sys/bus/pci/devices/0000:00:1f.6/driver", "../../../bus/pci/drivers/e1000e");
        write("/sys/module/e1000e/version", "3.2.6-k\n");
        write("/sys/bus/pci/devices/0000:00:14.0/class", "0x0c0330\n");
        write("/sys/bus/pci/devices/0000:00:14.0/vendor", "0x8086\n");
        write("/sys/bus/pci/devices/0000:00:14.0/device", "0xa36d\n");
        link("/sys/bus/pci/devices/0000:00:14.0/driver", "../../../bus/pci/drivers/xhci_hcd");
        write("/sys/class/dmi/id/bios_vendor", "American Megatrends Inc.\n");
        write("/sys/class/dmi/id/bios_version", "F5 & <beta>\n");
        write("/sys/class/dmi/id/bios_date", "04/25/2019\n");
        write("/usr/share/misc/pci.ids", "# comment\n8086  Intel Corporation\n\t15bc  Ethernet Connection I219-V\n"
                                         "\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]\n\t\t1028 0869  subsystem\n"
                                         "10de  NVIDIA Corporation\n\ta36d  Not Intel's\n");
        setEnvironment("LANG", "de_DE.UTF-8");
    }

private:
    std::map<std::string, std::string> environment_;
};

} // namespace ZSetupTest
