// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and reports when its first window is
// mapped and when that window first receives drawing (its first shown frame),
// then how much memory the program took at its peak.
//
//   firstframe [--settle MS] program [args...]
//   prints: map_ms=M frame_ms=F maxrss_kb=K
//
// Times are from just before the fork. The first frame is the first damage
// (X DAMAGE extension, raw rectangles) to a top-level window of the program
// after it was mapped: the moment the program's first picture reaches the
// screen. Nothing is added to the program measured. After the frame the
// program runs MS milliseconds more (default 500), is sent SIGTERM and
// reaped; its peak resident size comes from the kernel's rusage of the child.
#include <signal.h>
#include <sys/resource.h>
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
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "firstframe: %s\n", what);
  std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
  int settleMs = 500;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
    settleMs = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc) {
    fail("usage: firstframe [--settle MS] program [args...]");
  }

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    fail("cannot open the X display");
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (!damage || !damage->present) {
    fail("the X server has no DAMAGE extension");
  }
  xcb_damage_query_version_reply_t* version =
      xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr);
  std::free(version);
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("firstframe: exec");
    _exit(127);
  }

  // Damage is watched from the creation of each top-level window, so that no
  // drawing between its mapping and our request can slip by.
  std::set<xcb_window_t> mapped;
  double mapMs = -1;
  double frameMs = -1;
  const int fd = xcb_get_file_descriptor(x);
  while (frameMs < 0) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      fail("the program ended before its first frame");
    }
    if (msSince(start) > 20000) {
      kill(child, SIGKILL);
      fail("no frame within 20 s");
    }
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (!event) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timeval wait{0, 20000};
      select(fd + 1, &readable, nullptr, nullptr, &wait);
      continue;
    }
    const int type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == root && !created->override_redirect) {
        xcb_damage_create(x, xcb_generate_id(x), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(x);
      }
    } else if (type == XCB_MAP_NOTIFY) {
      auto* shown = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (shown->event == root && !shown->override_redirect) {
        mapped.insert(shown->window);
        if (mapMs < 0) {
          mapMs = msSince(start);
        }
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped.count(drawn->drawable)) {
        frameMs = msSince(start);
      }
    }
    // Errors (damage asked of an input-only window) are no concern here.
    std::free(event);
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    fail("could not reap the program");
  }
  std::printf("map_ms=%.2f frame_ms=%.2f maxrss_kb=%ld\n", mapMs, frameMs, usage.ru_maxrss);
  xcb_disconnect(x);
  return 0;
}
