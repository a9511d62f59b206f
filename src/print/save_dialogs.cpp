/*
 * Runs the prompts that settle where a map or profile picture is saved and in which format. Both
 * public functions build a list of types and pass it to ChooseFile, which turns the chosen filter
 * back into an entry of that list; then they ask about replacing an existing file. The dialog
 * knows an entry by its position alone, so the order of the lists matters: filters count from 1.
 */
#include "print/save_dialogs.h"

#include <vector>

#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "print/export_license_dlg.h"

namespace kest {
namespace {

constexpr char kMapCaption[] = "Save this map as:";

struct TypeEntry {
    QString text;
    QString extension;  ///< Empty for a heading.
    ImageFileType type{};
};

using TypeList = std::vector<TypeEntry>;

// The shared entries come first, so they have the same filter numbers in both dialogs, 1 to 10;
// `further` starts at 11.
TypeList CommonTypesAnd(const TypeList& further) {
    using enum ImageFileType;
    TypeList types = {{"BMP Bitmap", "BMP", Bmp},
                      {"BMP w/RLE", "BMP", BmpRle},
                      {"EPS v.3", "EPS", Eps},
                      {"GIF87a", "GIF", Gif87},
                      {"GIF89a", "GIF", Gif89},
                      {"JPEG Best", "JPG", JpegBest},
                      {"JPEG Good", "JPG", JpegGood},
                      {"JPEG Fair", "JPG", JpegFair},
                      {"PCX", "PCX", Pcx},
                      {"TIFF", "TIF", Tiff}};
    types.insert(types.end(), further.begin(), further.end());
    return types;
}

// With compression set to 1 and the TFW and TAB options on, this reads "GeoTIFF (PackBits) w/ TFW,
// TAB".
QString GeoTiffText() {
    const PrintPrefs& prefs = Prefs().PrintSettings;
    QStringList sideFiles;
    if (prefs.ProExportTFW) sideFiles << "TFW";
    if (prefs.ProExportPRJ) sideFiles << "PRJ";
    if (prefs.ProExportTAB) sideFiles << "TAB";
    return QString(prefs.ProExportComp == 1 ? "GeoTIFF (PackBits)" : "GeoTIFF") +
           (sideFiles.isEmpty() ? "" : " w/ " + sideFiles.join(", "));
}

std::optional<ImageFileChoice> ChooseFile(FilePrompt prompt, const TypeList& types) {
    for (const TypeEntry& entry : types) {
        prompt.filter += entry.text + "|*." +
                         (entry.extension.isEmpty() ? "*" : entry.extension.toLower()) + '|';
    }
    prompt.filter += '|';
    // The extension is still to be replaced below, so the dialog can't ask about the final name;
    // the callers do that with MayReplace.
    prompt.confirmOverwrite = false;
    std::optional<FileChoice> choice = ChooseFileToSave(prompt);
    if (!choice) return std::nullopt;

    // Filters count from 1. A 0 wraps to a huge index and fails the range check; a heading fails
    // the check for an extension.
    const auto index = static_cast<size_t>(choice->filterIndex - 1);
    if (index >= types.size() || types[index].extension.isEmpty()) {
        ShowWarning("That file type extension is not supported", prompt.title);
        return std::nullopt;
    }
    choice->path.replace_extension(ToPath(types[index].extension));
    return ImageFileChoice{FromPath(choice->path), types[index].type};
}

bool MayReplace(const QString& path) {
    return !FileExists(ToPath(path)) ||
           AskYesNo(path + " already exists.\nDo you want to replace it?", kMapCaption,
                    Icon::Warning);
}

}  // namespace

std::optional<ImageFileChoice> ChooseMapFile() {
    const TypeList types = CommonTypesAnd({{"TIFF PackBits", "TIF", ImageFileType::TiffPackBits},
                                           {"-----Georeferenced Format:-----", {}},
                                           {GeoTiffText(), "TIF", ImageFileType::GeoTiff}});
    std::optional<ImageFileChoice> choice = ChooseFile(
        {.title = kMapCaption, .fileName = "KEST!map", .filterIndex = Prefs().LastSaveFormat},
        types);
    if (!choice) return std::nullopt;
    // Stored before the questions below, so the type is remembered even if the user then declines.
    // The number returns as the filter of the next prompt, which selects the same entry only where
    // the enum value equals its position in the list.
    Prefs().LastSaveFormat = static_cast<int>(choice->type);

    const bool mayWrite = MayReplace(choice->path);
    const bool agreed =
        choice->type != ImageFileType::GeoTiff || CExportLicenseDlg().AskForAgreement();
    return mayWrite && agreed ? choice : std::nullopt;
}

std::optional<ImageFileChoice> ChooseProfileFile() {
    const TypeList types =
        CommonTypesAnd({{"TIFF w/LZW", "TIF", ImageFileType::TiffLzw},
                        {"TIFF w/PackBits", "TIF", ImageFileType::TiffPackBits}});
    std::optional<ImageFileChoice> choice =
        ChooseFile({.title = "Save this profile as:",
                    .fileName = "KEST!prf",
                    .filterIndex = static_cast<int>(ImageFileType::JpegBest)},
                   types);
    return choice && MayReplace(choice->path) ? choice : std::nullopt;
}

}  // namespace kest
