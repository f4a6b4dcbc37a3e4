/*
 * Reads the menus, accelerator tables, bitmaps and icons built into the test program and compares
 * them with what the application relies on. Helpers turn each resource into plain lists of texts,
 * ids, keys or widths, so one comparison covers content and order together. Commands are written
 * as numbers, so a renumbered constant fails here as well. Menus, accelerator tables and bitmaps
 * are loaded by the tests and released by them; icon data is read in place in the module.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/resource.h"
#include "store/SystemApi.h"
#include "support/CaseName.h"

namespace {

HINSTANCE module()
{
    return GetModuleHandleA(nullptr);
}

using Item = std::pair<std::string, int>;  // text and id; a separator is {"", 0}

// Lists one level of a menu in order; what lies in a pop-up below it is not followed.
std::vector<Item> itemsOf(HMENU menu)
{
    std::vector<Item> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        // The call overwrites cch with the length of the text, so the structure is filled afresh
        // for every item.
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            items.push_back({"", 0});
        else
            items.push_back({text, int(info.wID)});
    }
    return items;
}

std::string popupText(HMENU menu, int position)
{
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST(Resources, MenuBarHoldsEveryCommand)
{
    HMENU bar = LoadMenuA(module(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(popupText(bar, 0), "&File");
    EXPECT_EQ(popupText(bar, 1), "&Note");
    EXPECT_EQ(popupText(bar, 2), "Note&board");
    EXPECT_EQ(popupText(bar, 3), "&Help");
    EXPECT_EQ(itemsOf(GetSubMenu(bar, 0)),
              (std::vector<Item>{{"&Hide Pinwick\tAlt+F4", 40005}, {"", 0}, {"Export to &Clipboard", 40011},
                                 {"Export to &File...", 40010}, {"Fin&d...\tCtrl+F", 40021},
                                 {"&Print...\tCtrl+P", 40009}, {"", 0}, {"&Options...\tCtrl+O", 40019},
                                 {"", 0}, {"E&xit", 106}}));
    EXPECT_EQ(itemsOf(GetSubMenu(bar, 1)),
              (std::vector<Item>{{"&Undo delete\tCtrl+Z", 40007}, {"", 0}, {"Cu&t\tCtrl+X", 40012},
                                 {"&Copy\tCtrl+C", 40013}, {"&Paste\tCtrl+V", 40014}, {"&Delete\tDel", 40003},
                                 {"", 0}, {"&Add...\tIns", 40001}, {"&Edit...\tReturn", 40002},
                                 {"Open &linked file\tCtrl+L", 40004}, {"P&rint...", 40020}}));
    EXPECT_EQ(itemsOf(GetSubMenu(bar, 2)), (std::vector<Item>{{"&Add...", 40016}, {"&Rename...", 40017},
                                                               {"&Delete", 40018}, {"&Print...", 40022}}));
    EXPECT_EQ(itemsOf(GetSubMenu(bar, 3)),
              (std::vector<Item>{{"&About Pinwick...", 303}, {"&Help...\tF1", 40015}, {"&License...", 40023}}));
    // A loaded menu that belongs to no window is not freed by Windows. Destroying the bar takes
    // its pop-ups with it.
    DestroyMenu(bar);
}

TEST(Resources, TrayMenusDifferOnlyInHideAndShow)
{
    HMENU tray = LoadMenuA(module(), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(popupText(tray, 0), "0");
    EXPECT_EQ(popupText(tray, 1), "1");
    // Both pop-ups are built from the same list with only the third entry exchanged, so a change
    // made to just one of them fails.
    auto expected = [](Item hideOrShow) {
        return std::vector<Item>{{"&Add Pinwick...", 40001}, {"&Find Pinwick...", 40021}, hideOrShow,
                                 {"&Options", 40019}, {"Abou&t Pinwick...", 303}, {"", 0}, {"E&xit", 106}};
    };
    EXPECT_EQ(itemsOf(GetSubMenu(tray, 0)), expected({"&Hide Pinwick", 40005}));
    EXPECT_EQ(itemsOf(GetSubMenu(tray, 1)), expected({"&Show Pinwick", 40006}));
    DestroyMenu(tray);
}

// The letter after the item's "&", in capitals, or 0 when it has none.
char mnemonicOf(const std::string& text)
{
    // Only the first "&" counts: "Cu&t\tCtrl+X" gives T. One at the very end has no letter after
    // it and gives 0.
    size_t at = text.find('&');
    return at == std::string::npos || at + 1 >= text.size() ? 0 : char(toupper(text[at + 1]));
}

// For a resource named by number Windows passes the number itself in place of the name pointer. A
// menu named by text would put its address into the set and fail the comparison. TRUE keeps the
// enumeration going.
BOOL CALLBACK collectMenu(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids)
{
    reinterpret_cast<std::set<int>*>(ids)->insert(int(reinterpret_cast<UINT_PTR>(name)));
    return TRUE;
}

// Every item of a menu that a user sees, at every level below it, has a
// key letter, and no two items of one level share it.
void expectMnemonicsUniqueAndPresent(HMENU menu, const std::string& path)
{
    // Holds the first text seen for each letter. Each call has its own map, so the same letter may
    // be used again on another level.
    std::map<char, std::string> taken;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            continue;
        const char key = mnemonicOf(text);
        EXPECT_NE(key, 0) << path << " \"" << text << "\" has no key letter";
        // emplace leaves an existing entry as it is, so taken[key] still names the earlier item in
        // the message. In the Note menu "&Paste" has P, which is why "P&rint..." must use R.
        if (key && !taken.emplace(key, text).second) {
            ADD_FAILURE() << path << " \"" << text << "\" and \"" << taken[key] << "\" share " << key;
        }
        if (info.hSubMenu)
            expectMnemonicsUniqueAndPresent(info.hSubMenu, path + " > " + text);
    }
}

TEST(Resources, EveryMenuLevelHasUniqueKeyLetters)
{
    std::set<int> menus;
    EnumResourceNamesA(module(), RT_MENU, collectMenu, reinterpret_cast<LONG_PTR>(&menus));
    // Ensures that the two menus walked below are all there are; a new menu fails here until it
    // gets its own walk.
    ASSERT_EQ(menus, (std::set<int>{IDR_MAIN_MENU, IDR_TRAY_MENU}));
    HMENU bar = LoadMenuA(module(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    expectMnemonicsUniqueAndPresent(bar, "menu bar");
    DestroyMenu(bar);
    // The tray menu's own level only holds its two pop-ups, which are
    // never shown as items.
    HMENU tray = LoadMenuA(module(), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    for (int position : {0, 1})
        expectMnemonicsUniqueAndPresent(GetSubMenu(tray, position), "tray menu " + std::to_string(position));
    DestroyMenu(tray);
}

using Key = std::tuple<int, int, int>;  // flags, key, command

// Returns the entries in the order of the table. At most 32 are copied, so a longer table would
// come back cut short.
std::vector<Key> keysOf(int table)
{
    HACCEL accelerators = LoadAcceleratorsA(module(), MAKEINTRESOURCEA(table));
    ACCEL entries[32];
    int count = CopyAcceleratorTableA(accelerators, entries, 32);
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back({entries[i].fVirt, entries[i].key, entries[i].cmd});
    DestroyAcceleratorTable(accelerators);
    return keys;
}

TEST(Resources, AcceleratorTables)
{
    // The flags are compared whole. With FVIRTKEY the key is a virtual key code, which for letters
    // equals the capital, hence 'C' and the like.
    const int plain = FVIRTKEY | FNOINVERT;
    const int ctrl = plain | FCONTROL;
    EXPECT_EQ(keysOf(IDR_MAIN_ACCELERATORS),
              (std::vector<Key>{{ctrl, 'C', 40013}, {ctrl, 'F', 40021}, {ctrl, 'L', 40004}, {ctrl, 'O', 40019},
                                {ctrl, 'P', 40009}, {ctrl, 'V', 40014}, {plain, VK_DELETE, 40003},
                                {plain, VK_F1, 40015}, {plain, VK_INSERT, 40001}, {plain, VK_RETURN, 40002},
                                {ctrl, 'X', 40012}, {ctrl, 'Z', 40007}, {ctrl, VK_TAB, 40024},
                                {ctrl | FSHIFT, VK_TAB, 40025}, {ctrl, VK_NEXT, 40024}, {ctrl, VK_PRIOR, 40025}}));
    // F1 gives 303 in this table but 40015 in the main one; Insert gives 40001 in both.
    EXPECT_EQ(keysOf(IDR_EDIT_ACCELERATORS), (std::vector<Key>{{plain, VK_F1, 303}, {plain, VK_INSERT, 40001}}));
}

// One drawing of the note list's pictures; size is the side of a single picture in pixels.
struct PictureForm {
    const char* name;
    int bitmap;
    int size;
};

class NoteListPictures : public testing::TestWithParam<PictureForm> {};

TEST_P(NoteListPictures, AreSevenSixteenColourImagesOnCyan)
{
    const int bitmapId = GetParam().bitmap;
    const int size = GetParam().size;
    // LR_CREATEDIBSECTION keeps the colour depth of the resource. Without it the bitmap would be
    // converted to suit the screen, and the check for 4 bits per pixel would say nothing about the
    // file.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(module(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectA(bitmap, sizeof dib, &dib), int(sizeof dib));
    EXPECT_EQ(dib.dsBmih.biWidth, 7 * size);
    EXPECT_EQ(dib.dsBmih.biHeight, size);
    EXPECT_EQ(dib.dsBmih.biBitCount, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Picture 0 is empty; each other picture has something on the cyan.
    for (int image = 0; image < 7; ++image) {
        // Counts the pixels that are not cyan. The pictures stand side by side: at size 30 picture
        // 2 covers x from 60 to 89, and more than 60 of its 900 pixels must be drawn.
        int drawn = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                drawn += GetPixel(dc, image * size + x, y) != RGB(0, 255, 255);
        if (image == 0)
            EXPECT_EQ(drawn, 0);
        else
            EXPECT_GT(drawn, 2 * size) << "picture " << image;
    }
    // The bitmap has to leave the device context before either is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Forms, NoteListPictures,
                         testing::Values(PictureForm{"At100Percent", IDB_NOTE_IMAGES, 20},
                                         PictureForm{"At150Percent", IDB_NOTE_IMAGES_150, 30},
                                         PictureForm{"At200Percent", IDB_NOTE_IMAGES_200, 40}),
                         CaseName());

#pragma pack(push, 2)
// Laid out as in the resource, 14 bytes to an entry. Without the 2-byte packing the compiler would
// pad it to 16, and every entry after the first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
// entries is declared with one element, but count of them follow one another in the resource, and
// imageWidths reads up to that count.
struct GroupIconDirectory {
    WORD reserved, type, count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

// Gives null when there is no such resource. The pointer leads into the loaded module, so nothing
// has to be freed.
const void* resourceData(int id, LPCSTR type)
{
    HRSRC found = FindResourceA(module(), MAKEINTRESOURCEA(id), type);
    return found ? LockResource(LoadResource(module(), found)) : nullptr;
}

// The widths of the images an icon resource holds, as each image's own
// header gives them (loading an icon scales whatever image there is).
std::vector<int> imageWidths(int icon)
{
    // Keeps the order of the directory, so the expected lists are in that order and not sorted by
    // size. A missing icon gives an empty list.
    std::vector<int> widths;
    auto directory = static_cast<const GroupIconDirectory*>(resourceData(icon, RT_GROUP_ICON));
    if (!directory)
        return widths;
    for (int i = 0; i < directory->count; ++i) {
        auto image = static_cast<const BITMAPINFOHEADER*>(resourceData(directory->entries[i].id, RT_ICON));
        // A missing image is left out, so the list comes out too short and the caller's comparison
        // fails.
        if (!image)
            continue;
        // An icon's header counts the colour picture and the mask above each other: an image 16
        // wide states a height of 32.
        EXPECT_EQ(image->biHeight, 2 * image->biWidth) << "an image and its mask";
        widths.push_back(image->biWidth);
    }
    return widths;
}

TEST(Resources, IconsHoldImagesOfTheirSizes)
{
    // Small icons at 100, 150 and 200 %; the large ones besides.
    EXPECT_EQ(imageWidths(IDI_TRAY), (std::vector<int>{16, 24, 32}));
    EXPECT_EQ(imageWidths(IDI_ALERT), (std::vector<int>{16, 24, 32}));
    EXPECT_EQ(imageWidths(IDI_ABOUT), (std::vector<int>{32, 16, 48, 64, 24}));
}

}  // namespace
