/*
 * Runs the command pop-up. build lays out a search line, blank result rows, a bread-crumb label
 * and two scroll arrows on one wall, and repaints them through updateSearchResults whenever the
 * matching item list publishes an update. run prepares the list, fits the rows to the room on the
 * display and shows the wall either in a popover hung from the anchor or in the command window.
 * While it shows, a local event monitor sends key presses and left clicks to handleKeyStroke,
 * which edits the search, moves the cursor, drills into groups or runs entries. dismissDialog
 * closes whichever host shows the wall and stops the monitor, and build must come before run.
 */
#include "command/PopUpWindowContentViewController.h"

#include "command/MatchingItem.h"
#include "command/MatchingItemList.h"
#include "command/MatchingLineFragment.h"
#include "command/MatchingLineFragmentFactory.h"
#include "command/PopUpWindowContentViewControllerDelegate.h"
#include "core/Key.h"
#include "viewkit/FragmentStackView.h"
#include "viewkit/LayoutConstraintMaker.h"
#include "viewkit/LayoutConstraintMakerWithRelation.h"
#include "viewkit/LocalEventMonitor.h"
#include "viewkit/PushButtonBrick.h"
#include "viewkit/StandardLabel.h"
#include "viewkit/Wall.h"

#include "platform/base/MainQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/Popover.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cmath>
#include <iostream>
#include <utility>

