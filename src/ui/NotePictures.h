#pragma once
#include <windows.h>
#include <commctrl.h>

// The side of the note list's pictures at a DPI: of the forms the resources
// hold (20, 30 and 40 pixels), the one nearest to 20 pixels at 96 DPI.
int notePictureSize(int dpi);
// The seven pictures of that form, masked by their cyan background; null
// when the bitmap or the image list cannot be had. The caller owns the list.
HIMAGELIST loadNotePictures(HINSTANCE instance, int dpi);
