/*
 * Turns stored statistics settings into a date range and tag filter for time slices, picks the
 * statistic a stored choice names, and publishes the statistics page. FilterTest works on a
 * manager of its own with the clock fixed. Each check rereads the settings through
 * configureFiltersPreFlight before matching a slice or reading the cached bounds. PublishingTest
 * uses the shared manager and records each page path handed to the web view callback, so the tests
 * can see when a page comes, which computation it shows, and the files written beside it.
 */
#include "log/ModernOverviewStatistic.h"
#include "log/ReportsStatistic.h"
#include "tests/log/StatisticsSupport.h"

#include <future>

namespace ostrel::test {
namespace {

namespace fs = std::filesystem;

class FilterTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        // The base goes first so the clock and settings exist before they are set here.
        StatisticsTest::SetUp();
        // Wednesday 2026-01-07, 15:00.
        clock.set(localDate(2026, 1, 7, 15));
        set("filtering", true);
        set("currentlyDisplayedStatistic", 4);
    }

    // Whether a slice starting then passes the filters now set.
    bool counts(double start, const std::string& tags = "")
    {
        // Called before every match because the manager caches the filter criteria from the
        // settings at that point.
        manager->configureFiltersPreFlight();
        FullTimeSlice slice;
        slice.setStartDate(start);
        slice.setTagString(tags);
        return manager->timeSliceMatchesFilterCriteria(slice);
    }

    void expectRange(int mode, double from, double to)
    {
        set("statsDateMode", mode);
        manager->configureFiltersPreFlight();
        EXPECT_EQ(manager->cachedStartDate(), from) << "mode " << mode;
        EXPECT_EQ(manager->cachedEndDate(), to) << "mode " << mode;
    }

    // A fresh instance rather than the shared one, so publishing never gets involved.
    std::shared_ptr<FullFeaturedStatisticsManager> manager = FullFeaturedStatisticsManager::create();
};

TEST_F(FilterTest, NamedRangesEndWhereTheyShould)
{
    double now = clock.now();
    double today = localDate(2026, 1, 7);
    // The week's start depends on the calendar's first weekday, so it is computed rather than
    // written out.
    double weekStart = DateHelper::sharedHelper().beginningOfTheWeek(now);
    ASSERT_LE(weekStart, today);
    // The modes in turn: 0 everything up to now, 1 today to tomorrow's midnight, 2 yesterday, 3
    // this week so far, 4 the seven days before today, 5 last week, 6 since the first of the
    // month, 7 thirty days before today.
    expectRange(0, base::Time::distantPast(), now);
    expectRange(1, today, localDate(2026, 1, 8));
    expectRange(2, localDate(2026, 1, 6), today);
    expectRange(3, weekStart, now);
    expectRange(4, localDate(2025, 12, 31), today);
    expectRange(5, weekStart - 7 * 86400, weekStart);
    expectRange(6, localDate(2026, 1, 1), now);
    expectRange(7, localDate(2025, 12, 8), today);
    set("statsDateMode", 8);
    // Mode 8 gives neither bound.
    manager->configureFiltersPreFlight();
    EXPECT_FALSE(manager->cachedStartDate());
    EXPECT_FALSE(manager->cachedEndDate());
}

TEST_F(FilterTest, TodayIncludesItsMidnightAndLastSevenDaysLeavesTodayOut)
{
    set("statsDateMode", 1);
    // The range includes today's midnight but not the next one.
    EXPECT_TRUE(counts(localDate(2026, 1, 7)));
    EXPECT_FALSE(counts(localDate(2026, 1, 8)));
    set("statsDateMode", 4);
    // Seven days before today: today is left out, Dec 31 at midnight is in, and a second before it
    // is out.
    EXPECT_FALSE(counts(localDate(2026, 1, 7, 8)));
    EXPECT_TRUE(counts(localDate(2025, 12, 31)));
    EXPECT_FALSE(counts(localDate(2025, 12, 30, 23, 59, 59)));
}