namespace ostrel {

using A = ui::LayoutAttribute;

namespace {

// If any one of these is held, the key counts as a shortcut: handleKeyDown closes the pop-up and
// passes the event on instead of typing it. Shift is not among them, so Shift+Return still reaches
// returnPressed.
constexpr std::uint32_t kShortcutModifiers = ui::ModifierFlag::Command | ui::ModifierFlag::Option | ui::ModifierFlag::Control;
// The platform's colours where the delegate gives none.
constexpr gfx::Color kDisabledControlText = ui::ControlLook::kSecondaryText;
constexpr gfx::Color kSystemBlue = ui::ControlLook::kAccent;
constexpr gfx::Color kWindowBackground = ui::ControlLook::kMenu;

// Letters, marks, numbers, symbols, punctuation, spaces and tabs go into the search text;
// control and function-key characters do not.
bool startsWithSearchableCharacter(const std::string& characters)
{
    // An event with no characters has nothing to type.
    if (characters.empty())
        return false;
    // Tab is tested before decoding because its general category is control (Cc), which the mask
    // below leaves out.
    if (characters[0] == '\t')
        return true;
    int32_t offset = 0;
    UChar32 c = 0;
    // U8_NEXT decodes only the first code point. On ill-formed UTF-8 it yields a negative value,
    // which the next test turns away.
    U8_NEXT(characters.data(), offset, static_cast<int32_t>(characters.size()), c);
    if (c < 0)
        return false;
    // Control (Cc), format (Cf), private-use (Co) and line or paragraph separator characters fall
    // outside this mask.
    constexpr auto searchable = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_S_MASK | U_GC_P_MASK | U_GC_ZS_MASK;
    return (U_GET_GC_MASK(c) & searchable) != 0;
}

// Both stream operators serve the point and row frames that handleMouseDown writes out.
std::ostream& operator<<(std::ostream& out, const ui::Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

std::ostream& operator<<(std::ostream& out, const ui::Rect& r)
{
    return out << "(" << r.minX() << ", " << r.minY() << ", " << r.width() << ", " << r.height() << ")";
}

}

std::shared_ptr<PopUpWindowContentViewController> PopUpWindowContentViewController::create(bool delayedBuild)
{
    return NiblessViewController::create<PopUpWindowContentViewController>(delayedBuild);
}

// The default factory and list mean build and run work without any setter being called. The
// setters ignore null, so neither member is ever null.
PopUpWindowContentViewController::PopUpWindowContentViewController()
    : m_matchingFragmentFactory(std::make_shared<MatchingLineFragmentFactory>())
    , m_matchingItemList(std::make_shared<MatchingItemList>())
{
}

// The controller must already be owned by a shared_ptr, or shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<PopUpWindowContentViewController> PopUpWindowContentViewController::self()
{
    return std::static_pointer_cast<PopUpWindowContentViewController>(shared_from_this());
}

void PopUpWindowContentViewController::setDelegate(std::shared_ptr<PopUpWindowContentViewControllerDelegate> delegate)
{
    m_delegate = std::move(delegate);
}

void PopUpWindowContentViewController::setMatchingFragmentFactory(std::shared_ptr<MatchingLineFragmentFactory> factory)
{
    // Call this before build: the rows are made by the factory present at that moment, and a later
    // factory makes no new ones.
    if (factory)
        m_matchingFragmentFactory = std::move(factory);
}

void PopUpWindowContentViewController::setMatchingItemList(std::shared_ptr<MatchingItemList> list)
{
    // Call this before build: the update subscription and the two arrow buttons hold the list
    // present at that moment, so a list set later is neither watched nor scrolled by them.
    if (list)
        m_matchingItemList = std::move(list);
}

ui::Button* PopUpWindowContentViewController::hostingButton() const
{
    // Null once the anchor is gone, and also while the anchor is a view other than a button.
    return dynamic_cast<ui::Button*>(m_anchor.lock().get());
}

ui::Window* PopUpWindowContentViewController::contentWindow() const
{
    // This is the popover's window or the command window, whichever holds the wall now. It is null
    // before build.
    return m_contentWall ? m_contentWall->window() : nullptr;
}

void PopUpWindowContentViewController::build()
{
    // A wall given through setContentWall is reused; a new one is made only when none is set.
    if (!m_contentWall)
        m_contentWall = Wall::create();
    auto& wall = *m_contentWall;
    wall.setIdentifier("PopUpWindowContentViewController:ContentView");
    setView(m_contentWall);

    m_searchField = standardLabel(m_placeholderText);
    auto searchHeight = m_delegate ? m_delegate->constantHeightSearchField() : std::nullopt;
    // With a fixed height, the field sits centred in a line pinned to the top. Switching between
    // the placeholder and action fonts then leaves everything below it in place.
    if (searchHeight) {
        auto line = Wall::create();
        wall.factory().internalAddBrick(line, [height = *searchHeight](LayoutConstraintMaker& maker) {
            maker.container().pin(A::Left, A::Left, 0).pin(A::Right, A::Right, 0).pin(A::Top, A::Top, 0);
            maker.height(height);
        });
        line->factory().internalAddBrick(m_searchField, [](LayoutConstraintMaker& maker) {
            maker.container().place(A::Left, A::Left).place(A::Right, A::Right).pin(A::CenterY, A::CenterY, 0);
        });
        m_searchLine = line;
    } else {
        // Without one, the field itself is pinned to the top of the wall.
        wall.factory().internalAddBrick(m_searchField, [](LayoutConstraintMaker& maker) {
            maker.container().place(A::Top, A::Top).place(A::Left, A::Left).place(A::Right, A::Right);
        });
    }
    m_searchField->setFont(gfx::Font::system(16, gfx::FontWeight::semibold));

    m_matchStackView = FragmentStackView::create(ui::Orientation::Vertical);
    m_matchStackView->setAlignment(A::Left);
    m_matchStackView->setEdgeInsets({});
    m_matchStackView->setSpacing(0);
    // The rows hang from the line of fixed height where there is one, not from the text in it:
    // typed text is larger than the prompt, and would push the last row out of the pop-up.
    std::shared_ptr<ui::View> above = m_searchLine ? m_searchLine : std::static_pointer_cast<ui::View>(m_searchField);
    wall.factory().internalAddBrick(m_matchStackView, [above](LayoutConstraintMaker& maker) {
        maker.container().place(A::Left, A::Left).place(A::Right, A::Right);
        maker.and_(*above).place(A::Top, A::Bottom);
    });
    // The number of rows made here is the most the pop-up can ever show: fitRowsInto only hides
    // and reshows these rows, it never adds more.
    for (int i = 0; i < m_matchingItemList->numberOfDisplayedMatches(); ++i) {
        auto row = m_matchingFragmentFactory->makeBlank();
        row->build();
        row->setTopFragment(i == 0);
        row->setHighlighted(false);
        row->changeColors();
        row->setNeedsDisplay();
        m_matchStackView->addFragment(row);
        // Every row as wide as the list, whatever its content asks for.
        LayoutConstraintMaker width(*row);
        // A width multiplier of 1.0 ties each row to the stack's width.
        width.and_(*m_matchStackView).width(1.0);
        m_matchStackView->addConstraints(width.constraints());
        m_matchingFragments.push_back(row);
    }

    m_drillDownLabel = standardLabel("");
    auto stack = m_matchStackView;
    // The label sits under the rows and on the wall's bottom, so its height ends the wall's
    // fitting size.
    wall.factory().internalAddBrick(m_drillDownLabel, [stack](LayoutConstraintMaker& maker) {
        maker.and_(*stack).place(A::Top, A::Bottom);
        maker.container().place(A::Left, A::Left).place(A::Bottom, A::Bottom);
    });
    auto crumbColour = m_delegate ? m_delegate->drillDownLabelTextFieldColor() : std::nullopt;
    m_drillDownLabel->setTextColor(crumbColour.value_or(kDisabledControlText));

    // The buttons hold the list weakly: a click once the list is gone does nothing.
    std::weak_ptr<MatchingItemList> weakList = m_matchingItemList;
    m_downArrow = wall.factory().pushButton("\u2193", [weakList] {
        if (auto list = weakList.lock())
            list->moveDisplayedRangeDown();
    }, [](LayoutConstraintMaker& maker) { maker.container().place(A::Right, A::Right).place(A::Bottom, A::Bottom); });
    auto down = m_downArrow;
    m_upArrow = wall.factory().pushButton("\u2191", [weakList] {
        if (auto list = weakList.lock())
            list->moveDisplayedRangeUp();
    }, [down](LayoutConstraintMaker& maker) { maker.and_(*down).pin(A::Right, A::Left, 0).pin(A::Bottom, A::Bottom, 0); });
    for (auto& arrow : { m_downArrow, m_upArrow })
        arrow->setBezelStyle(ui::BezelStyle::Borderless);

    wall.setBackgroundColor(kWindowBackground);
    wall.setNeedsDisplay();

    // The list's publisher holds the controller weakly, so the subscription does not keep it
    // alive.
    std::weak_ptr<PopUpWindowContentViewController> weakSelf = self();
    m_updateSubscription = m_matchingItemList->updatePublisher().addColdListener([weakSelf](std::monostate) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Updates go through the 0.05 s debouncer before updateSearchResults runs, and the
        // controller is checked again when it fires.
        self->m_updateSubscriptionDebouncer.run([weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateSearchResults();
        });
    });
}

void PopUpWindowContentViewController::startMonitor()
{
    // Starting again while a monitor runs changes nothing.
    if (m_localEventMonitor && m_localEventMonitor->isMonitoring())
        return;
    std::weak_ptr<PopUpWindowContentViewController> weakSelf = self();
    m_localEventMonitor = LocalEventMonitor::create(ui::EventMask::LeftMouseDown | ui::EventMask::KeyDown,
        [weakSelf](const ui::Event& event) -> std::optional<ui::Event> {
            auto self = weakSelf.lock();
            // Once the controller is gone, events pass through unchanged.
            return self ? self->handleKeyStroke(event) : std::optional<ui::Event>(event);
        });
    m_localEventMonitor->start();
}

void PopUpWindowContentViewController::stopMonitor()
{
    // A monitor is removed from the application when its wrapper goes.
    m_localEventMonitor.reset();
}

void PopUpWindowContentViewController::run(bool asPopUp, ui::View* anchor, bool bringToFrontIfNecessary)
{
    // A null anchor keeps the anchor of the previous run.
    if (anchor)
        m_anchor = anchor->weak_from_this();
    auto* app = ui::Application::shared();
    // Without a shared application, the app counts as inactive.
    bool active = app && app->isActive();
    // As a toggle: active and open closes it. When inactive, the app is activated, and if the
    // pop-up was already open, it is only brought forward, not reopened.
    if (bringToFrontIfNecessary) {
        if (active && m_isRunning) {
            // A second press of the button or the hot key closes what the first opened.
            dismissDialog();
            return;
        }
        if (!active) {
            if (app)
                app->activate(true);
            if (m_isRunning)
                return;
        }
    }
    // This is reached only without bringToFrontIfNecessary: an open pop-up in an inactive app is
    // closed instead of opened again.
    if (!active && m_isRunning) {
        dismissDialog();
        return;
    }

    // Hold on: the entries run by the list may close and reopen us on the way.
    auto keep = self();
    m_isRunning = true;
    // Clears the bread crumbs left from the previous run.
    m_drillDownLabel->setStringValue("");
    if (m_delegate)
        m_delegate->prepareForRun();
    // An anchor out of sight has nothing to hang from: the pop-up opens as a window of its own.
    auto shownAnchor = m_anchor.lock();
    if (shownAnchor && (!shownAnchor->window() || shownAnchor->isHiddenOrHasHiddenAncestor()))
        shownAnchor.reset();
    // Without a visible anchor, the pop-up can only open in window mode.
    asPopUp = asPopUp && shownAnchor;
    // With no display found, the row count of the last run stays. For example, on a display 900
    // high with 300 below the button and 500 above, the popover's content gets 500 less the
    // popover chrome.
    if (auto visible = displayToOpenOn(asPopUp ? shownAnchor->window() : nullptr))
        fitRowsInto((asPopUp ? roomBesideAnchor(*shownAnchor, *visible) : visible->height()) - (asPopUp ? ui::Popover::chromeHeight() : 0));
    // Order matters: the items are gathered and scored before the empty search that ranks them,
    // and the repaint comes last. Each opening starts from an empty search.
    m_matchingItemList->gatherAllPossibleMatchingItems();
    m_matchingItemList->configureItemScoreEvaluator();
    m_matchingItemList->startWithEmptySearchTerm();
    updateSearchResults();
    if (asPopUp)
        showAsPopover();
    else
        showAsWindow();
}

std::optional<ui::Rect> PopUpWindowContentViewController::displayToOpenOn(const ui::Window* anchorWindow)
{
    // The anchor's display is used, else the first one listed. With neither, the result is empty.
    std::optional<ui::Screen> place = anchorWindow ? anchorWindow->screen() : std::nullopt;
    if (!place) {
        auto screens = ui::Screen::screens();
        if (!screens.empty())
            place = screens.front();
    }
    return place ? std::optional(place->visibleFrame) : std::nullopt;
}

double PopUpWindowContentViewController::roomBesideAnchor(ui::View& anchor, const ui::Rect& visibleFrame)
{
    // The popover hangs below its button or stands above it, wherever there is more room: a
    // pop-up taller than that room is pushed back onto the display and its arrow points past
    // the button.
    ui::Window* window = anchor.window();
    // An anchor outside any window gets the whole visible height.
    if (!window)
        return visibleFrame.height();
    // A nullptr target converts to window coordinates, and the window converts those to the
    // screen.
    ui::Rect inWindow = anchor.convertRectTo(anchor.bounds(), nullptr);
    ui::Point origin = window->convertPointToScreen(inWindow.origin);
    ui::Rect onScreen(origin, inWindow.size);
    // Screen y grows upward here: "below" runs from the display's bottom to the anchor's lower
    // edge. For example, in a frame spanning 0 to 900 with the button spanning 850 to 880, below
    // is 850, above is 20, and 850 is returned.
    double below = onScreen.minY() - visibleFrame.minY();
    double above = visibleFrame.maxY() - onScreen.maxY();
    // An anchor partly off the display gives one side negative room. The clamp keeps the result
    // between zero and the display's height.
    return std::clamp(std::max(below, above), 0.0, visibleFrame.height());
}

void PopUpWindowContentViewController::fitRowsInto(double height)
{
    constexpr std::size_t kFewestRows = 3;
    // No rows means nothing to measure: build has not run, or it made none.
    if (m_matchingFragments.empty())
        return;
    // Every row is shown first, so the fitting height measures the full content before any row is
    // hidden from the bottom.
    for (auto& row : m_matchingFragments)
        m_matchStackView->showFragment(*row);
    double whole = m_contentWall->fittingSize().height;
    double rowHeight = m_matchingFragments.front()->fittingSize().height;
    std::size_t rows = m_matchingFragments.size();
    std::size_t shown = rows;
    // Each hidden row takes one row height off the whole, and at least three rows always stay. For
    // example, with whole 600, rowHeight 40, 10 rows and height 450: 600, 560, 520 and 480 are too
    // tall, 440 fits, so 6 rows show. All rows are taken to be as tall as the first.
    while (shown > kFewestRows && whole - double(rows - shown) * rowHeight > height)
        --shown;
    for (std::size_t i = shown; i < rows; ++i)
        m_matchStackView->hideFragment(*m_matchingFragments[i]);
    // The list learns the new count only when it changed. From then on it scrolls through matches
    // beyond it.
    if (int(shown) != m_matchingItemList->numberOfDisplayedMatches())
        m_matchingItemList->setNumberOfDisplayedMatches(int(shown));
}

std::size_t PopUpWindowContentViewController::shownRows() const
{
    // The smaller of the rows built and the list's count, with a negative count treated as zero.
    // This keeps row indexing within m_matchingFragments.
    return std::min(m_matchingFragments.size(), std::size_t(std::max(0, m_matchingItemList->numberOfDisplayedMatches())));
}

void PopUpWindowContentViewController::closePopover()
{
    if (!m_popover)
        return;
    // Its will-close hook stops the monitor and lets go of it.
    auto popover = m_popover;
    // The local copy keeps the popover alive through close(), since the hook resets m_popover
    // during that call.
    popover->close();
    // The pointer is reset again for a close that did not run the hook.
    m_popover.reset();
}

void PopUpWindowContentViewController::showAsPopover()
{
    auto button = m_anchor.lock();
    if (!button)
        return;
    // Any earlier popover is closed before a new one takes the wall.
    closePopover();
    // The content moves from the window of the window mode into the popover.
    if (auto window = m_commandWindow.lock(); window && window->contentView() == m_contentWall.get()) {
        window->orderOut();
        // The window gets an empty view, so the wall has a single parent.
        window->setContentView(ui::View::create());
    }
    m_popover = ui::Popover::create();
    m_popover->setContentView(m_contentWall);
    std::weak_ptr<PopUpWindowContentViewController> weakSelf = self();
    // The monitor runs exactly while the popover shows: it starts as the popover appears and stops
    // as it closes.
    m_popover->onWillShow = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->startMonitor();
    };
    m_popover->onWillClose = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->stopMonitor();
            self->m_popover.reset();
        }
    };
    auto* buttonWindow = button->window();
    if (!buttonWindow)
        return;
    buttonWindow->orderFrontRegardless();
    if (auto* app = ui::Application::shared())
        app->activate(true);
    // Anchored in the button's superview, so that its lower edge is the one below the button.
    ui::View* anchor = button->superview() ? button->superview() : button.get();
    // The button's bounds are converted into the anchor view's coordinates, where the popover is
    // positioned.
    ui::Rect rect = button->convertRectTo(button->bounds(), anchor);
    m_popover->show(rect, anchor, ui::RectEdge::MinY);
    viewDidAppear();
    // Running while nothing shows would swallow every key typed meanwhile.
    if (!m_popover || !m_popover->isShown()) {
        dismissDialog();
        return;
    }
    // The search field takes the keyboard once the popover is confirmed shown.
    if (auto* window = contentWindow())
        window->makeFirstResponder(m_searchField.get());
}

