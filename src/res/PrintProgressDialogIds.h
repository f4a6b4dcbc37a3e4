#pragma once
// The print progress box's template and its one label.
#define IDD_PRINT_PROGRESS 112
#define IDC_PRINT_PROGRESS_TEXT 101
