/*
 * Sends each beep to the replaceable sink, or to MessageBeep without one.
 */
#include "ui/Beeper.h"

namespace {
BeepSink sink = nullptr;
}

void beep(UINT type)
{
    if (sink)
        sink(type);
    else
        MessageBeep(type);
}

void setBeepSink(BeepSink replacement)
{
    sink = replacement;
}
