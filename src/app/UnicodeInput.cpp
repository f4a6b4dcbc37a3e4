#include "app/UnicodeInput.h"

namespace {
const wchar_t OLD_PROC[] = L"PinwickOldProc";
const wchar_t HIGH_SURROGATE[] = L"PinwickHighSurrogate";

bool isHighSurrogate(WPARAM c)
{
    return c >= 0xD800 && c < 0xDC00;
}

// Typed characters come to this procedure as UTF-16, before any ANSI
// procedure of the control could turn them into "?": each one beyond ASCII
// goes in as text, which passes the ANSI procedures whole.
LRESULT CALLBACK unicodeInputProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetPropW(control, OLD_PROC));
    if (message == WM_CHAR && wParam >= 0x80) {
        if (isHighSurrogate(wParam)) {
            SetPropW(control, HIGH_SURROGATE, reinterpret_cast<HANDLE>(wParam));
            return 0;
        }
        wchar_t text[3] = {};
        const auto high = reinterpret_cast<WPARAM>(RemovePropW(control, HIGH_SURROGATE));
        int at = 0;
        if (high && wParam >= 0xDC00 && wParam < 0xE000)
            text[at++] = wchar_t(high);
        text[at] = wchar_t(wParam);
        SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropW(control, OLD_PROC);
        RemovePropW(control, HIGH_SURROGATE);
    }
    return CallWindowProcW(old, control, message, wParam, lParam);
}
}

void takeUnicodeInput(HWND control)
{
    if (!control || GetPropW(control, OLD_PROC))
        return;
    const LONG_PTR old = GetWindowLongPtrW(control, GWLP_WNDPROC);
    if (SetPropW(control, OLD_PROC, reinterpret_cast<HANDLE>(old)))
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(unicodeInputProc));
}
