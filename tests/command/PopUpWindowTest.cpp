// The command pop-up as a user drives it: opening and closing, typing with and without
// pauses, Return, arrows, clicks on rows and elsewhere, window placement and redraws.
#include "PopUpFixture.h"

#include "command/KeyComboStaticLabel.h"
#include "command/OstrelMatchingLineFragment.h"
#include "viewkit/SmartTextField.h"

#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Popover.h"
#include "platform/ui/Screen.h"

namespace ostrel::test {

namespace {

using Code = base::KeyCode;
namespace Flag = ui::ModifierFlag;

// An entry that leaves the pop-up open and tells what was asked of it.
class RecordingItem final : public MatchingItem {
public:
    // Construction goes through shared_ptr because the constructor is private. The log is kept by
    // address, so the vector passed in must outlive the entry.
    static std::shared_ptr<RecordingItem> create(std::string title, std::vector<std::string>& log)
    {
        return std::shared_ptr<RecordingItem>(new RecordingItem(std::move(title), log));
    }
    // Each call appends its verb and the entry's title, such as "execute Stay Open", so a test can
    // compare the whole log with the exact order of calls.
    void execute() override { m_log->push_back("execute " + displayString()); }
    void prepareForNext() override { m_log->push_back("prepareForNext " + displayString()); }

private:
    // Filed in the "Actions" group as a first action. The pointer comes from a reference, so it is
    // never null.
    RecordingItem(std::string title, std::vector<std::string>& log)
        : MatchingItem(std::move(title), { "Actions" }, MatchingItemKind::firstAction)
        , m_log(&log)
    {
    }
    std::vector<std::string>* m_log;
};

}

// Adds a screen of many matching commands and a row click to the shared pop-up fixture, and keeps
// the titles of the commands run.
class PopUpWindowTest : public PopUpTest {
protected:
    // A screen offering twelve commands whose titles all match "zebra", in order.
    void zebraScreen()
    {
        // Replaces the recording environment's screen, so the list offers these entries.
        environment.screen = [this](MatchingItemCollector& collector) {
            for (int i = 1; i <= 12; ++i) {
                // Titles are padded to two digits: i = 7 gives "Zebra 07" and i = 12 gives "Zebra
                // 12". Expected titles elsewhere are built the same way.
                auto title = "Zebra " + std::string(i < 10 ? "0" : "") + std::to_string(i);
                // The title is captured by value because the lambda runs long after this loop step
                // has ended.
                collector.addFirstAction(title, std::nullopt, [this, title] { executed.push_back(title); });
            }
        };
    }
    // A click at the middle of a row of the pop-up.
    void clickRow(std::size_t row)
    {
        auto& fragment = *controller().matchingFragments().at(row);
        // The row's bounds are converted with no target view, giving the coordinates its window's
        // content uses.
        ui::Rect rect = fragment.convertRectTo(fragment.bounds(), nullptr);
        // The click's y runs the other way from the view's, so midY is measured down from the
        // window's height. A row centred at 40 in a 300-high window is clicked at 260.
        backend().click(shownWindow(), { rect.midX(), shownWindow().frame().height() - rect.midY() });
    }