TEST_F(FilterTest, CustomRangeLeavesItsLastDayOut)
{
    set("statsRadioButtonChoice", 1);
    set("statsFromDate", "2025-05-01");
    set("statsToDate", "2025-05-10");
    // The from-day counts from its midnight, and the to-day is left out entirely.
    EXPECT_TRUE(counts(localDate(2025, 5, 1)));
    EXPECT_TRUE(counts(localDate(2025, 5, 9, 23, 59)));
    EXPECT_FALSE(counts(localDate(2025, 5, 10)));
    EXPECT_FALSE(counts(localDate(2025, 4, 30, 23)));

    set("statsToDate", "not a day");
    // With the end day unparsable, a slice far in the future still passes.
    EXPECT_TRUE(counts(localDate(2030, 1, 1))) << "a date that does not parse is no bound";
}

TEST_F(FilterTest, TagFilterNeedsEveryTag)
{
    set("tagFilter", "work,deep");
    // Every filter tag is needed, in any order, and extra tags do not matter.
    EXPECT_TRUE(counts(localDate(2026, 1, 7, 9), "deep,work,x"));
    EXPECT_FALSE(counts(localDate(2026, 1, 7, 9), "work"));
    set("tagFilter", "");
    // An empty filter lets a slice with no tags pass.
    EXPECT_TRUE(counts(localDate(2026, 1, 7, 9), ""));
}

TEST_F(FilterTest, FilteringOffCountsEverything)
{
    set("filtering", false);
    set("statsDateMode", 1);
    set("tagFilter", "nowhere");
    // With filtering off, a 1999 slice passes despite mode 1 and a tag that no slice has.
    EXPECT_TRUE(counts(localDate(1999, 1, 1)));
}

TEST_F(FilterTest, OverviewTakesTheTagFilterButNotTheDates)
{
    set("currentlyDisplayedStatistic", 0);
    set("statsDateMode", 1);
    set("tagFilter", "work");
    EXPECT_TRUE(counts(localDate(2026, 1, 5, 9), "work"));
    EXPECT_FALSE(counts(localDate(2026, 1, 5, 9), "play"));
}

TEST_F(FilterTest, EveryStoredChoiceGivesAStatistic)
{
    // Unknown or out-of-range choices fall back to the 7-day overview.
    for (long long choice : { 2LL, -1LL, 7LL, 1000LL }) {
        set("currentlyDisplayedStatistic", choice);
        auto overview = std::dynamic_pointer_cast<ModernOverviewStatistic>(manager->getCurrentStatistic());
        ASSERT_TRUE(overview) << choice;
        EXPECT_EQ(overview->duration(), 7);
    }
    set("currentlyDisplayedStatistic", 6);
    // Choice 6 gives the 28-day overview, and choice 4 gives reports.
    EXPECT_EQ(std::dynamic_pointer_cast<ModernOverviewStatistic>(manager->getCurrentStatistic())->duration(), 28);
    set("currentlyDisplayedStatistic", 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<ReportsStatistic>(manager->getCurrentStatistic()));
}

class PublishingTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        manager = FullFeaturedStatisticsManager::sharedInstance();
        // Records page paths instead of showing them.
        manager->setStatisticsWebView([this](const fs::path& page) { pages.push_back(page); });
    }

    fs::path output() const { return home.dataHome() / "Ostrel" / "stats"; }

    std::shared_ptr<FullFeaturedStatisticsManager> manager;
    std::vector<fs::path> pages;
};

