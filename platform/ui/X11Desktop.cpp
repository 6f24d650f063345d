/*
 * Carries out X11Desktop's requests over the Xlib display it was given, as property writes on
 * windows, client messages sent to the root window for the window manager, or direct focus and
 * raise requests. Requests that could fail on a window already destroyed run under an ErrorTrap,
 * which syncs with the server, swaps in a handler that only counts errors and restores the earlier
 * handler when it leaves scope. windowManagerCheck decides whether a window manager runs, and most
 * window-state methods use that to choose between asking it through sendToRoot and writing the
 * property themselves through changeStates. Atoms are interned by name on each call, and
 * readProperty returns any 32-bit property as a vector of unsigned longs, empty when the property
 * is absent or of another type.
 */
#include "platform/ui/X11Desktop.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/DisplayScale.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cairo.h>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui {

namespace {

// Errors counted since the latest ErrorTrap began; an Xlib error handler is given no pointer of
// its own, so every trap shares this one count.
int s_errors = 0;

// Returning 0 lets Xlib carry on: each error only raises the count.
int countError(Display*, XErrorEvent*)
{
    ++s_errors;
    return 0;
}

// Xlib's own handler ends the program on any error, and SDL's passes errors on to it: a
// request on a window that went meanwhile must cost nothing but the request.
class ErrorTrap {
public:
    // The first XSync lets errors from requests sent before the trap reach the earlier handler
    // rather than this count; only then is the count reset and countError installed.
    explicit ErrorTrap(Display* display)
        : m_display(display)
    {
        XSync(m_display, False);
        s_errors = 0;
        m_previous = XSetErrorHandler(countError);
    }
    // Syncing before the earlier handler comes back means errors from requests made inside the
    // trap's scope are still swallowed by countError.
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // The sync makes the server answer every request sent so far, so any error among them has been
    // counted before the count is read.
    bool failed()
    {
        XSync(m_display, False);
        return s_errors > 0;
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) { nullptr };
};

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// Reads up to `length` 32-bit items from offset 0 without deleting the property; anything past
// `length` is dropped. The result is empty where the request fails, the property is absent, or its
// type or format differs from what was asked.
std::vector<unsigned long> readProperty(Display* display, ::Window window, Atom property, Atom type, long length)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, length, False, type, &actualType, &format, &count, &after, &data)
            == Success
        && data && actualType == type && format == 32) {
        // Format 32 comes as longs, whatever the width of a long.
        auto* longs = reinterpret_cast<unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    // Freed whenever Xlib returned data, including when the type or format did not match.
    if (data)
        XFree(data);
    return values;
}

// Sends a 32-bit ClientMessage about `window` to the root window with the substructure masks, the
// EWMH way of asking a window manager; `data` fills data.l from its first slot and is flushed so
// the request leaves at once.
void sendToRoot(Display* display, ::Window window, Atom type, std::initializer_list<long> data)
{
    // Value-initialised, so slots that `data` does not fill stay 0: the empty list sent for
    // _NET_REQUEST_FRAME_EXTENTS sends five zeros.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    int i = 0;
    for (long value : data)
        event.xclient.data.l[i++] = value;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

}

// With only_if_exists False a name the server has not seen yet is created rather than returned as
// None.
unsigned long X11Desktop::atom(const char* name) const { return XInternAtom(xDisplay(m_display), name, False); }

// Returns the window named by the root's _NET_SUPPORTING_WM_CHECK, or 0 when there is none or it
// does not name itself back.
X11Desktop::XWindow X11Desktop::windowManagerCheck() const
{
    Display* display = xDisplay(m_display);
    Atom check = atom("_NET_SUPPORTING_WM_CHECK");
    auto child = readProperty(display, DefaultRootWindow(display), check, XA_WINDOW, 1);
    if (child.empty() || !child.front())
        return 0;
    // A window manager that died leaves its word on the root window: its own window must
    // still say the same.
    ErrorTrap trap(display);
    // Read under the trap because the named window may already be destroyed; a BadWindow then only
    // makes failed() true.
    auto self = readProperty(display, child.front(), check, XA_WINDOW, 1);
    if (trap.failed() || self.empty() || self.front() != child.front())
        return 0;
    return child.front();
}

