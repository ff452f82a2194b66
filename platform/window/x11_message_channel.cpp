#include "platform/window/x11_message_channel.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <gdk/gdkx.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/random.h>

#include "platform/window/dialog.h"
#include "platform/window/window_registry.h"

namespace platform::x11_message_channel {

namespace {

// Event layout: a message carries (message and the serial's top 16 bits, wParam, lParam, answer
// window, the serial's low 32 bits); an answer carries (the serial's low 32 bits, result, its top 16
// bits). Posted messages name no answer window and carry serial 0.
//
// Any client of the display can send an answer to the answer window, so a send's serial is 48
// random bits, drawn afresh for each send: the message reaches only the client that made the
// receiving window, and nobody else can guess what to answer. 48 bits is what the event's 20 bytes
// leave beside a message and its two parameters.
using Serial = std::uint64_t;
constexpr unsigned kMessageBits = 16;
constexpr long kLow16 = 0xFFFF;

struct Channel {
  GdkDisplay* gdkDisplay = nullptr;
  Display* display = nullptr;
  Atom messageAtom = None;
  Atom answerAtom = None;
  Window answerWindow = None;  // unmapped, only there to receive answers
  // Serials of the sends still waiting (sends nest when a handler sends while another waits),
  // with their answer once it arrived.
  std::map<Serial, std::optional<long>> waiting;
};

// Never 0, the serial of a posted message. Drawn again on that, and on the rare failure of the
// kernel's random source (a signal while it waits for its first randomness).
Serial NewSerial() {
  Serial serial = 0;
  while (serial == 0) {
    if (getrandom(&serial, sizeof serial, 0) != sizeof serial) serial = 0;
    serial &= (Serial{1} << 48) - 1;
  }
  return serial;
}

// The serial's low 32 bits and its top 16 bits, as two event values.
long SerialLow(Serial serial) { return static_cast<long>(serial & 0xFFFFFFFFu); }
long SerialHigh(Serial serial) { return static_cast<long>(serial >> 32); }
Serial SerialOf(long low, long high) {
  return (static_cast<Serial>(high & kLow16) << 32) | static_cast<std::uint32_t>(low);
}

Channel* TheChannel() {
  static Channel* channel = nullptr;
  if (channel != nullptr) return channel;
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) return nullptr;
  channel = new Channel;
  channel->gdkDisplay = gdkDisplay;
  channel->display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  channel->messageAtom = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "_VELTRISK_WINDOW_MESSAGE");
  channel->answerAtom = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "_VELTRISK_WINDOW_ANSWER");
  channel->answerWindow = XCreateWindow(channel->display, DefaultRootWindow(channel->display), -1, -1,
                                        1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
  return channel;
}

// Values cross the wire as 32 bits; read them back as the signed numbers they were.
long Signed32(long value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

XEvent ClientMessageTo(WindowHandle to, Atom type, const std::array<long, 5>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  return event;
}

bool SendEvent(Channel& channel, WindowHandle to, Atom type, const std::array<long, 5>& data) {
  XEvent event = ClientMessageTo(to, type, data);
  // A window that is gone must not end the program with an X error.
  gdk_x11_display_error_trap_push(channel.gdkDisplay);
  // An empty event mask delivers the event to the client that created the window.
  const Status sent = XSendEvent(channel.display, to, False, NoEventMask, &event);
  return gdk_x11_display_error_trap_pop(channel.gdkDisplay) == 0 && sent != 0;
}

// An answer is sent without the round trip that tells whether it arrived: behind that round
// trip's reply would wait every event another client queued for us meanwhile, and a flood of them
// would hold the answer, and the wait of our own send that delivers it, as long as the flood.
void SendAnswer(Channel& channel, WindowHandle to, const std::array<long, 5>& data) {
  XEvent event = ClientMessageTo(to, channel.answerAtom, data);
  gdk_x11_display_error_trap_push(channel.gdkDisplay);
  XSendEvent(channel.display, to, False, NoEventMask, &event);
  XFlush(channel.display);
  gdk_x11_display_error_trap_pop_ignored(channel.gdkDisplay);
}

void Deliver(Channel& channel, const XClientMessageEvent& event) {
  const auto message = static_cast<unsigned>(event.data.l[0] & kLow16);
  Dialog* target = window_registry::Find(event.window);
  // Decoded here into the call the window accepts the message as; 0 when it takes no such message.
  const long result =
      target == nullptr ? 0 : target->ReceiveFromOtherProcess(message, Signed32(event.data.l[1]), Signed32(event.data.l[2]));
  const auto answerTo = static_cast<WindowHandle>(static_cast<std::uint32_t>(event.data.l[3]));
  const long serialHigh = (event.data.l[0] >> kMessageBits) & kLow16;
  if (answerTo != None) SendAnswer(channel, answerTo, {event.data.l[4], result, serialHigh, 0, 0});
}

void TakeAnswer(Channel& channel, const XClientMessageEvent& event) {
  const auto waiter = channel.waiting.find(SerialOf(event.data.l[0], event.data.l[2]));
  // An answer nobody waits for any more came after its send gave up: dropped.
  if (waiter != channel.waiting.end()) waiter->second = Signed32(event.data.l[1]);
}

Bool IsChannelEvent(Display*, XEvent* event, XPointer data) {
  const auto* channel = reinterpret_cast<const Channel*>(data);
  return event->type == ClientMessage && (event->xclient.message_type == channel->messageAtom ||
                                          event->xclient.message_type == channel->answerAtom);
}

GdkFilterReturn FilterChannelEvents(GdkXEvent* native, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(native);
  Channel* channel = TheChannel();
  if (channel == nullptr || !IsChannelEvent(nullptr, const_cast<XEvent*>(event), reinterpret_cast<XPointer>(channel))) {
    return GDK_FILTER_CONTINUE;
  }
  if (event->xclient.message_type == channel->messageAtom) {
    Deliver(*channel, event->xclient);
  } else {
    TakeAnswer(*channel, event->xclient);
  }
  return GDK_FILTER_REMOVE;
}

}  // namespace

