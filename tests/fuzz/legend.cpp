// "LGND_STR.txt", the names of the legend's symbols, as the legend dialog reads it and shows each
// category with the cells that have a name.

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_prompts.h"
#include "imaging/image_codec.h"
#include "platform/services/qt_text.h"
#include "platform/ui/controls.h"
#include "shell/help/legend_dlg.h"
#include "shell/help/legend_picture.h"

namespace {

using namespace kest;

constexpr int kCategories = 12;
constexpr QSize kPictureSize(192, 179);

/// The pictures of the categories are the same plain grey one, so that every cell can be named.
void WritePictures() {
    RasterImage picture;
    std::vector<uint8_t> gif;
    if (Failed(picture.Allocate(kPictureSize.width(), kPictureSize.height(), 8)) ||
        Failed(EncodeImage(picture, {.format = ImageFormat::Gif}, gif)))
        fuzz::Expect(false, "a legend picture can be made");
    for (int category = 1; category <= kCategories; ++category)
        fuzz::WriteInput(gif, "LEGEND" + std::to_string(category) + ".gif");
}

/// Shows every category in turn, which frames the cells that have a name.
int ShowEveryCategory(QDialog& dialog) {
    auto* categories = FindControl<QComboBox>(dialog, CLegendDlg::kIdCategory);
    auto* picture = FindControl<CLegendPicture>(dialog, CLegendDlg::kIdPicture);
    fuzz::Expect(categories && picture, "the legend has its categories and its picture");
    QImage shown(picture->size(), QImage::Format_RGB32);
    for (int category = categories->count() - 1; category >= 0; --category) {
        categories->setCurrentIndex(category);
        picture->render(&shown);
        fuzz::Expect(picture->GetHotName().isEmpty(), "no symbol is named before the mouse moves");
    }
    return QDialog::Accepted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::DecliningPrompts prompts;
    static const int written = (WritePictures(), 0);
    prompts.workDialog = ShowEveryCategory;
    fuzz::WriteInput({data, size}, "LGND_STR.txt");
    CLegendDlg(FromPath(fuzz::InputFolder()) + '/').Run();
    return written;
}