    // Titles in the order their commands ran.
    std::vector<std::string> executed;
};

TEST_F(PopUpWindowTest, RunOpensUnderTheButtonAndASecondRunCloses)
{
    // Starting inactive checks that opening brings the application to the front.
    m_app->deactivate();
    open();
    EXPECT_TRUE(m_app->isActive()) << "the application comes to the front";
    EXPECT_TRUE(controller().isRunning());
    ASSERT_NE(controller().popover(), nullptr);
    EXPECT_TRUE(controller().popover()->isShown());
    EXPECT_EQ(m_app->keyWindow(), controller().popover()->window()) << "the keyboard goes to the search line";
    EXPECT_EQ(environment.calls.front(), "closeOtherPopUps") << "the screen closes its own popovers first";
    EXPECT_EQ(searchLine(), "Start typing to filter entries..");

    // The button's run toggles: a second run on an open pop-up closes it.
    open();
    EXPECT_FALSE(controller().isRunning()) << "a second press closes";
    EXPECT_EQ(controller().popover(), nullptr);

    open();
    m_app->deactivate();
    // Run while the application is inactive and the pop-up is still open, so it must reactivate
    // rather than toggle closed.
    open();
    EXPECT_TRUE(m_app->isActive());
    EXPECT_TRUE(controller().isRunning()) << "coming back to the front leaves an open pop-up open";
}

// Asked for while the program is hidden (the hot key after Escape or the close button): the
// program shows again with the pop-up open on it, typing lands in the pop-up, and once the
// pop-up goes the host has the keyboard again and the program hides as before.
TEST_F(PopUpWindowTest, AskedForWhileHiddenThePopUpShowsAndTypingLandsInIt)
{
    // A second round checks that hiding and showing still work after the first close handed the
    // keyboard back to the host.
    for (int round = 0; round < 2; ++round) {
        m_app->hide();
        ASSERT_FALSE(host->isVisible());
        open();
        EXPECT_FALSE(m_app->isHidden()) << "round " << round;
        EXPECT_TRUE(host->isVisible());
        ASSERT_NE(controller().popover(), nullptr);
        EXPECT_TRUE(controller().popover()->isShown()) << "round " << round;
        EXPECT_EQ(m_app->keyWindow(), controller().popover()->window());
        type("ze");
        EXPECT_EQ(list().currentSearchString(), "ze");
        // Escape closes the pop-up, and press() sends the key release to whichever window is key
        // afterwards.
        press(Code::Escape, "\x1b");
        EXPECT_FALSE(controller().isRunning());
        EXPECT_EQ(m_app->keyWindow(), host.get()) << "the keyboard goes back where it was";
    }
}

TEST_F(PopUpWindowTest, ShortcutsCloseThePopUpAndStillWork)
{
    int quits = 0;
    auto menu = ui::Menu::create();
    auto quit = ui::MenuItem::create("Quit", [&](ui::MenuItem&) { ++quits; }, "q");
    quit->setKeyEquivalentModifierMask(Flag::Command);
    menu->addItem(quit);
    m_app->setMainMenu(menu);
    open();
    // Command-Q both closes the pop-up and still reaches the menu's key equivalent.
    press(Code::Q, "q", Flag::Command);
    EXPECT_FALSE(controller().isRunning());
    EXPECT_EQ(quits, 1) << "the shortcut went on to the menu";

    for (auto flags : { Flag::Option, Flag::Control }) {
        open();
        auto event = ui::Event::key(ui::Event::Type::KeyDown, &shownWindow(), static_cast<std::uint16_t>(Code::X), "x", flags);
        // A returned event means the stroke is passed on rather than swallowed, as Escape's empty
        // result below shows.
        EXPECT_TRUE(controller().handleKeyStroke(event).has_value());
        EXPECT_FALSE(controller().isRunning());
    }
    open();
    // With Shift the character arrives as "X", and it goes into the search as typed.
    press(Code::X, "X", Flag::Shift);
    EXPECT_TRUE(controller().isRunning()) << "Shift alone is typing";
    EXPECT_EQ(list().currentSearchString(), "X");
}

TEST_F(PopUpWindowTest, EscapeClosesAndIsSwallowed)
{
    open();
    auto escape = ui::Event::key(ui::Event::Type::KeyDown, &shownWindow(), static_cast<std::uint16_t>(Code::Escape), "\x1b");
    // An empty result means the stroke is swallowed. Closing also removes the local event monitor.
    EXPECT_FALSE(controller().handleKeyStroke(escape).has_value());
    EXPECT_FALSE(controller().isRunning());
    EXPECT_EQ(controller().localEventMonitor(), nullptr);
}

TEST_F(PopUpWindowTest, APauseOfASecondStartsANewSearch)
{
    open();
    type("l");
    // A full second of virtual time with no key makes the next letter start a new search.
    wait(1.0);
    type("o");
    EXPECT_EQ(list().currentSearchString(), "o");
    type("c");
    EXPECT_EQ(list().currentSearchString(), "oc");

    // Half a second is not enough, so "k" extends the search.
    wait(0.5);
    type("k");
    EXPECT_EQ(list().currentSearchString(), "ock") << "half a second is no pause";

    // With the display's stamps, the pause is the user's, whenever the program reads the keys.
    auto typeAt = [&](std::uint32_t displayTime, const std::string& text) {
        // Once the backend stamps events, the gap between stamps decides a pause, not how much
        // virtual time went by.
        backend().setDisplayTime(displayTime);
        type(text);
    };
    wait(1.0);
    typeAt(50'000, "i");
    typeAt(50'060, "n");
    // 1.5 seconds pass on the clock, but "n" and "f" are stamped only 60 apart, so "inf" stays one
    // search.
    wait(1.5);
    typeAt(50'120, "f");
    EXPECT_EQ(list().currentSearchString(), "inf") << "a word typed while the program was busy stays one word";
    // 51'200 is 1080 after the last stamp, which counts as a pause.
    typeAt(51'200, "o");
    EXPECT_EQ(list().currentSearchString(), "o") << "a second between the keys is a pause, read late or not";
    typeAt(51'250, "r");
    wait(1.0);
    // "m" carries the same stamp as "r", so the virtual second waited in between decides, and the
    // search starts over.
    typeAt(51'250, "m");
    EXPECT_EQ(list().currentSearchString(), "m") << "no new stamp: the program's own second";
}

TEST_F(PopUpWindowTest, AnArrowAfterAPauseEmptiesTheSearchWithoutSearching)
{
    open();
    type("help");
    settle();
    // Kept to show that the DownArrow below empties the search without filtering the rows again.
    auto firstRow = rowTitle(0);
    // Without this pause the arrow would move the selection inside the "help" results.
    wait(1.0);
    press(Code::DownArrow);
    settle();
    EXPECT_EQ(list().currentSearchString(), "");
    EXPECT_EQ(searchLine(), "Start typing to filter entries..");
    EXPECT_EQ(rowTitle(0), firstRow) << "the rows still show the earlier results";
}

TEST_F(PopUpWindowTest, ReturnEntersGroupsAndRunsCommands)
{
    std::vector<std::string> log;
    environment.screen = [&](MatchingItemCollector& collector) { collector.append(RecordingItem::create("Stay Open", log)); };
    open();
    // Return on the "Tools" match enters the group and empties the search.
    type("tools");
    press(Code::Return, "\r");
    EXPECT_EQ(list().currentlyActiveBreadCrumbs(), std::vector<std::string> { "Tools" });
    EXPECT_EQ(list().currentSearchString(), "");
    settle();
    // The drill-down label is only updated by the redraw, hence the settle first.
    EXPECT_EQ(controller().drillDownLabel()->stringValue(), " \u2192 Tools");
    press(Code::Delete);
    EXPECT_EQ(list().currentlyActiveBreadCrumbs(), std::vector<std::string> { "Tools" }) << "Delete does not leave the group";
    // LeftArrow leaves the group and selects the group entry just left.
    press(Code::LeftArrow);
    EXPECT_TRUE(list().currentlyActiveBreadCrumbs().empty());
    EXPECT_EQ(selectedTitle(), "Tools") << "back on the group just left";

    // The pause keeps "stay open" from being appended to the earlier search.
    wait(1.0);
    type("stay open");
    // Shift-Return runs the entry and then readies it for the next run, leaving the pop-up open.
    press(Code::Return, "\r", Flag::Shift);
    EXPECT_EQ(log, (std::vector<std::string> { "execute Stay Open", "prepareForNext Stay Open" }));
    // Keypad Enter acts on the same entry again and adds one more log entry.
    press(Code::KeypadEnter, "\r");
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(PopUpWindowTest, AnOptionFlipsWhileThePopUpStaysOpen)
{
    // The flipping entry reads and writes this stored preference.
    environment.memory->set("shouldUseSoftBreak", true);
    open();
    type("use soft");
    settle();
    ASSERT_EQ(rowTitle(0), "Use Soft Break");
    // This row is assumed to be the application's own fragment type, whose right-aligned field
    // shows the option's state.
    auto& row = static_cast<OstrelMatchingLineFragment&>(*controller().matchingFragments()[0]);
    EXPECT_EQ(row.rightAlignedTextField()->stringValue(), "On");
    press(Code::Return, "\r");
    EXPECT_EQ(environment.memory->boolean("shouldUseSoftBreak"), false);
    EXPECT_EQ(row.rightAlignedTextField()->stringValue(), "Off") << "at once, before any redraw";
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(PopUpWindowTest, ACommandThatAsksForItClosesThePopUpBeforeItRuns)
{
    // Starts true, so a command that never ran also fails the check.
    bool openWhileRunning = true;
    environment.screen = [&](MatchingItemCollector& collector) {
        // Added as the default choice, so Return with nothing typed runs it.
        collector.addDefaultChoice("Start Time Slice", std::nullopt, [&] { openWhileRunning = controller().isRunning(); });
    };
    open();
    press(Code::Return, "\r");
    EXPECT_FALSE(openWhileRunning);
    EXPECT_FALSE(controller().isRunning());
    EXPECT_FALSE(m_app->isHidden()) << "the application pop-up does not hide the application";
}

TEST_F(PopUpWindowTest, TabSpaceAndOtherScriptsAreTypedControlCharactersAreNot)
{
    open();
    press(Code::Tab, "\t");
    press(Code::Space, " ");
    // The characters decide what is typed, not the key code: A yields "é".
    press(Code::A, "\u00e9");
    press(Code::Digit1, "\u00bd");
    // Characters below 0x20 are dropped, whatever key brought them.
    press(Code::F5, "\x10");
    press(Code::D, "\x04");
    EXPECT_EQ(list().currentSearchString(), "\t \u00e9\u00bd");
    // Bypasses press(): a lone KeyDown with no modifiers and an unnamed key code.
    m_app->sendEvent(ui::Event::key(ui::Event::Type::KeyDown, &shownWindow(), 0x0A, "x"));
    EXPECT_EQ(list().currentSearchString(), "\t \u00e9\u00bd") << "a key without a name is swallowed";
}

TEST_F(PopUpWindowTest, AClickOnARowRunsItsEntryATenthOfASecondLater)
{
    zebraScreen();
    open();
    type("zebra");
    // Checked before scrolling so the index arithmetic below holds.
    ASSERT_EQ(list().matchingItems().size(), 12u);
    // With 12 matches and 8 rows shown, the first shown index stops at 12 − 8 = 4, so five moves
    // land at 4.
    for (int i = 0; i < 5; ++i)
        list().moveDisplayedRangeDown();
    EXPECT_EQ(list().indexOfFirstResultBeingShown(), 4);
    settle();
    // The third row shown when the range starts at 4 is index 6, titled "Zebra 07".
    clickRow(2);
    EXPECT_EQ(list().selectedMatchedItemIndex(), 6);
    // At 0.09 seconds the command has not run. After 0.02 more, past a tenth of a second, it has.
    wait(0.09);
    EXPECT_TRUE(executed.empty());
    wait(0.02);
    EXPECT_EQ(executed, std::vector<std::string> { "Zebra 07" });
    EXPECT_FALSE(controller().isRunning());
}

TEST_F(PopUpWindowTest, AClickOnAGroupRowEntersIt)
{
    open();
    settle();
    // Looks for the group among the eight rows shown. If it is missing, nothing is clicked and the
    // breadcrumb check fails.
    for (std::size_t row = 0; row < 8; ++row) {
        if (rowTitle(row) == "Help") {
            clickRow(row);
            break;
        }
    }
    // Past the click's tenth-of-a-second delay.
    wait(0.11);
    EXPECT_EQ(list().currentlyActiveBreadCrumbs(), std::vector<std::string> { "Help" });
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(PopUpWindowTest, AClickOutsideClosesAndTheCommandButtonDoesNotReopen)
{
    open();
    settle();
    // A point in the host window away from the pop-up.
    backend().click(*host, { 300, 50 });
    EXPECT_FALSE(controller().isRunning());

    open();
    ASSERT_TRUE(controller().isRunning());
    ui::Rect button = commandButton->convertRectTo(commandButton->bounds(), nullptr);
    // If this click reached the button after closing the pop-up, the button's run would open it
    // again.
    backend().click(*host, { button.midX(), host->frame().height() - button.midY() });
    EXPECT_FALSE(controller().isRunning()) << "the click closed it and never reached the button";

    open();
    // Enabled so the click has something inside the pop-up to go to.
    controller().upArrow()->setEnabled(true);
    ui::Rect arrow = controller().upArrow()->convertRectTo(controller().upArrow()->bounds(), nullptr);
    backend().click(shownWindow(), { arrow.midX(), shownWindow().frame().height() - arrow.midY() });
    EXPECT_TRUE(controller().isRunning()) << "a click inside the pop-up goes to what is there";
}

TEST_F(PopUpWindowTest, TheScrollButtonsMoveTheRowsAndDimAtTheEnds)
{
    zebraScreen();
    open();
    type("zebra");
    settle();
    // At the top of the list the up arrow is disabled and drawn at half opacity.
    EXPECT_FALSE(controller().upArrow()->isEnabled());
    EXPECT_EQ(controller().upArrow()->alphaValue(), 0.5);
    EXPECT_TRUE(controller().downArrow()->isEnabled());
    // One click on the down arrow moves the rows by one.
    controller().downArrow()->performClick();
    settle();
    EXPECT_EQ(rowTitle(0), "Zebra 02");
    EXPECT_TRUE(controller().upArrow()->isEnabled());
    EXPECT_EQ(controller().upArrow()->alphaValue(), 1.0);
}

TEST_F(PopUpWindowTest, OnAShortDisplayFewerRowsShowAndTheRestScrollIn)
{
    zebraScreen();
    open();
    // The pop-up's height when all 8 rows show, compared against below.
    double whole = shownWindow().frame().height();
    ASSERT_EQ(list().numberOfDisplayedMatches(), 8);
    controller().dismissDialog();

    // A display 400 points high (800 pixels at a scale of 2) under a 28-point strip.
    auto screens = ui::Screen::screens();
    // Screen frame, visible frame below the strip, name and scale factor.
    backend().setScreens({ { ui::Rect(0, 0, 640, 400), ui::Rect(0, 0, 640, 372), "doubled", 2 } });
    open();
    int rows = list().numberOfDisplayedMatches();
    EXPECT_LT(rows, 8);
    EXPECT_GE(rows, 3);
    EXPECT_LE(shownWindow().frame().height(), 372.0);
    EXPECT_LT(shownWindow().frame().height(), whole);
    // It fits the room beside its button, so it hangs from the button, arrow and all.
    ui::Rect button = commandButton->convertRectTo(commandButton->bounds(), nullptr);
    // The button's origin is moved to screen coordinates so it compares with the popover window's
    // frame.
    button.origin = host->convertPointToScreen(button.origin);
    ui::Rect popover = controller().popover()->window()->frame();
    // Touching the button edge to edge, either below it or above it.
    EXPECT_TRUE(popover.maxY() == button.minY() || popover.minY() == button.maxY())
        << "the popover at " << popover.minY() << "…" << popover.maxY() << ", its button at " << button.minY() << "…" << button.maxY();
    type("zebra");
    settle();
    // Typed text is larger than the prompt: every row still shows whole.
    ui::Rect content = shownWindow().contentView()->frame();
    for (int i = 0; i < rows; ++i) {
        auto& row = *controller().matchingFragments().at(std::size_t(i));
        ui::Rect frame = row.convertRectTo(row.bounds(), nullptr);
        EXPECT_FALSE(row.isHiddenOrHasHiddenAncestor()) << "row " << i;
        EXPECT_TRUE(frame.minY() >= content.minY() && frame.maxY() <= content.maxY()) << "row " << i << " at " << frame.minY() << "…" << frame.maxY();
    }
    // From the first row, rows presses put the selection at index rows, one past the last row
    // shown, so the list scrolls by one. With rows = 5, the last row shows "Zebra 06".
    for (int i = 0; i < rows; ++i)
        press(Code::DownArrow);
    settle();
    EXPECT_EQ(rowTitle(std::size_t(rows) - 1), "Zebra " + std::string(rows + 1 < 10 ? "0" : "") + std::to_string(rows + 1))
        << "the selection moving past the last row shown scrolls the list";
    controller().dismissDialog();

    backend().setScreens(screens);
    open();
    EXPECT_EQ(list().numberOfDisplayedMatches(), 8) << "on a tall display again, every row";
    EXPECT_EQ(shownWindow().frame().height(), whole);
}

TEST_F(PopUpWindowTest, WithItsButtonOutOfSightThePopUpOpensAsAWindow)
{
    // A hidden button leaves nothing for the popover to hang from.
    commandButton->setHidden(true);
    open();
    EXPECT_TRUE(controller().isRunning());
    EXPECT_FALSE(controller().popover() && controller().popover()->isShown());
    EXPECT_TRUE(popUpWindow->isVisible());
    EXPECT_TRUE(popUpWindow->isKeyWindow()) << "typing lands in it";
    type("zz");
    EXPECT_EQ(list().currentSearchString(), "zz");
    controller().dismissDialog();
    commandButton->setHidden(false);
    open();
    EXPECT_TRUE(controller().popover()->isShown());
}

TEST_F(PopUpWindowTest, WindowModeSitsTwoThirdsUpTheFirstDisplay)
{
    // The expected origins centre the window across and put its middle two thirds up, rounded:
    // (1440 − 400) / 2 = 520 and 875 · 2/3 − 150 ≈ 433.
    EXPECT_EQ(PopUpWindowContentViewController::windowOrigin(ui::Rect(0, 0, 1440, 875), ui::Size(400, 300)), ui::Point(520, 433));
    // 100 + 300.5 rounds to 401, and 50 + 400.67 − 150 rounds to 301.
    EXPECT_EQ(PopUpWindowContentViewController::windowOrigin(ui::Rect(100, 50, 1001, 601), ui::Size(400, 300)), ui::Point(401, 301));
    // Here two thirds up would give 62, but the top may not pass the display's top: 372 − 372 = 0.
    EXPECT_EQ(PopUpWindowContentViewController::windowOrigin(ui::Rect(0, 0, 640, 372), ui::Size(400, 372)), ui::Point(120, 0))
        << "as high as the display: on it, not two thirds up";
    // The same bound gives 300 − 372 = −72, so the bottom goes off the display and the top stays
    // on it.
    EXPECT_EQ(PopUpWindowContentViewController::windowOrigin(ui::Rect(0, 0, 640, 300), ui::Size(400, 372)), ui::Point(120, -72))
        << "higher than the display: its top on it";

    // With no button the pop-up runs as its own window.
    controller().run(false, nullptr, true);
    auto& window = *popUpWindow;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isKeyWindow());
    EXPECT_EQ(window.level(), ui::WindowLevel::AboveAll);
    auto visible = ui::Screen::screens().front().visibleFrame;
    EXPECT_EQ(window.frame().origin, PopUpWindowContentViewController::windowOrigin(visible, window.frame().size));
    type("zz");
    EXPECT_EQ(list().currentSearchString(), "zz");
    // Moving the keyboard to the host closes the window.
    host->makeKeyWindow();
    EXPECT_FALSE(controller().isRunning()) << "the window closes when it loses the keyboard";

    // Opening from the button afterwards hangs it from the button again.
    open();
    EXPECT_TRUE(controller().popover()->isShown()) << "and the content moves back into a popover";
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PopUpWindowTest, ListChangesRedrawOnceAfterAFiftiethOfASecond)
{
    open();
    settle();
    type("ab");
    wait(0.02);
    type("c");
    // 0.045 seconds after the last key, nothing has been redrawn. By 0.055 seconds it has, so
    // settle()'s 0.06 covers the wait.
    wait(0.045);
    EXPECT_EQ(searchLine(), "Start typing to filter entries..") << "nothing redrawn while changes come";
    wait(0.01);
    EXPECT_EQ(searchLine(), "abc");
}

TEST_F(PopUpWindowTest, PicturesOfThePopUp)
{
    environment.screen = [](MatchingItemCollector& collector) {
        collector.addDefaultChoice("Start Time Slice", KeyCombo(1, 0x1000), [] { });
        collector.addFirstAlternative("Take a Break", std::nullopt, [] { });
        collector.addSecondAction("Add One Minute", KeyCombo(35, 0x1200), [] { }, false);
    };
    open();
    settle();
    writePicture("popup-top-level");
    type("use soft");
    settle();
    writePicture("popup-typed");
    // The pause keeps the later typing from joining "use soft", and Escape closes the pop-up
    // before it is opened again.
    wait(1.0);
    press(Code::Escape);
    open();
    type("tools");
    press(Code::Return, "\r");
    settle();
    writePicture("popup-in-group");
    // Letters that match nothing in the group leave the single "No Match" row.
    type("qqqq");
    settle();
    writePicture("popup-no-match");
    EXPECT_EQ(rowTitle(0), "No Match");
}

}
