// Connects to the X server, asks it one thing and leaves again, every 30 ms until it is ended,
// as short-lived tools (xprop, xdotool) do beside a window start: the client that makes a
// server without -noreset reset itself again and again.
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

int main() {
  const timespec pause{0, 30'000'000};
  while (true) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
      free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    nanosleep(&pause, nullptr);
  }
}
