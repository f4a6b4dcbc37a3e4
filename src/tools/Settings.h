#pragma once
#include <cstdint>

#include "alarm/DateTime.h"
#include "store/Persistent.h"
#include "store/SystemApi.h"
#include "tools/FontSpec.h"

// Every option of the program, stored in the note file. Class id 3.
// Flags hold 0 or 1; any nonzero value counts as set. Whoever changes a
// field marks the record with setModified(1, 0).
class Settings : public Persistent {
public:
    Settings();

    int32_t saveWindowPosition = 0;
    RECT windowRect = {0, 0, 0, 0};
    FontSpec tabFont{0};
    FontSpec listFont{0};
    FontSpec printFont{1};
    int32_t monthFirstDates = 0;
    int32_t popDialogForAlarms = 1;
    // Written as the moment of the save; read back as stored.
    DateTime lastSaved;
    int32_t alwaysOnTop = 0;
    int32_t timestampNewNotes = 0;
    int32_t simpleEditByDefault = 0;
    int32_t startAutomatically = 1;

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 3; }
};
