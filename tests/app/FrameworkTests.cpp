/*
 * Drives the application, window and dialog base classes through real Windows calls, with small
 * subclasses that record which hooks and messages reach them. runApplication is handed no
 * application object, so it works on the CountingApp alive at that moment, and each test keeps its
 * own as a local. The window and dialog tests create real windows and check the order of messages,
 * the clearing of handles and the final position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AppBase.h"
#include "app/DialogBase.h"
#include "app/WindowBase.h"
#include "res/resource.h"
#include "support/DialogAnswerer.h"

namespace {

HINSTANCE module()
{
    return GetModuleHandleA(nullptr);
}

// Notes the hooks in the order they are called. A result of 0 makes a start-up hook fail, and the
// 7 from exitInstance shows in a return value that it came from there.
class CountingApp : public AppBase {
public:
    int applicationResult = 1;
    int instanceResult = 1;
    std::vector<const char*> calls;

    int initApplication() override { calls.push_back("initApplication"); return applicationResult; }
    int initInstance() override { calls.push_back("initInstance"); return instanceResult; }
    int exitInstance() override { calls.push_back("exitInstance"); return 7; }
};

TEST(AppBase, RunWithoutMainWindowEndsOnItsFirstMessage)
{
    CountingApp app;
    EXPECT_EQ(app.run(), 7);
    EXPECT_EQ(app.calls, (std::vector<const char*>{"exitInstance"}));
    // The message taken last stays in the object, which shows that the loop ended on a WM_QUIT.
    EXPECT_EQ(app.message.message, UINT(WM_QUIT));
}

TEST(AppBase, RefusedApplicationEndsWithMinusOneAndRunsNoOtherHook)
{
    CountingApp app;
    app.applicationResult = 0;
    EXPECT_EQ(runApplication(module(), nullptr, nullptr, SW_SHOW), -1);
    EXPECT_EQ(app.calls, (std::vector<const char*>{"initApplication"}));
    EXPECT_EQ(app.instance, module());
}

TEST(AppBase, FailedInstanceGoesStraightToExitInstance)
{
    CountingApp app;
    app.instanceResult = 0;
    EXPECT_EQ(runApplication(module(), nullptr, nullptr, SW_SHOW), 7);
    EXPECT_EQ(app.calls, (std::vector<const char*>{"initApplication", "initInstance", "exitInstance"}));
}

TEST(AppBase, NoApplicationGivesMinusOne)
{
    // Holds only when no CountingApp of another test still counts as the current one.
    EXPECT_EQ(currentApp(), nullptr);
    EXPECT_EQ(runApplication(module(), nullptr, nullptr, SW_SHOW), -1);
}

class RecordingWindow : public WindowBase {
public:
    std::vector<UINT> messages;
    LPARAM createLParam = 0;
    LRESULT createResult = 0;
    int ncDestroyed = 0;

    // WM_CREATE is answered here with createResult and does not reach the base class; other
    // messages are recorded and passed on.
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (message == WM_CREATE) {
            createLParam = lParam;
            return createResult;
        }
        return WindowBase::windowProc(message, wParam, lParam);
    }
    void postNcDestroy() override { ++ncDestroyed; }

    int make() { return create(0, "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr, module(), 1234); }
};

TEST(WindowBase, CreateHandsTheCreateParameterToWmCreate)
{
    RecordingWindow window;
    ASSERT_EQ(window.make(), 1);
    EXPECT_EQ(window.createLParam, 1234);
    // The messages before WM_CREATE went to the default processing.
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.front(), UINT(WM_CREATE));
    // The window's user data leads from a bare handle back to its object.
    EXPECT_EQ(GetWindowLongPtrA(window.handle(), GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&window));
}

TEST(WindowBase, RefusedCreationLeavesNoWindow)
{
    RecordingWindow window;
    // On -1 from WM_CREATE Windows destroys the half-made window itself, so postNcDestroy still
    // runs once although make reports failure.
    window.createResult = -1;
    EXPECT_EQ(window.make(), 0);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(window.ncDestroyed, 1);
}

TEST(WindowBase, DestroyedWindowClearsItsHandleAndTheLastObjectUnregistersTheClass)
{
    // The inner block ends the life of the only window object. The class must still be registered
    // after its window is gone, and be unregistered once the object is gone too.
    WNDCLASSA info;
    {
        RecordingWindow window;
        ASSERT_EQ(window.make(), 1);
        DestroyWindow(window.handle());
        EXPECT_EQ(window.handle(), nullptr);
        EXPECT_EQ(window.ncDestroyed, 1);
        EXPECT_EQ(window.destroy(), FALSE);
        EXPECT_TRUE(GetClassInfoA(module(), WINDOW_CLASS_NAME, &info));
    }
    EXPECT_FALSE(GetClassInfoA(module(), WINDOW_CLASS_NAME, &info));
    EXPECT_EQ(WindowBase::registeredClass(), 0);
    // A later window registers the class again.
    RecordingWindow again;
    EXPECT_EQ(again.make(), 1);
}

// Centres itself on WM_INITDIALOG and ends with 5 on any command. Windows sends messages such as
// WM_SETFONT before WM_INITDIALOG; messagesBeforeInit counts those that get through to dialogProc,
// and the tests expect none.
class CentredDialog : public DialogBase {
public:
    explicit CentredDialog(HWND owner) : DialogBase(IDD_ABOUT, module(), owner) {}
    int messagesBeforeInit = 0;
    bool initialised = false;

    INT_PTR dialogProc(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_INITDIALOG) {
            initialised = true;
            centerOverOwner();
            return TRUE;
        }
        if (!initialised)
            ++messagesBeforeInit;
        if (message == WM_COMMAND) {
            EndDialog(hwnd, 5);
            return TRUE;
        }
        return FALSE;
    }
};

RECT dialogRectWhenShown(HWND owner)
{
    RECT shown = {};
    // Has to be in place before doModal, which returns only when the dialog has ended; the
    // rectangle is therefore read while the dialog is up.
    DialogAnswerer answerer({{IDCANCEL, [&](HWND dialog) { GetWindowRect(dialog, &shown); }}});
    CentredDialog dialog(owner);
    EXPECT_EQ(dialog.doModal(), 5);
    EXPECT_EQ(dialog.messagesBeforeInit, 0);
    return shown;
}

POINT centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(DialogBase, HiddenOwnerCentresTheDialogOnTheDesktop)
{
    RecordingWindow owner;
    ASSERT_EQ(owner.make(), 1);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    POINT c = centre(dialogRectWhenShown(owner.handle()));
    // One pixel of tolerance, because halving an odd sum drops the half.
    EXPECT_NEAR(c.x, centre(desktop).x, 1);
    EXPECT_NEAR(c.y, centre(desktop).y, 1);
}

TEST(DialogBase, VisibleOwnerCentresTheDialogOnItEvenOffTheScreen)
{
    RecordingWindow owner;
    ASSERT_EQ(owner.make(), 1);
    // The owner's centre is at (-50, -25), off the primary screen's top left corner. A dialog
    // pushed back into view would miss it, and its left edge would not be negative.
    SetWindowPos(owner.handle(), nullptr, -150, -100, 200, 150, SWP_NOZORDER | SWP_SHOWWINDOW);
    RECT ownerRect;
    GetWindowRect(owner.handle(), &ownerRect);
    RECT shown = dialogRectWhenShown(owner.handle());
    EXPECT_NEAR(centre(shown).x, centre(ownerRect).x, 1);
    EXPECT_NEAR(centre(shown).y, centre(ownerRect).y, 1);
    EXPECT_LT(shown.left, 0);
}

}  // namespace