// False without a display or a live window manager. At most 4096 atoms of _NET_SUPPORTED are read,
// so a name listed beyond them is not found.
bool X11Desktop::windowManagerSupports(const char* atomName) const
{
    if (!m_display || !windowManagerCheck())
        return false;
    Display* display = xDisplay(m_display);
    auto supported = readProperty(display, DefaultRootWindow(display), atom("_NET_SUPPORTED"), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), atom(atomName)) != supported.end();
}

// The PropertyNotify reaches this connection only where PropertyChangeMask is selected on the
// window (watchRootProperties does so for the root); without it the result is 0.
std::uint32_t X11Desktop::serverTime(XWindow window) const
{
    if (!m_display)
        return 0;
    Display* display = xDisplay(m_display);
    if (!window)
        window = DefaultRootWindow(display);
    Atom stamp = atom("_OSTREL_TIME_STAMP");
    ErrorTrap trap(display);
    // Appending nothing changes nothing, yet the server tells of it with its time.
    XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    // Waits until the server has handled the change, so its PropertyNotify is already queued when
    // XCheckIfEvent looks.
    XSync(display, False);
    XEvent event;
    struct Wanted {
        XWindow window;
        Atom atom;
    } wanted { window, stamp };
    auto matches = [](Display*, XEvent* e, XPointer arg) -> Bool {
        auto* w = reinterpret_cast<Wanted*>(arg);
        return e->type == PropertyNotify && e->xproperty.window == w->window && e->xproperty.atom == w->atom;
    };
    // XCheckIfEvent does not block and removes only the matching event, leaving every other queued
    // event in place.
    if (XCheckIfEvent(display, &event, matches, reinterpret_cast<XPointer>(&wanted)))
        return static_cast<std::uint32_t>(event.xproperty.time);
    return 0;
}

void X11Desktop::activate(XWindow window, std::uint32_t time) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    // Asked on the program's own account: as of now, which the window manager weighs against
    // the user's latest input elsewhere.
    if (!time)
        time = serverTime(window);
    // The third value names the window holding the keyboard now, 0 for none or the pointer's.
    if (windowManagerSupports("_NET_ACTIVE_WINDOW")) {
        // Source 1: an application asking, which the window manager weighs by the time.
        sendToRoot(display, window, atom("_NET_ACTIVE_WINDOW"), { 1, static_cast<long>(time), static_cast<long>(focusedWindow()) });
        return;
    }
    // The server refuses a request stamped before its last change of focus. Ours come in
    // order: one the program made on its own account after the input (an alert given the
    // keyboard as of now, a key already typed into it) must not get the input's request
    // refused, which left the keyboard on nothing once the alert went.
    if (m_lastFocusAsked && std::int32_t(time - m_lastFocusAsked) < 0)
        time = m_lastFocusAsked;
    ErrorTrap trap(display);
    XRaiseWindow(display, window);
    // Time stays 0 only when no server time could be read and nothing was asked before; the
    // request then goes out as CurrentTime.
    XSetInputFocus(display, window, RevertToParent, time ? time : CurrentTime);
    // Only a real stamp is remembered, so a CurrentTime request leaves the floor for later
    // requests where it was.
    if (time)
        m_lastFocusAsked = time;
}

X11Desktop::XWindow X11Desktop::focusedWindow() const
{
    if (!m_display)
        return 0;
    ::Window focused = None;
    int revert = 0;
    XGetInputFocus(xDisplay(m_display), &focused, &revert);
    // None is already 0, and PointerRoot, the keyboard following the pointer, is mapped to 0 as
    // well.
    return focused == PointerRoot ? 0 : focused;
}

void X11Desktop::giveFocusBack(XWindow shown, XWindow previous) const
{
    // Acts only while `shown` really holds the keyboard and `previous` is another window;
    // `previous` 0 sends the keyboard to PointerRoot.
    if (!m_display || !shown || focusedWindow() != shown || previous == shown)
        return;
    Display* display = xDisplay(m_display);
    ErrorTrap trap(display);
    if (previous)
        XSetInputFocus(display, previous, RevertToParent, CurrentTime);
    else
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
}

void X11Desktop::setTakesFocus(XWindow window, bool takes) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    // The window's existing hints are kept where it has any, and only the input flag changes; if
    // none can be allocated nothing is written.
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints)
        hints = XAllocWMHints();
    if (!hints)
        return;
    hints->flags |= InputHint;
    hints->input = takes ? True : False;
    XSetWMHints(display, window, hints);
    XFree(hints);
    // A user time of 0 asks the window manager not to focus the window when it maps.
    Atom userTime = atom("_NET_WM_USER_TIME");
    if (takes) {
        // Taking the keyboard again removes the property, so no user time is claimed at all.
        XDeleteProperty(display, window, userTime);
    } else {
        unsigned long never = 0;
        XChangeProperty(display, window, userTime, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&never), 1);
    }
    XFlush(display);
}