TEST_F(PublishingTest, SettingsBurstsWaitHalfASecondForTheLastChange)
{
    set("tagFilter", "a");
    // 0.3 seconds after the first change, two more changes restart the wait. 0.4 seconds later
    // there is still no page.
    base::RunLoop::main().runUntil(clock.now() + 0.3);
    set("statsDateMode", 3);
    set("filtering", true);
    base::RunLoop::main().runUntil(clock.now() + 0.4);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(manager->updatePending());
    // 0.6 seconds after the last change, exactly one page has come, and no later ones follow.
    base::RunLoop::main().runUntil(clock.now() + 0.2);
    EXPECT_EQ(pages.size(), 1u);
    base::RunLoop::main().runUntil(clock.now() + 5);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(PublishingTest, ChoosingAStatisticShowsItAtOnce)
{
    set("currentlyDisplayedStatistic", 4);
    awaitPage();
    ASSERT_EQ(pages.size(), 1u);
    auto page = base::files::readText(pages[0], 1 << 20);
    ASSERT_TRUE(page);
    // No slices were added, so the value is 0.
    EXPECT_NE(page->find("var $timeslice_value = 0;"), std::string::npos);
}

// Counted away from the main thread with the set and filters of the moment it was asked
// for; a computation asked for meanwhile replaces the one on its way.
TEST_F(PublishingTest, TheMainThreadGoesOnWhileTheNumbersAreCountedAndTheLastAskedIsShown)
{
    // One slice tagged "a" and one tagged "b", so each filter matches one.
    add(localDate(2026, 1, 5, 8), 600, "good", "a");
    add(localDate(2026, 1, 4, 8), 600, "good", "b");
    publish();
    set("currentlyDisplayedStatistic", 4);
    set("filtering", true);
    set("tagFilter", "a");
    pages.clear();
    // Returns before counting ends; the page comes on a later turn of the main loop.
    manager->load();
    EXPECT_TRUE(manager->computing());
    EXPECT_TRUE(pages.empty()) << "the page comes back on a later turn of the main loop";
    EXPECT_EQ(manager->waitingText(), "Processing Logs...");

    // The settings change while the first is counted: it keeps the filter it started with.
    set("tagFilter", "");
    awaitPage();
    ASSERT_EQ(pages.size(), 1u);
    // A value of 1 means only the "a" slice counted, as filtered when load was asked.
    EXPECT_NE(base::files::readText(pages[0], 1 << 20)->find("var $timeslice_value = 1;"), std::string::npos);
    EXPECT_FALSE(manager->computing());
    EXPECT_EQ(manager->waitingText(), "");

    // Two asked for in one turn: only the second is shown.
    pages.clear();
    manager->load();
    set("tagFilter", "b");
    // Both loads would count one slice; the single page that comes is the second's.
    manager->load();
    awaitPage();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(base::files::readText(pages[0], 1 << 20)->find("var $timeslice_value = 1;"), std::string::npos);
    // Lets any timers still due run out before the next part.
    base::RunLoop::main().runUntil(clock.now() + 1);

    // Let go of by the program while its numbers are counted, the manager goes on the main
    // thread: it leaves the settings as it goes, which the counting thread must not touch.
    std::promise<void> hold;
    // Blocks the log manager's queue, so the load queued next cannot count yet.
    LogFileManager::sharedInstance().performInTurn([held = hold.get_future().share()] { held.wait(); });
    manager->load();
    std::weak_ptr<StatisticsManager> letGo = manager;
    manager.reset();
    FullFeaturedStatisticsManager::resetSharedInstance();
    // Every strong reference the test holds is dropped, leaving the queued computation as the only
    // owner.
    LogFileManager::sharedInstance().reset();
    hold.set_value();
    std::promise<void> counted;
    // Queued after the counting, so once it runs the counting is done.
    LogFileManager::sharedInstance().performInTurn([&counted] { counted.set_value(); });
    counted.get_future().wait();
    EXPECT_FALSE(letGo.expired()) << "not on the counting thread";
    awaitPage();
    EXPECT_TRUE(letGo.expired()) << "on the main thread's next turn";
}

TEST_F(PublishingTest, ANewLogReachesThePageAfterTheDelay)
{
    add(localDate(2026, 1, 5, 8), 600, "good");
    publish();
    LogFileManager::sharedInstance().signalToListeners();
    base::RunLoop::main().runUntil(clock.now() + 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(base::files::readText(pages[0], 1 << 20)->find("var good = [ 0.0,0.0,0.0,0.0,0.0,0.0,10.0 ];"), std::string::npos);
}

TEST_F(PublishingTest, PageLiesBesideTheChartLibrary)
{
    // Without the chart library's files there is nothing to copy beside the page.
    if (!base::Resources::path("chartist", "css", "stats"))
        GTEST_SKIP() << "the chart library is not installed (scripts/install-chart-library)";
    // Once the folder the manager prepared as it woke is in place.
    awaitPage();
    fs::create_directories(output());
    // A stale file, to show that publishing clears the folder.
    writeText(output() / "left over.html", "old");
    manager->load();
    awaitPage();
    // Only index.html is handed to the web view; the chart library's files lie beside it.
    EXPECT_EQ(pages, (std::vector<fs::path> { output() / "index.html" }));
    for (const char* file : { "index.html", "chartist.css", "chartist.min.js", "vt/chartist.css",
             "vt/plugins/chartist-plugin-legend.js" })
        EXPECT_TRUE(fs::is_regular_file(output() / file)) << file;
    EXPECT_FALSE(fs::exists(output() / "left over.html"));
}

}
}