void PopUpWindowContentViewController::viewDidAppear()
{
    if (auto* window = contentWindow())
        window->makeKeyAndOrderFront();
}

ui::Point PopUpWindowContentViewController::windowOrigin(const ui::Rect& visibleFrame, const ui::Size& windowSize)
{
    // std::round takes halves away from zero. On a display too short for the window two
    // thirds up, its top edge (the search line) stays on it.
    double x = visibleFrame.minX() + std::round(visibleFrame.width() * 0.5 - windowSize.width * 0.5);
    double y = visibleFrame.minY() + std::round(2 * (visibleFrame.height() / 3) - windowSize.height * 0.5);
    // The top may not pass the frame's top, and the bottom is held above the frame's bottom unless
    // the window is taller than the display. For a window 1000 high on a 900 display, y =
    // round(600 − 500) = 100, the upper bound gives −100, the lower bound gives 0 − 100 = −100,
    // and the top lands at 900.
    y = std::max(std::min(y, visibleFrame.maxY() - windowSize.height), visibleFrame.minY() - std::max(0.0, windowSize.height - visibleFrame.height()));
    // A window wider than the display is held to the left edge.
    return { std::max(x, visibleFrame.minX()), y };
}

void PopUpWindowContentViewController::showAsWindow()
{
    auto window = m_commandWindow.lock();
    // Without a command window, window mode shows nothing.
    if (!window)
        return;
    closePopover();
    // The wall may still sit in a popover's content. It is detached before the window takes it.
    if (window->contentView() != m_contentWall.get()) {
        m_contentWall->removeFromSuperview();
        window->setContentView(m_contentWall);
    }
    // The rows shown may have changed with the display.
    window->setFrame(ui::Rect(window->frame().origin, m_contentWall->fittingSize()));
    // The origin comes from the first display, not the anchor's.
    auto screens = ui::Screen::screens();
    if (!screens.empty())
        window->setFrameOrigin(windowOrigin(screens.front().visibleFrame, window->frame().size));
    window->orderFrontRegardless();
    if (auto* app = ui::Application::shared())
        app->activate(true);
    viewDidAppear();
}

