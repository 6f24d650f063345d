/*
 * A window backend with no display, which records what windows ask of it and synthesizes input for
 * them. Each OffscreenWindow writes its last applied state into the backend, keyed by its Window,
 * and counts presents and focus requests; destroying it removes that state. click, moveMouse, drag
 * and press turn top-left coordinates into window base coordinates, update the remembered pointer
 * position and send events through the application, or straight to the window when there is no
 * application. compose and commit reach only the window last passed to setTextInput.
 */
#include "platform/ui/OffscreenBackend.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace ui {

// Holds references to its backend and its Window; both must outlive it.
class OffscreenWindow final : public PlatformWindow {
public:
    OffscreenWindow(OffscreenBackend& backend, const Window& window)
        : m_backend(backend)
        , m_window(window)
    {
    }
    // Erasing the state makes stateOf report nothing for a gone window, and clearing the text
    // input keeps compose and commit from reaching it.
    ~OffscreenWindow() override
    {
        m_backend.m_states.erase(&m_window);
        if (m_backend.m_textInputWindow == &m_window)
            m_backend.setTextInput(nullptr, std::nullopt);
    }
    void apply(const PlatformWindowState& state) override { m_backend.m_states[&m_window] = state; }
    void present(cairo_surface_t*) override { ++m_backend.m_presented; }
    void focus(std::uint32_t inputTime) override
    {
        ++m_backend.m_focusRequests;
        m_backend.m_lastFocusTime = inputTime;
    }
    // No extents before any state was applied, for borderless windows, or when the backend was
    // given none.
    std::optional<EdgeInsets> frameExtents() const override
    {
        auto state = m_backend.stateOf(m_window);
        if (!m_backend.m_frameExtents || !state || state->borderless)
            return std::nullopt;
        return m_backend.m_frameExtents;
    }

private:
    OffscreenBackend& m_backend;
    const Window& m_window;
};

// One 1440-by-900 screen whose visible frame is 32 points shorter. A scale that is not positive or
// not finite falls back to 1.
OffscreenBackend::OffscreenBackend(double scale)
{
    Screen screen;
    screen.frame = Rect(0, 0, 1440, 900);
    screen.visibleFrame = Rect(0, 0, 1440, 868);
    screen.name = "offscreen-0";
    screen.backingScaleFactor = scale > 0 && std::isfinite(scale) ? scale : 1;
    m_screens.push_back(screen);
}

std::unique_ptr<PlatformWindow> OffscreenBackend::createWindow(Window& window)
{
    return std::make_unique<OffscreenWindow>(*this, window);
}

std::optional<PlatformWindowState> OffscreenBackend::stateOf(const Window& window) const
{
    auto it = m_states.find(&window);
    if (it == m_states.end())
        return std::nullopt;
    return it->second;
}

// With neither an application nor a window, the event is dropped.
void OffscreenBackend::send(const Event& event)
{
    if (m_application)
        m_application->sendEvent(event);
    else if (event.window())
        event.window()->sendEvent(event);
}

// Flips y against the frame height: in a window 300 tall, top-left y 20 becomes base y 280.
Point OffscreenBackend::topLeftToBase(Window& window, Point topLeftPoint) const
{
    return { topLeftPoint.x, window.frame().height() - topLeftPoint.y };
}

// Down and up at the same point, with the default click count of 1.
void OffscreenBackend::click(Window& window, Point topLeftPoint, std::uint32_t modifiers)
{
    Point base = topLeftToBase(window, topLeftPoint);
    m_mouse = window.convertPointToScreen(base);
    send(Event::mouse(Event::Type::LeftMouseDown, &window, base, modifiers));
    send(Event::mouse(Event::Type::LeftMouseUp, &window, base, modifiers));
}

void OffscreenBackend::moveMouse(Window& window, Point topLeftPoint)
{
    Point base = topLeftToBase(window, topLeftPoint);
    m_mouse = window.convertPointToScreen(base);
    // A move carries click count 0.
    send(Event::mouse(Event::Type::MouseMoved, &window, base, 0, 0));
}

void OffscreenBackend::drag(Window& window, Point fromTopLeft, Point toTopLeft)
{
    Point from = topLeftToBase(window, fromTopLeft);
    m_mouse = window.convertPointToScreen(from);
    send(Event::mouse(Event::Type::LeftMouseDown, &window, from));
    // Where the pointer ends on the screen, wherever the window goes meanwhile.
    Point to = window.convertPointToScreen(topLeftToBase(window, toTopLeft));
    m_mouse = to;
    // Both events are converted from the same screen point, so each lands where the pointer ends
    // even if the window moves while one is handled.
    send(Event::mouse(Event::Type::LeftMouseDragged, &window, window.convertPointFromScreen(to), 0, 0));
    send(Event::mouse(Event::Type::LeftMouseUp, &window, window.convertPointFromScreen(to)));
}

void OffscreenBackend::press(Window& window, std::uint16_t keyCode, const std::string& characters,
    std::uint32_t modifiers)
{
    // Both events carry the display time last set on the backend.
    for (auto type : { Event::Type::KeyDown, Event::Type::KeyUp }) {
        Event key = Event::key(type, &window, keyCode, characters, modifiers);
        key.setDisplayTime(m_displayTime);
        send(key);
    }
}

void OffscreenBackend::compose(const Composition& composition)
{
    if (m_textInputWindow)
        m_textInputWindow->setComposition(composition);
}

void OffscreenBackend::commit(const std::string& text)
{
    if (m_textInputWindow)
        m_textInputWindow->commitText(text);
}

void OffscreenBackend::setTextInput(Window* window, std::optional<Rect> caret)
{
    m_textInputWindow = window;
    m_textInputCaret = caret;
}

// The bitmap is the rect's size times the scale, rounded up, so 100.5 by 50 at scale 2 gives 201
// by 100 pixels, filled entirely with the desktop colour. Null if the bitmap cannot be created.
std::shared_ptr<gfx::Bitmap> OffscreenBackend::screenSnapshot(Rect rect, double scale) const
{
    auto bitmap = gfx::Bitmap::create(static_cast<int>(std::ceil(rect.width() * scale)), static_cast<int>(std::ceil(rect.height() * scale)));
    if (!bitmap)
        return nullptr;
    auto context = bitmap->makeContext(scale);
    gfx::GraphicsContext::MakeCurrent current(*context);
    context->setFillColor(m_desktop);
    context->fillRect({ 0, 0, rect.width(), rect.height() });
    return bitmap;
}

}
