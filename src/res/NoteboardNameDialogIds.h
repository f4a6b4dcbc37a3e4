#pragma once
// The noteboard name dialog: its template and its one edit field.
#define IDD_NOTEBOARD_NAME 114
#define NOTEBOARD_NAME_EDIT 1025
