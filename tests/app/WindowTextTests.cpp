/*
 * Checks that windowText returns the whole text of a real, never shown edit control, and an empty
 * string for an empty control or a null window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/WindowText.h"

namespace {

// The caller destroys the returned window; it has no parent to do so.
HWND makeEdit()
{
    return CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST(WindowTextTest, ReadsTheTextOfAnEditControl)
{
    HWND edit = makeEdit();
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "line one\r\nline two");
    String text = windowText(edit);
    EXPECT_STREQ(text.chars(), "line one\r\nline two");

    const std::string big(3000, 'q');
    // Zero sets the largest limit the control allows, not an empty one.
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(edit, big.c_str());
    EXPECT_EQ(windowText(edit).length(), 3000);

    SetWindowTextA(edit, "");
    EXPECT_TRUE(windowText(edit).isEmpty());
    DestroyWindow(edit);
}

TEST(WindowTextTest, NoWindowGivesEmpty)
{
    EXPECT_TRUE(windowText(nullptr).isEmpty());
}

} // namespace
