#include "app/Dpi.h"

#include "tools/ShellRoutines.h"

namespace {
// GetDpiForMonitor's kind of DPI that windows are to be sized by.
const int EFFECTIVE_DPI = 0;

int testSystemDpi = 0;
int testMonitorDpi = 0;

// The per-monitor functions, where the system has them: user32's since
// Windows 10 (1607), shcore's GetDpiForMonitor since 8.1. The program
// also runs on Vista, so none is imported. shcore is loaded from the
// system folder and stays loaded for the rest of the run.
class DpiFunctions {
public:
    using GetDpiForSystem = UINT(WINAPI*)();
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    using GetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

    DpiFunctions()
    {
        HMODULE user = GetModuleHandleA("user32.dll");
        forSystem = procedureIn<GetDpiForSystem>(user, "GetDpiForSystem");
        forWindow = procedureIn<GetDpiForWindow>(user, "GetDpiForWindow");
        metricForDpi = procedureIn<GetSystemMetricsForDpi>(user, "GetSystemMetricsForDpi");
        shcore = loadSystemLibrary("shcore.dll");
        forMonitor = procedureIn<GetDpiForMonitor>(shcore, "GetDpiForMonitor");
    }
    ~DpiFunctions()
    {
        if (shcore)
            FreeLibrary(shcore);
    }
    DpiFunctions(const DpiFunctions&) = delete;
    DpiFunctions& operator=(const DpiFunctions&) = delete;

    // 0 when the system cannot tell.
    int monitorDpi(HMONITOR monitor) const
    {
        UINT x = 0, y = 0;
        if (!forMonitor || !monitor || forMonitor(monitor, EFFECTIVE_DPI, &x, &y) != S_OK)
            return 0;
        return int(y);
    }

    GetDpiForSystem forSystem = nullptr;
    GetDpiForWindow forWindow = nullptr;
    GetSystemMetricsForDpi metricForDpi = nullptr;

private:
    HMODULE shcore = nullptr;
    GetDpiForMonitor forMonitor = nullptr;
};

const DpiFunctions& functions()
{
    static const DpiFunctions loaded;
    return loaded;
}

// The screen's device context, for the one DPI of systems without the
// per-monitor functions.
class ScreenDc {
public:
    ScreenDc() : dc(GetDC(nullptr)) {}
    ~ScreenDc()
    {
        if (dc)
            ReleaseDC(nullptr, dc);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    int dpi() const { return dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0; }

private:
    HDC dc;
};

int screenDpi()
{
    int dpi = functions().forSystem ? int(functions().forSystem()) : 0;
    if (dpi <= 0)
        dpi = ScreenDc().dpi();
    return dpi > 0 ? dpi : BASE_DPI;
}
}  // namespace

int systemDpi()
{
    return testSystemDpi ? testSystemDpi : screenDpi();
}

int windowDpi(HWND window)
{
    if (testMonitorDpi)
        return testMonitorDpi;
    int dpi = functions().forWindow && window ? int(functions().forWindow(window)) : 0;
    if (dpi <= 0)
        dpi = functions().monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    return dpi > 0 ? dpi : screenDpi();
}

int dpiAtPoint(POINT point)
{
    if (testMonitorDpi)
        return testMonitorDpi;
    const int dpi = functions().monitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
    return dpi > 0 ? dpi : screenDpi();
}

int scaledToDpi(int pixels, int dpi)
{
    return MulDiv(pixels, dpi, BASE_DPI);
}

int systemMetricAtDpi(int index, int dpi)
{
    if (functions().metricForDpi)
        return functions().metricForDpi(index, UINT(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, screenDpi());
}

void setDpiForTests(int system, int monitor)
{
    testSystemDpi = system;
    testMonitorDpi = monitor;
}