void X11Desktop::raise(XWindow window) const
{
    if (!m_display || !window)
        return;
    ErrorTrap trap(xDisplay(m_display));
    XRaiseWindow(xDisplay(m_display), window);
}

void X11Desktop::setOnAllDesktops(XWindow window, bool all, bool mapped) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    Atom desktop = atom("_NET_WM_DESKTOP");
    // Asking the window manager only makes sense once it manages the window: mapped and a window
    // manager running.
    bool managed = mapped && windowManagerCheck();
    if (managed) {
        // A managed window's desktop and state belong to the window manager: we ask.
        long current = 0;
        auto now = readProperty(display, DefaultRootWindow(display), atom("_NET_CURRENT_DESKTOP"), XA_CARDINAL, 1);
        if (!now.empty())
            current = static_cast<long>(now.front());
        // 0xFFFFFFFF is EWMH's all desktops; otherwise the current desktop is asked for, 0 where
        // it cannot be read, and the second value is source 1, an application. With current
        // desktop 2 and `all` false this sends {2, 1}.
        sendToRoot(display, window, desktop, { all ? 0xFFFFFFFFl : current, 1 });
    } else if (all) {
        unsigned long everywhere = 0xFFFFFFFFul;
        XChangeProperty(display, window, desktop, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&everywhere), 1);
    } else {
        XDeleteProperty(display, window, desktop);
    }
    // The sticky state follows the same choice between asking and writing as the desktop above.
    changeStates(window, managed, all, atom("_NET_WM_STATE_STICKY"));
}

