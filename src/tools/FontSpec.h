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
    // Takes another font and marks the record.
    void setLogFont(const LOGFONTA& font);
    // The face name alone.
    String description() const;

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 8; }

private:
    LOGFONTA logFont;
};
