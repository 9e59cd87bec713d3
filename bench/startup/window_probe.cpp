// SPDX-License-Identifier: Apache-2.0
// Times a program's start on the X server, as the user sees it: from the
// moment it is started to the moment a window of the given title is mapped,
// or has drawn its first frame. It watches the server, not the program, so
// that it times any program alike, ours and the yardstick beside it.
//
//   window_probe map|paint TITLE PROGRAM [ARGUMENTS...]
//
// Prints the milliseconds and the program's resident memory at that moment
// (MiB), then ends the program (SIGTERM) and waits for it.
// Exits 1 when the window did not come within ten seconds.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Title(xcb_connection_t* c, xcb_window_t window) {
    const char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    std::string title;
    for (xcb_atom_t property :
         {atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        if (property == XCB_ATOM_NONE || !title.empty()) continue;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (reply) {
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            free(reply);
        }
    }
    free(atom);
    return title;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[1], "map") != 0 && std::strcmp(argv[1], "paint") != 0)) {
        std::fprintf(stderr, "usage: window_probe map|paint TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const bool untilPaint = std::strcmp(argv[1], "paint") == 0;
    const std::string wanted = argv[2];

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
    if (untilPaint && (!damageExtension || !damageExtension->present)) {
        std::fprintf(stderr, "window_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    if (untilPaint) {
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror("window_probe: spawn");
        return 2;
    }

    // A program's windows are created as children of the root, before any
    // window manager reparents them: each is watched from its creation, so
    // that neither its mapping nor its first drawing can slip past.
    std::set<xcb_window_t> mapped;
    double elapsed = -1;
    const Clock::time_point giveUp = start + std::chrono::seconds(10);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (elapsed < 0 && Clock::now() < giveUp) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c)) break;
            poll(&fd, 1, 10);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &events);
            if (untilPaint) {
                xcb_damage_create(c, xcb_generate_id(c), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            }
            xcb_flush(c);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const double at =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (wanted.empty() || Title(c, map->window) == wanted) {
                if (untilPaint) {
                    mapped.insert(map->window);
                } else {
                    elapsed = at;
                }
            }
        } else if (untilPaint && damageExtension &&
                   type == damageExtension->first_event + XCB_DAMAGE_NOTIFY) {
            auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (mapped.count(damage->drawable)) {
                elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        free(event);
    }

    double residentMib = 0;
    if (FILE* statm = std::fopen(("/proc/" + std::to_string(child) + "/statm").c_str(), "r")) {
        long size = 0, resident = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2) {
            residentMib = static_cast<double>(resident) *
                          static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
        }
        std::fclose(statm);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    if (elapsed < 0) {
        std::fprintf(stderr, "window_probe: no window \"%s\" within ten seconds\n", wanted.c_str());
        return 1;
    }
    std::printf("%.3f %.1f\n", elapsed, residentMib);
    return 0;
}
