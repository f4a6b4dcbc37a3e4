/*
 * Chooses, among the bitmap strips in the resources, the one whose pictures come closest to the
 * size wanted at a DPI, and cuts it into an image list. The size query and the loader both go
 * through formAt, so for one DPI the size reported and the pictures loaded agree.
 */
#include "ui/NotePictures.h"

#include <cstdlib>

#include "app/Dpi.h"
#include "res/resource.h"

namespace {
const int BASE_PICTURE_SIZE = 20;
// Room made for the pictures at first and each time the list grows.
const int IMAGE_LIST_STEP = 6;
const COLORREF MASK_COLOUR = RGB(0, 255, 255);

struct PictureForm {
    int size;
    int bitmap;
};
const PictureForm FORMS[] = {{20, IDB_NOTE_IMAGES}, {30, IDB_NOTE_IMAGES_150}, {40, IDB_NOTE_IMAGES_200}};

const PictureForm& formAt(int dpi)
{
    // At 120 DPI 25 pixels are wanted, as far from 20 as from 30; the <= below lets the later form
    // win, so FORMS must stay in ascending order.
    const int wanted = scaledToDpi(BASE_PICTURE_SIZE, dpi);
    const PictureForm* nearest = &FORMS[0];
    // Halfway between two forms, the larger.
    for (const PictureForm& form : FORMS)
        if (std::abs(form.size - wanted) <= std::abs(nearest->size - wanted))
            nearest = &form;
    return *nearest;
}

class Bitmap {
public:
    explicit Bitmap(HBITMAP loaded) : bitmap(loaded) {}
    ~Bitmap()
    {
        if (bitmap)
            DeleteObject(bitmap);
    }
    // A copy would delete the same handle a second time.
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    HBITMAP handle() const { return bitmap; }

private:
    HBITMAP bitmap;
};
}  // namespace

int notePictureSize(int dpi)
{
    return formAt(dpi).size;
}

HIMAGELIST loadNotePictures(HINSTANCE instance, int dpi)
{
    const PictureForm& form = formAt(dpi);
    Bitmap pictures(LoadBitmapA(instance, MAKEINTRESOURCEA(form.bitmap)));
    if (!pictures.handle())
        return nullptr;
    HIMAGELIST images = ImageList_Create(form.size, form.size, ILC_MASK, IMAGE_LIST_STEP, IMAGE_LIST_STEP);
    // The image list takes its own copy of the pixels, so the bitmap may go on return.
    if (images)
        ImageList_AddMasked(images, pictures.handle(), MASK_COLOUR);
    return images;
}
