// Many noteboards get their tabs over the ticks of a timer after the
// window's creation; whatever needs a tab still to come gets all of them at
// once.
#include <string>
#include <vector>

#include "MainWindowFixture.h"

namespace {

// Forty boards besides the fixture's three: "Board 1" to "Board 40" in
// front of Work, Home and Misc.
class ManyBoardsTest : public MainWindowTest {
protected:
    static constexpr int BOARDS = 40 + 3;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (int b = 40; b >= 1; --b)
            file.addBoard(("Board " + std::to_string(b)).c_str());
        create();
    }

    static std::vector<std::string> allNames()
    {
        std::vector<std::string> names;
        for (int b = 1; b <= 40; ++b)
            names.push_back("Board " + std::to_string(b));
        names.insert(names.end(), {"Work", "Home", "Misc"});
        return names;
    }

    int shownTabs() { return int(tabTexts(tabs()).size()); }
    void tick() { SendMessageA(window->handle(), WM_TIMER, MainWindow::TAB_FILL_TIMER, 0); }
    // Whether the timer still runs: setting it again tells.
    bool ticking() { return KillTimer(window->handle(), MainWindow::TAB_FILL_TIMER) != 0; }
};

TEST_F(ManyBoardsTest, TheFirstTabsComeAtOnceAndTheRestByTheTicksOfATimer)
{
    EXPECT_EQ(shownTabs(), NoteboardTabs::TABS_AT_ONCE);
    EXPECT_EQ(window->boardTabs().currentIndex(), 0);
    tick();
    EXPECT_EQ(shownTabs(), 2 * NoteboardTabs::TABS_AT_ONCE);
    tick();
    EXPECT_EQ(tabTexts(tabs()), allNames());
    EXPECT_FALSE(ticking()) << "the timer ends with the last of them";
}

// Each use that needs a tab still to come, before any idle turn.
struct TabUse {
    const char* what;
    void (*use)(MainWindow& window, Noteboard* misc);
    int tabsAfter;
};

void PrintTo(const TabUse& c, std::ostream* os)
{
    *os << c.what;
}

class TabUseTest : public ManyBoardsTest, public testing::WithParamInterface<TabUse> {};

TEST_P(TabUseTest, FillsEveryTabFirst)
{
    ASSERT_LT(shownTabs(), BOARDS);
    GetParam().use(*window, misc);
    const std::vector<std::string> texts = tabTexts(tabs());
    EXPECT_EQ(int(texts.size()), GetParam().tabsAfter);
    EXPECT_EQ(texts.back(), "Misc");
}

INSTANTIATE_TEST_SUITE_P(
    Uses, TabUseTest,
    testing::Values(
        TabUse{"count", [](MainWindow& w, Noteboard*) { EXPECT_EQ(w.boardTabs().count(), 43); }, 43},
        TabUse{"index of the last board",
               [](MainWindow& w, Noteboard* misc) { EXPECT_EQ(w.boardTabs().indexOfBoard(misc), 42); }, 43},
        TabUse{"a tab still to come", [](MainWindow& w, Noteboard* misc) { EXPECT_EQ(w.boardTabs().boardAt(42), misc); },
               43},
        TabUse{"its selection", [](MainWindow& w, Noteboard*) { w.boardTabs().select(42); }, 43},
        TabUse{"a new tab at the end", [](MainWindow& w, Noteboard* misc) { w.boardTabs().insertBoard(43, misc); }, 44},
        TabUse{"a tab deleted", [](MainWindow& w, Noteboard*) { w.boardTabs().deleteTab(0); }, 42},
        TabUse{"the previous board, round to the last",
               [](MainWindow& w, Noteboard* misc) {
                   w.onSwitchBoard(-1);
                   EXPECT_EQ(w.boardTabs().currentBoard(), misc);
               },
               43},
        TabUse{"the tab under the pointer", [](MainWindow& w, Noteboard*) { w.boardTabs().tabUnderCursor(); }, 43},
        TabUse{"the window shown", [](MainWindow& w, Noteboard*) { ShowWindow(w.handle(), SW_SHOWNA); }, 43}),
    [](const testing::TestParamInfo<TabUse>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}  // namespace
