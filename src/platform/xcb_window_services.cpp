/*
 * Asks the X server about the application's own windows: where a window's top-left corner lies on
 * the root window, and the EWMH states that keep it out of the task list and pager. Without an X
 * connection, each call does nothing or gives no position. Atoms are looked up by name on each
 * call, and each reply is freed through a unique_ptr.
 */
#include "platform/xcb_window_services.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Passing 0 as only_if_exists makes the server create the atom when it has none. A failed request
// gives no reply, and then XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

XcbWindowServices::XcbWindowServices() {
    // Null both without an application and on a platform other than X11.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        connection_ = x11->connection();
}

std::optional<QPoint> XcbWindowServices::livePosition(QWidget& window) {
    // Checked first, since winId() would otherwise create a native window just to be asked about.
    if (!connection_ || !window.windowHandle()) return std::nullopt;
    const xcb_window_t own = xcb_window_t(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
        xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, own, root, 0, 0), nullptr),
        &free);
    if (!at) return std::nullopt;
    // The server answers in device pixels, and dividing by the ratio gives Qt's logical ones:
    // (300, 200) at a ratio of 2 becomes (150, 100).
    return (QPointF(at->dst_x, at->dst_y) / window.devicePixelRatioF()).toPoint();
}

void XcbWindowServices::keepOffTaskbar(QWidget& window) {
    if (connection_) keepOffTaskbar(xcb_window_t(window.winId()));
}

// A window not yet mapped carries the states in its own property, which the window manager
// reads when it maps the window; a mapped one asks the window manager, which owns the
// property then. Both are sent, as the window may be on its way between the two.
void XcbWindowServices::keepOffTaskbar(xcb_window_t window) {
    const xcb_atom_t state = internAtom(connection_, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {internAtom(connection_, "_NET_WM_STATE_SKIP_TASKBAR"),
                               internAtom(connection_, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE) return;

    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> held(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &free);
    const auto* atoms = held && held->format == 32 ? static_cast<const xcb_atom_t*>(xcb_get_property_value(held.get()))
                                                   : nullptr;
    const int count = atoms ? xcb_get_property_value_length(held.get()) / 4 : 0;
    // Only atoms not already in the property are appended, so a second call lists none twice. A
    // missing property, or one not in 32-bit format, counts as empty.
    for (xcb_atom_t atom : skip)
        if (std::find(atoms, atoms + count, atom) == atoms + count)
            xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &atom);

    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = state;
    ask.data.data32[0] = 1;   // add
    ask.data.data32[1] = skip[0];
    ask.data.data32[2] = skip[1];
    ask.data.data32[3] = 1;   // from an application
    // The message goes to the root window with the redirect and notify masks, which is where EWMH
    // has the window manager listen.
    xcb_send_event(connection_, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    // Flushed so that both requests reach the server now rather than with the next unrelated call.
    xcb_flush(connection_);
}
