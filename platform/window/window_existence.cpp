/*
 * Asks the X server for a window's attributes over a private XCB connection, held from constructor
 * to destructor, and takes any reply as proof that the window exists.
 */
#include "platform/window/window_existence.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

WindowExistence::WindowExistence() : connection_(xcb_connect(nullptr, nullptr)) {}

WindowExistence::~WindowExistence() { xcb_disconnect(connection_); }

bool WindowExistence::Exists(WindowHandle window) {
  // xcb_connect returns an object even when connecting failed, so failure shows here.
  if (xcb_connection_has_error(connection_) != 0) return false;
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, static_cast<xcb_window_t>(window)), &error);
  std::free(error);
  const bool exists = reply != nullptr;
  std::free(reply);
  return exists;
}

}  // namespace platform
