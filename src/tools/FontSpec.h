#pragma once
#include "store/Persistent.h"
#include "store/String.h"
#include "store/SystemApi.h"

static_assert(sizeof(LOGFONTA) == 60, "a stored font is the 60-byte LOGFONTA");

// One stored font: a LOGFONTA as the font functions fill it. Class id 8.
class FontSpec : public Persistent {
public:
    // The stock system font, or the stock fixed-pitch one.
    explicit FontSpec(int useFixedFont = 0);

    FontSpec& copyFrom(const FontSpec& other);
    const LOGFONTA& getLogFont() const { return logFont; }
    // The face name alone.
    String description() const;

#ifdef _WIN32
    // Runs the font dialog seeded with this font; 1 when it was replaced.
    int chooseFont(HWND owner);
    // A new font handle; the caller deletes it with DeleteObject.
    HFONT createFont() const;
#endif

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 8; }

private:
    LOGFONTA logFont;
};