void X11Desktop::unmaximize(XWindow window, bool mapped) const
{
    if (!m_display || !window)
        return;
    // Both maximized states are removed together: by message once managed and mapped, else from
    // the window's own _NET_WM_STATE.
    changeStates(window, mapped && windowManagerCheck(), false, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
        atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void X11Desktop::maximizeOnMapping(XWindow window) const
{
    if (!m_display || !window)
        return;
    ErrorTrap trap(xDisplay(m_display));
    // Always written on the window itself (managed false), where a window manager reads it when
    // the window maps; the trap covers a window gone meanwhile.
    changeStates(window, false, true, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

std::optional<bool> X11Desktop::shownMaximized(XWindow window) const
{
    if (!m_display || !window)
        return std::nullopt;
    Display* display = xDisplay(m_display);
    ErrorTrap trap(display);
    XWindowAttributes attributes {};
    // A window that is unknown, unmapped or inside an unmapped parent gives nothing rather than
    // false.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    auto states = readProperty(display, window, atom("_NET_WM_STATE"), XA_ATOM, 64);
    auto has = [&](const char* name) { return std::ranges::find(states, atom(name)) != states.end(); };
    // True only when both the vertical and the horizontal state are among the first 64 states.
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::optional<std::array<long, 4>> X11Desktop::expectedFrameExtents() const
{
    if (!m_display || !windowManagerSupports("_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    Display* display = xDisplay(m_display);
    ::Window root = DefaultRootWindow(display);
    ::Window unshown = XCreateSimpleWindow(display, root, 0, 0, 100, 100, 0, 0, 0);
    Atom extents = atom("_NET_FRAME_EXTENTS");
    sendToRoot(display, unshown, atom("_NET_REQUEST_FRAME_EXTENTS"), {});
    // The window manager answers on the window in a few milliseconds; a loaded machine shows
    // the window as before, once framed.
    std::optional<std::array<long, 4>> told;
    // Sixty tries 5 ms apart: at most about 300 ms of sleeping, on top of the round trips, before
    // giving up with nothing.
    constexpr int kTries = 60;
    for (int tries = 0; tries < kTries && !told; ++tries) {
        // Each read is a round trip, so the window manager's answer shows here without reading any
        // events; EWMH orders the four values left, right, top, bottom.
        auto values = readProperty(display, unshown, extents, XA_CARDINAL, 4);
        if (values.size() == 4)
            told = std::array<long, 4> { long(values[0]), long(values[1]), long(values[2]), long(values[3]) };
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Destroyed whether an answer came or not, and flushed so the destruction leaves now.
    XDestroyWindow(display, unshown);
    XFlush(display);
    return told;
}

std::optional<std::pair<int, int>> X11Desktop::placeNow(XWindow window) const
{
    if (!m_display || !window)
        return std::nullopt;
    Display* display = xDisplay(m_display);
    ErrorTrap trap(display);
    int x = 0, y = 0;
    ::Window child = 0;
    // The window's own origin (0, 0) translated into root coordinates; nothing where the server
    // does not translate it or the window is gone.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return std::pair { x, y };
}

// Managed: a _NET_WM_STATE message with action 1 (add) or 0 (remove), the two atoms and source 1.
// Otherwise the window's state list is edited and written back whole. A `second` of 0 stands for
// no second state.
void X11Desktop::changeStates(XWindow window, bool managed, bool on, unsigned long first, unsigned long second) const
{
    Display* display = xDisplay(m_display);
    Atom state = atom("_NET_WM_STATE");
    if (managed) {
        sendToRoot(display, window, state, { on ? 1 : 0, static_cast<long>(first), static_cast<long>(second), 1 });
        return;
    }
    // Format 32 data goes to Xlib as longs, so the vector read back can be written again as it is.
    auto states = readProperty(display, window, state, XA_ATOM, 64);
    // Each atom is erased before it is appended, so it never appears twice: states {A, B} with B
    // turned on become {A} and then {A, B}. A 0 is erased (never present) and never appended.
    for (unsigned long changed : { first, second }) {
        std::erase(states, changed);
        if (on && changed)
            states.push_back(changed);
    }
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(states.data()),
        static_cast<int>(states.size()));
    XFlush(display);
}

void X11Desktop::setWindowType(XWindow window, const char* type) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    // Replaces the whole type list with this one atom, under the trap.
    unsigned long value = atom(type);
    ErrorTrap trap(display);
    XChangeProperty(display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&value), 1);
}

void X11Desktop::setUrgent(XWindow window, bool urgent) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    ErrorTrap trap(display);
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints)
        hints = XAllocWMHints();
    if (!hints)
        return;
    // Only the urgency flag changes; the window's other hints are written back as they were.
    if (urgent)
        hints->flags |= XUrgencyHint;
    else
        hints->flags &= ~XUrgencyHint;
    XSetWMHints(display, window, hints);
    XFree(hints);
}

void X11Desktop::setModalFor(XWindow window, XWindow owner, bool modal, bool mapped) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    {
        // The inner block ends the trap, with its final sync and restored handler, before
        // changeStates runs.
        ErrorTrap trap(display);
        if (owner)
            XSetTransientForHint(display, window, owner);
        else
            XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
    }
    // Modal only with an owner: a `modal` request with owner 0 clears the modal state.
    changeStates(window, mapped && windowManagerCheck(), modal && owner, atom("_NET_WM_STATE_MODAL"));
}

void X11Desktop::reserveTop(XWindow window, long bottom, long left, long right) const
{
    if (!m_display || !window)
        return;
    Display* display = xDisplay(m_display);
    // left, right, top, bottom, then where along each edge: the top's from and to.
    long partial[12] = { 0, 0, std::max(0l, bottom), 0, 0, 0, 0, 0, left, std::max(left, right), 0, 0 };
    long whole[4] = { 0, 0, std::max(0l, bottom), 0 };
    ErrorTrap trap(display);
    // A bottom of 0 or below removes both struts, so no space stays reserved.
    if (bottom <= 0) {
        XDeleteProperty(display, window, atom("_NET_WM_STRUT_PARTIAL"));
        XDeleteProperty(display, window, atom("_NET_WM_STRUT"));
        return;
    }
    XChangeProperty(display, window, atom("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(partial), 12);
    // The older _NET_WM_STRUT carries the same top height over the full width, for window managers
    // reading only that.
    XChangeProperty(display, window, atom("_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(whole), 4);
}

void X11Desktop::watchRootProperties() const
{
    if (!m_display)
        return;
    Display* display = xDisplay(m_display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &attributes))
        return;
    // XSelectInput replaces this connection's mask on the root, so the mask already in place is
    // ORed in to keep what SDL selected there.
    XSelectInput(display, DefaultRootWindow(display), attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
    XFlush(display);
}

bool X11Desktop::isWorkAreaChange(const void* xEvent) const
{
    const auto& event = *static_cast<const XEvent*>(xEvent);
    if (!m_display)
        return false;
    Display* display = xDisplay(m_display);
    // Any ConfigureNotify on the root counts, as the screen changing size; the event is read
    // before the display check, so it must point at a real event in every case.
    if (event.type == ConfigureNotify)
        return event.xconfigure.window == DefaultRootWindow(display);
    return event.type == PropertyNotify && event.xproperty.window == DefaultRootWindow(display)
        && event.xproperty.atom == atom("_NET_WORKAREA");
}

X11Desktop::XWindow X11Desktop::propertyChangedBy(const void* xEvent, const char* property) const
{
    const auto& event = *static_cast<const XEvent*>(xEvent);
    // The window is returned whether the property was changed or deleted, since the PropertyNotify
    // state is not looked at.
    if (!m_display || event.type != PropertyNotify || event.xproperty.atom != atom(property))
        return 0;
    return event.xproperty.window;
}

bool X11Desktop::hasCompositor() const
{
    if (!m_display)
        return false;
    Display* display = xDisplay(m_display);
    // Screen 0 gives the selection _NET_WM_CM_S0; any owner means a compositing manager runs.
    std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, atom(name.c_str())) != None;
}

std::shared_ptr<gfx::Bitmap> X11Desktop::snapshot(int x, int y, int width, int height) const
{
    auto bitmap = gfx::Bitmap::create(width, height);
    if (!m_display || !bitmap)
        return nullptr;
    Display* display = xDisplay(m_display);
    int screen = DefaultScreen(display);
    cairo_surface_t* surface = bitmap->cairoSurface();
    cairo_t* cr = cairo_create(surface);
    // Painted black first, so every pixel the root window cannot give stays black.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Only the part on the root window can be read; asking for more is an error.
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    // Clipped to the screen: x 1900 with width 100 on a 1920-pixel screen reads 20 columns.
    int right = std::min(x + width, DisplayWidth(display, screen));
    int bottom = std::min(y + height, DisplayHeight(display, screen));
    // A rectangle wholly off the screen returns the all-black bitmap rather than nothing.
    if (right <= left || bottom <= top)
        return bitmap;
    XImage* image = nullptr;
    {
        ErrorTrap trap(display);
        image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(right - left),
            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
        // Any error counted drops the image even when XGetImage returned one.
        if (trap.failed() && image) {
            XDestroyImage(image);
            image = nullptr;
        }
    }
    // No image, also after an error, gives nothing rather than the black bitmap.
    if (!image)
        return nullptr;
    int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // Only 32-bit pixels in host byte order with red, green and blue in the low three bytes can be
    // read directly as host uint32 values; any other layout gives nothing.
    bool plain = image->bits_per_pixel == 32 && image->byte_order == hostOrder && image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    if (plain) {
        // Cairo's rule for writing its pixels directly: flush before touching the data, mark dirty
        // after.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < image->height; ++row) {
            auto* source = reinterpret_cast<const std::uint32_t*>(image->data + row * image->bytes_per_line);
            // Clipped rows and columns are placed where they fall in the requested rectangle: x
            // -10 puts the first column read at target column 10.
            auto* target = reinterpret_cast<std::uint32_t*>(data + (row + top - y) * stride) + (left - x);
            for (int column = 0; column < image->width; ++column)
                target[column] = 0xff000000u | (source[column] & 0xffffffu);
        }
        cairo_surface_mark_dirty(surface);
    }
    XDestroyImage(image);
    return plain ? bitmap : nullptr;
}

void X11Desktop::ignoringErrors(const std::function<void()>& requests) const
{
    ErrorTrap trap(xDisplay(m_display));
    // Any error the requests cause is counted by the trap and dropped.
    requests();
}

void X11Desktop::bell() const
{
    if (!m_display)
        return;
    // Percent 0 rings at the base volume; the flush rings it now rather than with the next
    // request.
    XBell(xDisplay(m_display), 0);
    XFlush(xDisplay(m_display));
}

double X11Desktop::scale() const
{
    // Xft.dpi is looked for in the RESOURCE_MANAGER string, where the server has one; displayScale
    // weighs it against GDK_SCALE from the environment.
    const char* resources = m_display ? XResourceManagerString(xDisplay(m_display)) : nullptr;
    return displayScale(resources ? xftDpiResource(resources) : std::nullopt, std::getenv("GDK_SCALE"));
}

}
