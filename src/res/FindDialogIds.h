#pragma once
// The find dialog's template and controls.
#define IDD_FIND 115
#define IDC_FIND_GOTO 1035
#define IDC_FIND_SEARCH 1036
#define IDC_FIND_RESULTS 1037
#define IDC_FIND_IN_BOTH 1038
#define IDC_FIND_IN_TITLE 1039
#define IDC_FIND_IN_TEXT 1040
#define IDC_FIND_TEXT 1041
#define IDC_FIND_DETAIL 1042
