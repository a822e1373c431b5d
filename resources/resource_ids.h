#pragma once

// Resource identifiers shared by the resource script and the code.
#define IDI_APP 101
// The hand shown over the About dialog's links.
#define IDCUR_HAND 103
// Stands for a process without an icon of its own in the process picker.
#define IDI_PROCESS 110

// Header sort arrows of the report lists: 14x14, 16 colours, light grey ground.
#define IDB_SORT_ASCENDING 133
#define IDB_SORT_DESCENDING 134
// The toolbar's button images: nine 16x16 in one strip, 16 colours, light grey
// ground (drawn by scripts/draw_toolbar.py).
#define IDB_TOOLBAR 104

// Menus and the accelerator table.
#define IDR_MAIN_MENU 102
#define IDR_ACCELERATORS 103
#define IDR_CONTEXT_MENU 104
#define IDR_STOP_MENU 109

// Dialog templates.
#define IDD_PROPERTIES 105
#define IDD_CRASH 107
#define IDD_ABOUT 112
#define IDD_PROCESS_PICKER 114
#define IDD_FOLDER 115
#define IDD_COLUMN_SETTINGS 1096

// Dialog controls. The standard buttons keep the system's ids; the native
// build, which has no system headers, gets them here.
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif
#define IDC_PROPERTIES_VALUE 1000
#define IDC_PROPERTIES_LABEL 1001
#define IDC_CRASH_COPY 3
#define IDC_CRASH_REPORT 1002
#define IDC_CRASH_HEADING 1003
#define IDC_CRASH_ADVICE 1004
#define IDC_ABOUT_FIRST_TEXT 1002
#define IDC_ABOUT_LINK 1004
#define IDC_ABOUT_TRANSLATOR_LABEL 1005
#define IDC_ABOUT_TRANSLATOR 1006
#define IDC_PROCESS_LIST 1005
#define IDC_FOLDER_PATH 1005
#define IDC_FOLDER_BROWSE 1006
#define IDC_FOLDER_SUBFOLDERS 1007
#define IDC_COLUMNS_HINT 1000
#define IDC_COLUMNS_LIST 1001
#define IDC_COLUMNS_WIDTH_LABEL 1002
#define IDC_COLUMNS_UP 1003
#define IDC_COLUMNS_DOWN 1004
#define IDC_COLUMNS_WIDTH 1005
#define IDC_COLUMNS_SHOW 1006
#define IDC_COLUMNS_HIDE 1007
#define IDC_COLUMNS_DEFAULTS 1008
#define IDC_COLUMNS_LINE 65535

// Commands, shared by the menu bar, the context menu, the toolbar and the
// accelerators.
#define IDM_SAVE_SELECTED 40001
#define IDM_EXIT 40002
#define IDM_ABOUT 40003
#define IDM_REFRESH 40004
#define IDM_SHOW_GRID_LINES 40005
#define IDM_HTML_REPORT_ALL 40006
#define IDM_SELECT_ALL 40007
#define IDM_COPY_SELECTED 40008
#define IDM_PROPERTIES 40009
#define IDM_HTML_REPORT_SELECTED 40010
#define IDM_CHOOSE_COLUMNS 40011
#define IDM_AUTO_SIZE_COLUMNS 40012
#define IDM_FIND 40014
#define IDM_DESELECT_ALL 40015
#define IDM_SHOW_INFO_TIP 40022
#define IDM_CONTEXT_MENU_VERB 40024
#define IDM_UPPER_CASE_HASHES 40025
#define IDM_ADD_FILES 40026
#define IDM_ADD_FOLDER 40027
#define IDM_CLEAR_ALL 40028
#define IDM_COPY_MD5 40034
#define IDM_COPY_SHA1 40035
#define IDM_HOME_PAGE 40039
#define IDM_ALWAYS_ON_TOP 40040
#define IDM_STOP 40041
#define IDM_ADD_PROCESS_FILES 40042
#define IDM_MARK_CLIPBOARD_HASHES 40043
#define IDM_MARK_IDENTICALS 40044
#define IDM_EXTRACT_VERSION_INFO 40045

// String table.
#define IDS_FILE_COUNT 4
#define IDS_SELECTED_COUNT 5
#define IDS_REPORT_CREDIT 6
#define IDS_SAVE_TITLE 7
#define IDS_HASH_LIST 8
#define IDS_SELECT_FOLDER 9
#define IDS_ADD_FILES_TITLE 10
#define IDS_CRYPTO_ERROR 11
#define IDS_STOP_QUESTION 12
#define IDS_NOT_AVAILABLE 13
#define IDS_LOADING 14
#define IDS_LOADING_PERCENT 15
// Dropped or handed-off paths that cannot name a file, left out.
#define IDS_SKIPPED_PATHS 16
#define IDS_FORMAT_TEXT 501
#define IDS_FORMAT_TAB_DELIMITED 502
#define IDS_FORMAT_TABULAR 503
#define IDS_FORMAT_HTML_ROWS 504
#define IDS_FORMAT_HTML_TABLES 505
#define IDS_FORMAT_XML 506
#define IDS_FORMAT_COMMA_DELIMITED 507
#define IDS_ALL_FILES 601
#define IDS_COLUMN_FILE_NAME 1001
#define IDS_COLUMN_MD5 1002
#define IDS_COLUMN_SHA1 1003
#define IDS_COLUMN_FULL_PATH 1004
#define IDS_COLUMN_CRC32 1005
#define IDS_COLUMN_MODIFIED 1006
#define IDS_COLUMN_CREATED 1007
#define IDS_COLUMN_SIZE 1008
#define IDS_COLUMN_IDENTICAL 1009
#define IDS_COLUMN_FILE_VERSION 1010
#define IDS_COLUMN_PRODUCT_VERSION 1011
#define IDS_COLUMN_EXTENSION 1012
#define IDS_COLUMN_PROCESS_ID 1101
#define IDS_COLUMN_PROCESS_NAME 1102
#define IDS_COLUMN_PROCESS_PATH 1103