long Send(WindowHandle window, unsigned message, long wParam, long lParam) {
  Channel* channel = TheChannel();
  if (channel == nullptr) return 0;
  const Serial serial = NewSerial();
  if (!SendEvent(*channel, window, channel->messageAtom,
                 {static_cast<long>(message) | (SerialHigh(serial) << kMessageBits), wParam, lParam,
                  static_cast<long>(channel->answerWindow), SerialLow(serial)})) {
    return 0;
  }
  channel->waiting[serial];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kForeignSendTimeoutMs);
  // Only channel events are taken off the connection while waiting: input and drawing wait for
  // the main loop, but messages sent to our windows are handled, so mutual sends cannot lock up.
  // The deadline holds however many events keep coming: any client can send them.
  for (;;) {
    XEvent event;
    while (!channel->waiting[serial] && std::chrono::steady_clock::now() < deadline &&
           XCheckIfEvent(channel->display, &event, IsChannelEvent, reinterpret_cast<XPointer>(channel))) {
      if (event.xclient.message_type == channel->messageAtom) {
        Deliver(*channel, event.xclient);
      } else {
        TakeAnswer(*channel, event.xclient);
      }
    }
    const std::optional<long> answer = channel->waiting[serial];
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (answer || remaining.count() <= 0) {
      channel->waiting.erase(serial);
      return answer.value_or(0);
    }
    pollfd connection{ConnectionNumber(channel->display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long>(remaining.count(), 100)));
  }
}

bool Post(WindowHandle window, unsigned message, long wParam, long lParam) {
  Channel* channel = TheChannel();
  return channel != nullptr &&
         SendEvent(*channel, window, channel->messageAtom, {static_cast<long>(message), wParam, lParam, 0, 0});
}

bool Exists(WindowHandle window) {
  Channel* channel = TheChannel();
  if (channel == nullptr || window == None) return false;
  gdk_x11_display_error_trap_push(channel->gdkDisplay);
  XWindowAttributes attributes;
  const Status found = XGetWindowAttributes(channel->display, window, &attributes);
  return gdk_x11_display_error_trap_pop(channel->gdkDisplay) == 0 && found != 0;
}

int OwnerProcess(WindowHandle window) {
  Channel* channel = TheChannel();
  if (channel == nullptr || window == None) return 0;
  int eventBase = 0, errorBase = 0;
  if (!XResQueryExtension(channel->display, &eventBase, &errorBase)) return 0;
  XResClientIdSpec wanted{static_cast<XID>(window), XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* values = nullptr;
  gdk_x11_display_error_trap_push(channel->gdkDisplay);
  const Status status = XResQueryClientIds(channel->display, 1, &wanted, &count, &values);
  const bool failed = gdk_x11_display_error_trap_pop(channel->gdkDisplay) != 0 || status != Success;
  int process = 0;
  for (long i = 0; !failed && i < count; ++i) {
    if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID) process = XResGetClientPid(&values[i]);
  }
  if (values != nullptr) XResClientIdsDestroy(count, values);
  return process;
}

void StartReceiving() {
  static bool receiving = false;
  if (receiving) return;
  receiving = true;
  gdk_window_add_filter(nullptr, FilterChannelEvents, nullptr);
}

}  // namespace platform::x11_message_channel
