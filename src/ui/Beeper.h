#pragma once
#include <windows.h>

// The program's reminder beeps. The program sounds them; tests count them.
typedef void (*BeepSink)(UINT type);
void beep(UINT type);
// Replaces the sound; null restores MessageBeep.
void setBeepSink(BeepSink sink);
