#pragma once
// Our stand-in for the Win32 calls and types the core uses, for the host
// build. Stored types keep their Win32 sizes: 32-bit LONG, not long.
#include <cstdint>

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* HANDLE;
typedef struct HostModule* HINSTANCE;
typedef HINSTANCE HMODULE;

#define TRUE 1
#define FALSE 0

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u
#define MAX_PATH 260
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_CURRENT 1u
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_WRITE_THROUGH 0x8u

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done, void* overlapped);
BOOL CloseHandle(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
DWORD GetFileSize(HANDLE file, DWORD* high);
typedef struct {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME;
// Only the time of the last write is filled in.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* high, DWORD method);
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
BOOL DeleteFileA(LPCSTR path);
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
DWORD GetFileAttributesA(LPCSTR path);
void Sleep(DWORD milliseconds);
// The folder of $TMPDIR, else /tmp/, ending in a slash.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// The path of the open file with every symbolic link resolved.
DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR buffer, DWORD size, DWORD flags);
// The name folder, prefix (three characters at most), unique in four hex
// digits, ".tmp"; unique must not be 0 (the stand-in makes no file).
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);

// The file calls keep the Win32 rules a save depends on: a path of MAX_PATH
// characters or more fails; a file open in another handle cannot be opened
// against that handle's share mode, nor renamed over or deleted unless every
// handle on it shares delete.
//
// Test seam of the stand-in: when a hook is set, each file call and each
// Sleep asks it first. A nonzero answer fails the call as the system would
// (a failed close still releases the handle) and skips the pause; for a
// write the hook may instead lower *count, and only that many bytes are
// written.
enum HostFileCall { HOST_FILE_CREATE, HOST_FILE_READ, HOST_FILE_WRITE, HOST_FILE_FLUSH, HOST_FILE_CLOSE,
                    HOST_FILE_MOVE, HOST_FILE_DELETE, HOST_SLEEP };
typedef int (*HostFileHook)(HostFileCall call, const char* path, DWORD* count);
void hostSetFileHook(HostFileHook hook);

HMODULE GetModuleHandleA(LPCSTR name);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// Test seam of the stand-in: adds an entry to the string table.
void hostAddString(UINT id, const char* text);

// Clock
typedef struct {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME;

void GetLocalTime(SYSTEMTIME* now);

// Fonts
typedef void* HGDIOBJ;

#define LF_FACESIZE 32
#define SYSTEM_FIXED_FONT 16
#define SYSTEM_FONT 13

typedef struct tagLOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;

// Only the two stock fonts exist; any other number gives null.
HGDIOBJ GetStockObject(int object);
int GetObjectA(HGDIOBJ object, int size, void* buffer);

// Text: UTF-16 in 16-bit units, as on Windows. The code pages are UTF-8 (the
// ANSI code page too, as in a program that asks for UTF-8) and Windows-1252
// alone; another fails as an unknown one would. CharLowerBuffW
// lowers as the C library's UTF-8 locale does, one unit at a time.
typedef char16_t WCHAR;
#define CP_ACP 0u
#define CP_UTF8 65001u
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, WCHAR* wide, int wideLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideLength, LPSTR text, int length,
                        LPCSTR defaultChar, BOOL* usedDefault);
DWORD CharLowerBuffW(WCHAR* text, DWORD length);