void PopUpWindowContentViewController::dismissDialog()
{
    // In popover mode, closing runs the will-close hook, and stopMonitor then covers a close that
    // skipped it. In window mode, the monitor stops before the window closes.
    if (m_popover) {
        closePopover();
        stopMonitor();
    } else {
        stopMonitor();
        if (auto* window = contentWindow())
            window->close();
    }
    m_isRunning = false;
}

// The monitor follows the window's key status. Losing key, for example to a click in another app,
// closes the pop-up.
void PopUpWindowContentViewController::windowDidBecomeKey(ui::Window&) { startMonitor(); }

void PopUpWindowContentViewController::windowDidResignKey(ui::Window&)
{
    stopMonitor();
    dismissDialog();
}

std::optional<ui::Event> PopUpWindowContentViewController::handleKeyStroke(const ui::Event& event)
{
    // The list's entries may close the pop-up and drop every other hold on it.
    auto keep = self();
    // Event types other than key down and left mouse down pass unchanged.
    switch (event.type()) {
    case ui::Event::Type::KeyDown:
        return handleKeyDown(event);
    case ui::Event::Type::LeftMouseDown:
        return handleMouseDown(event);
    default:
        return event;
    }
}

std::optional<ui::Event> PopUpWindowContentViewController::handleKeyDown(const ui::Event& event)
{
    auto key = Key::withCarbonKeyCode(event.keyCode());
    // A key code Key does not know is swallowed.
    if (!key)
        return std::nullopt;
    if (event.modifierFlags() & kShortcutModifiers) {
        // The shortcut works as if the pop-up were not there.
        dismissDialog();
        return event;
    }
    // Escape closes the pop-up and is swallowed.
    if (*key == Key::escape) {
        stopMonitor();
        dismissDialog();
        return std::nullopt;
    }

    auto& list = *m_matchingItemList;
    // The pause is the user's, between the keys as the display stamped them; offscreen, with
    // no stamps, the second counts from when the last key was read.
    if (m_typingPause.before(event).value_or(m_continuousTypingIntervalHasExpired))
        list.resetSearchTerm();
    m_typingPause.typed(event);
    // The flag is lowered here and the debouncer restarted. It rises again only after a full
    // interval passes with no key.
    m_continuousTypingIntervalHasExpired = false;
    std::weak_ptr<PopUpWindowContentViewController> weakSelf = self();
    m_keystrokeDebouncer.run([weakSelf] {
        if (auto self = weakSelf.lock())
            self->m_continuousTypingIntervalHasExpired = true;
    });

    switch (key->value) {
    case Key::return_:
    case Key::keypadEnter:
        // Shift is passed through to the entry's execution.
        returnPressed((event.modifierFlags() & ui::ModifierFlag::Shift) != 0);
        break;
    case Key::upArrow:
        list.moveCursorUp();
        break;
    case Key::downArrow:
        list.moveCursorDown();
        break;
    case Key::rightArrow:
        // Right enters the selected group and left leaves the current one.
        list.drillIntoCurrentGroup();
        break;
    case Key::leftArrow:
        list.drillOutOfCurrentGroup();
        break;
    case Key::delete_:
        // An empty search text stays empty: Delete does not leave the group.
        if (!list.currentSearchString().empty())
            list.removeLastCharacterFromSearchTerm();
        break;
    default:
        // Only the first character is checked, but all the event's characters are added.
        if (startsWithSearchableCharacter(event.characters()))
            list.addToSearchTerm(event.characters());
        break;
    }
    // Every key that reaches the switch is swallowed, including those with no case.
    return std::nullopt;
}

