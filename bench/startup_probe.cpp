// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Times a window program from exec to the first paint of its main window,
// and reads its peak resident memory at that moment. Runs as an X client on
// a display with no window manager (Xvfb): it watches the root window for
// the program's window to be mapped and for the first damage after that.
//
//   startup_probe RUNS PROGRAM [ARGS...]
// Prints one line per run: milliseconds to first paint, peak RSS in KiB.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

long PeakRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x, &xcb_damage_id);
    if (damageExtension == nullptr || !damageExtension->present) {
        std::fprintf(stderr, "startup_probe: the display has no Damage extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        xcb_damage_damage_t damage = 0;
        double ms = -1;
        while (ms < 0) {
            xcb_generic_event_t* event = xcb_wait_for_event(x);
            if (event == nullptr) {
                std::fprintf(stderr, "startup_probe: lost the display\n");
                return 1;
            }
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY && damage == 0) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    // Painting begins only after the map has been processed
                    // (on the first expose), so a damage object made now sees it.
                    damage = xcb_generate_id(x);
                    xcb_damage_create(x, damage, map->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(x);
                }
            } else if (type == damageExtension->first_event + XCB_DAMAGE_NOTIFY && damage != 0) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            free(event);
        }
        const long rss = PeakRssKiB(pid);
        xcb_damage_destroy(x, damage);
        xcb_flush(x);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::printf("%.2f %ld\n", ms, rss);
        std::fflush(stdout);
    }
    xcb_disconnect(x);
    return 0;
}
