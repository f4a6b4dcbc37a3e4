#pragma once
// The simple note dialog: title, text and a summary of alarm and link.
#define IDD_SIMPLE_NOTE 116
#define SIMPLE_NOTE_TITLE 1021
#define SIMPLE_NOTE_TEXT 1000
// Ends the dialog to go on in the full note dialog.
#define SIMPLE_DIALOG_SWITCH 3
#define SIMPLE_NOTE_SUMMARY 1046