void PopUpWindowContentViewController::returnPressed(bool shiftHeld)
{
    auto& list = *m_matchingItemList;
    auto item = list.currentMatch();
    // With nothing selected, Return does nothing.
    if (!item)
        return;
    // On a group, Return drills in instead of running it.
    if (item->kind() == MatchingItemKind::group) {
        list.drillIntoCurrentGroup();
        return;
    }
    if (m_autoHideApp) {
        if (auto* app = ui::Application::shared())
            app->hide();
    }
    // Entries that ask for it close the pop-up before they run; others leave it open.
    if (item->dismissBeforeExecution())
        dismissDialog();
    list.executeCurrent(shiftHeld);
    // The pop-up is still open when the current match does not ask to be dismissed, so its rows
    // are refreshed.
    if (auto current = list.currentMatch(); current && !current->dismissBeforeExecution())
        configureRows();
}

void PopUpWindowContentViewController::configureRows()
{
    // What an option says of its setting shows at once, not at the next search.
    for (auto& row : m_matchingFragments) {
        // Each row is configured again with the item it already holds.
        row->configure(row->matchingItem());
        row->changeColors();
        row->setNeedsDisplay();
    }
}

std::optional<ui::Event> PopUpWindowContentViewController::handleMouseDown(const ui::Event& event)
{
    auto* window = contentWindow();
    if (!window)
        return event;
    // An event without a window is taken to carry screen coordinates. The point then goes into the
    // content window's coordinates, like the row frames below.
    ui::Point screenPoint = event.window() ? event.window()->convertPointToScreen(event.locationInWindow()) : event.locationInWindow();
    ui::Point point = window->convertPointFromScreen(screenPoint);
    std::cout << "mouseLocation: " << point << std::endl;

    auto& list = *m_matchingItemList;
    // Only rows in view are tested; hidden rows keep frames of their own.
    for (std::size_t i = 0; i < shownRows(); ++i) {
        auto& row = m_matchingFragments[i];
        ui::Rect frame = row->convertRectTo(row->bounds(), nullptr);
        std::cout << "index: " << i << " frame: " << frame << std::endl;
        if (!frame.contains(point))
            continue;
        // Row i shows item top + i. For example, with the first shown result at 5, a click on the
        // third row (i = 2) selects 7.
        int index = list.indexOfFirstResultBeingShown() + static_cast<int>(i);
        // A blank row below the last match swallows the click without effect.
        if (list.itemExists(index)) {
            list.setSelectedMatchedItemIndex(index);
            bool shiftHeld = (event.modifierFlags() & ui::ModifierFlag::Shift) != 0;
            std::weak_ptr<PopUpWindowContentViewController> weakSelf = self();
            // The row shows its selection before the entry runs.
            base::MainQueue::asyncAfter(0.1, [weakSelf, shiftHeld] {
                auto self = weakSelf.lock();
                if (!self)
                    return;
                auto& list = *self->m_matchingItemList;
                auto current = list.currentMatch();
                if (!current)
                    return;
                // A clicked group is drilled into, as with Return.
                if (current->kind() == MatchingItemKind::group) {
                    list.drillIntoCurrentGroup();
                    return;
                }
                list.executeCurrent(shiftHeld);
                // Rows are refreshed only if the entry left the pop-up open.
                if (self->m_isRunning)
                    self->configureRows();
            });
        }
        // Any click on a shown row is swallowed, whether or not it held an item.
        return std::nullopt;
    }

    auto* content = window->contentView();
    // A click outside the content closes the pop-up. A click inside it away from the rows, such as
    // on the search line, bread crumbs or arrows, passes on.
    if (!content || !content->frame().contains(point))
        dismissDialog();
    // The command button does not reopen what this click just closed.
    if (auto button = m_anchor.lock(); button && button->window()) {
        ui::Rect inWindow = button->convertRectTo(button->bounds(), nullptr);
        ui::Point origin = button->window()->convertPointToScreen(inWindow.origin);
        // A click on the button itself is swallowed, so the button's action does not fire.
        if (ui::Rect(origin, inWindow.size).contains(screenPoint))
            return std::nullopt;
    }
    // Other clicks go on to their targets.
    return event;
}

