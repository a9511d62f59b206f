/*
 * Holds message texts and fills in their placeholders. FormatText looks a text up by its Text
 * value, copies it piece by piece and lets FormatInsert write each placeholder's value;
 * FormatKilobytes is built on top of it. The table is constant once built, but a static
 * initialiser builds it, so static initialisers in other files can't count on it being there.
 */
#include "handheld/palmbridge/texts.h"

#include <QLocale>
#include <QRegularExpression>
#include <map>

namespace kest::palmbridge {
namespace {

// Each Text value passed to FormatText needs an entry, since the lookup throws std::out_of_range
// without one. Adjacent literals join with nothing between them, so a break inside a sentence
// needs its space within the quotes. The number in a placeholder is the position of the caller's
// insert, and the letter sets how a number is written; change either together with the callers.
const std::map<Text, const char*> kTexts = {
    {Text::BadName, "The name is too long or contains invalid characters."},
    {Text::NoDeviceCaps,
     "Information about the Palm device for this user was not found. Please make sure that Pocket "
     "KEST! is installed on this device and then HotSync with this device. Then try again to see "
     "supported map colors. If you know what map colors your device supports, you can choose one "
     "from the list and proceed."},
    {Text::NoPalmUsers,
     "Before maps can be imported or exported to a Palm handheld, you must HotSync the device and "
     "set up a user on this computer for the device."},
    {Text::BadUserDirectory,
     "The selected Palm user does not seem to be set up correctly. Please check your setup or "
     "choose a different user. (Error %1!d! getting user directory.)"},
    {Text::ChooseUser, "You must choose a Palm user."},
    {Text::ReadyForHotSync,
     "The map is now ready to send to the Palm handheld and will be sent during the next HotSync. "
     "You can HotSync now to finish the process."},
    {Text::UnreadableImage, "Couldn't read map image"},
    {Text::MissingPalmFunction, "Dynamic link to the Palm function %1 does not exist."},
    {Text::NoDeviceSoftware,
     "The Wizard could not detect any handheld devices connected to this computer.\n\nThe Wizard "
     "cannot continue."},
    {Text::MissingPocketPCFunction, "Dynamic link to the Pocket PC function %1 does not exist."},
    {Text::ExportWizard, "Export to Device Wizard"},
    {Text::NoRootDirectory, "Could not get root directory (error %1!d!)"},
    {Text::PalmInformationError,
     "Cannot proceed. An error occurred while getting information about your Palm device: %1"},
    {Text::NoUserCount, "Could not get user count (error %1!d!)"},
    {Text::NoUserName,
     "Unexpected Palm error %1!d! occurred while getting user name for user id %2!u!."},
    {Text::ConnectionFailed, "Could not initialize the Pocket PC connection (error %1!x!)."},
    {Text::MainMemoryFree, "Main memory (%1 storage free)"},
    {Text::Kilobytes, "%1 KB"},
    {Text::MainMemory, "Main memory"},
    {Text::FolderInformationError,
     "An error occurred getting folder information from the device: %1"},
    {Text::ChooseDestination, "Select a destination location from the list."},
    {Text::MapsFolder, "KEST! Maps"},
    {Text::NameIsFolder,
     "A folder already exists with that name. Please choose a different name for your map."},
    {Text::OverwriteOnDevice,
     "A map already exists on your device with that name. Do you want to overwrite it?"},
    {Text::DeviceFull,
     "The storage area on the Pocket PC device is full. Please free up space on the device or "
     "select a different export location."},
    {Text::NotEnoughMemory,
     "There does not appear to be enough free storage space to export this map to main memory. Do "
     "you want to proceed anyway?"},
    {Text::RapiError,
     "An error occurred while trying to communicate with the Pocket PC device (RAPI error %1!x!)."},
    {Text::StorageCardError, "An error occurred looking for storage cards on the device: %1"},
    {Text::UnknownError, "Unknown rrror %1!d!"},
    {Text::StorageInformationError,
     "An error occurred getting storage space information from the device: %1"},
    {Text::CopiedToDevice, "The map was successfully copied to the Pocket PC device."},
    {Text::Exporting, "Exporting Map..."},
    {Text::Converting, "Converting map into Pocket KEST! format..."},
    {Text::CopyingToDevice, "Copying map to Pocket PC device..."},
    {Text::OverwritePackage, "A map already exists with that name. Do you want to overwrite it?"},
    {Text::GetMapDataNotOverridden,
     "Programming error! GetMapData should be overridden by derived class!"},
    {Text::BadModifiedList, "Unexpected modified map list file format"},
    {Text::UnreadableKsqHeader, "Couldn't read KSQ header"},
    {Text::BadKsqVersion, "Unsupported KSQ version"},
    {Text::UnreadableKsqOffsets, "Couldn't read KSQ image offsets"},
    {Text::UnexpectedEnd, "Reached end of KSO file unexpectedly"},
    {Text::NotAKsoFile, "Not a valid version 3 or later KSO file"},
    {Text::InvalidKsoData, "Invalid data in KSO file"},
    {Text::SecondKsqTag, "More than one KSQ tag found in KSO file"},
    {Text::BadKsqTagVersion, "Unsupported KSQ tag version"},
    {Text::NoKsqTag, "KSQ tag not found in KSO file"},
    {Text::MisplacedKsqTag, "KSQ tag duplicated or in wrong place in KSO file"},
    {Text::BadKsqSize, "KSQ data size wrong"},
    {Text::ImportWizard, "Import from Device Wizard"},
    {Text::Importing, "Importing Map..."},
    {Text::CopyingFromDevice, "Copying map from Pocket PC to computer..."},
    {Text::NothingToImport,
     "There are no map files to be imported from this device.\n\nYou must first export a map to "
     "the device, use and modify it on the device, then synchronize with your computer to make the "
     "map available for import."},
    {Text::TooManyRoutes,
     "Your Palm device may experience performance issues due to the number of objects on this "
     "map.\n\nIt is recommended that you reduce the number of objects on this map and keep routes "
     "to a minimum."},
    {Text::MapsFromHotSync, "&Maps available from the latest HotSync with your device:"},
    {Text::MapsOnDevice, "&Maps on your handheld device:"},
};

// The type letter matters only for numbers: a string insert goes in as it is, even where the text
// says "%1!d!". `type` is empty for a bare "%1".
QString FormatInsert(const Insert& insert, const QString& type) {
    if (const auto* text = std::get_if<QString>(&insert)) return *text;
    const int64_t number = std::get<int64_t>(insert);
    // Keeps the low 32 bits as a signed value, so 4294967295 is shown as -1.
    if (type == "d") return QString::number(static_cast<int32_t>(number));
    // Covers "x", "u" and no letter at all. The cast drops the sign extension of a negative error
    // code: -2147467259 becomes 80004005 in hexadecimal, not sixteen digits, and -1 without a
    // letter becomes 4294967295.
    return QString::number(static_cast<uint32_t>(number), type == "x" ? 16 : 10);
}

}  // namespace

QString FormatText(Text id, const std::vector<Insert>& inserts) {
    // Compiled once, on the first call. Group 1 is the insert's number and group 2 the optional
    // letter. A percent sign without a digit from 1 to 9 after it is left as text, and "%10" is
    // insert 1 followed by a 0.
    static const QRegularExpression kPlaceholder("%([1-9])(?:!([dux])!)?");
    const QString pattern = kTexts.at(id);
    QString text;
    // End of the last placeholder handled, up to which the pattern has been used.
    qsizetype copied = 0;
    // Only the pattern is searched, so an insert that itself contains "%1" stays as it is, which
    // chained QString::arg calls wouldn't ensure.
    for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(pattern)) {
        text += pattern.mid(copied, match.capturedStart() - copied);
        // Placeholders count from 1 and the vector from 0. Too few inserts throw
        // std::out_of_range; surplus ones are ignored.
        text += FormatInsert(inserts.at(match.captured(1).toInt() - 1), match.captured(2));
        copied = match.capturedEnd();
    }
    // The rest after the last placeholder, or the whole text if it has none.
    return text + pattern.mid(copied);
}

QString FormatKilobytes(uint64_t bytes) {
    // Adding 1023 rounds up: 1 and 1024 bytes give 1, 1025 give 2, and 0 stays 0.
    const qulonglong kilobytes = (bytes + 1023) / 1024;
    // Passed as a string, because FormatInsert would write a number without grouping.
    return FormatText(Text::Kilobytes, {QLocale().toString(kilobytes)});
}

}  // namespace kest::palmbridge