void PopUpWindowContentViewController::updateSearchResults()
{
    auto& list = *m_matchingItemList;
    const auto& search = list.currentSearchString();
    // An empty search shows the placeholder in the placeholder font and the disabled colour.
    // Otherwise the typed term shows in the action font, blue unless the delegate picks a colour.
    if (search.empty()) {
        m_searchField->setStringValue(m_placeholderText);
        m_searchField->setFont(m_placeholderFont);
        auto colour = m_delegate ? m_delegate->searchFieldDisabledTextColor() : std::nullopt;
        m_searchField->setTextColor(colour.value_or(kDisabledControlText));
    } else {
        m_searchField->setStringValue(search);
        m_searchField->setFont(m_actionFont);
        auto colour = m_delegate ? m_delegate->searchFieldTextColor() : std::nullopt;
        m_searchField->setTextColor(colour.value_or(kSystemBlue));
    }

    // With no matches, every row is blanked, hidden ones included.
    if (!list.hasMatches()) {
        for (auto& row : m_matchingFragments) {
            row->setMatchingItem(nullptr);
            row->configure(nullptr);
            row->changeColors();
            row->setNeedsDisplay();
        }
    } else {
        int top = list.indexOfFirstResultBeingShown();
        for (std::size_t i = 0; i < shownRows(); ++i) {
            auto& row = m_matchingFragments[i];
            int index = top + static_cast<int>(i);
            // A row is highlighted when the absolute index it shows is the selected one.
            row->setHighlighted(index == list.selectedMatchedItemIndex());
            row->changeColors();
            row->setNeedsDisplay();
            // Rows past the last match get a null item and show blank.
            auto item = list.itemExists(index) ? list.matchingItems()[static_cast<std::size_t>(index)] : nullptr;
            row->setMatchingItem(item);
            row->configure(item);
            row->changeColors();
            row->setNeedsDisplay();
        }
    }

    std::string crumbs;
    for (auto& crumb : list.currentlyActiveBreadCrumbs())
        crumbs += " \u2192 " + crumb;
    m_drillDownLabel->setStringValue(crumbs);

    // An arrow with nothing further to scroll to is disabled and drawn at half opacity.
    bool up = list.moreItemsAtTheTop();
    bool down = list.moreItemsAtTheBottom();
    m_upArrow->setEnabled(up);
    m_upArrow->setAlphaValue(up ? 1.0 : 0.5);
    m_downArrow->setEnabled(down);
    m_downArrow->setAlphaValue(down ? 1.0 : 0.5);
}

}
