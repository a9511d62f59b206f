#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace kest::palmbridge {

enum class Text {
    BadName = 5000,
    NoDeviceCaps = 5001,
    NoPalmUsers = 5002,
    BadUserDirectory = 5003,
    ChooseUser = 5004,
    ReadyForHotSync = 5005,
    UnreadableImage = 5006,
    MissingPalmFunction = 5007,
    NoDeviceSoftware = 5008,
    MissingPocketPCFunction = 5009,
    ExportWizard = 5010,
    NoRootDirectory = 5011,
    PalmInformationError = 5012,
    NoUserCount = 5013,
    NoUserName = 5014,
    ConnectionFailed = 5015,
    MainMemoryFree = 5016,
    Kilobytes = 5017,
    MainMemory = 5018,
    FolderInformationError = 5019,
    ChooseDestination = 5020,
    MapsFolder = 5021,
    NameIsFolder = 5022,
    OverwriteOnDevice = 5023,
    DeviceFull = 5024,
    NotEnoughMemory = 5025,
    RapiError = 5026,
    StorageCardError = 5027,
    UnknownError = 5028,
    StorageInformationError = 5029,
    CopiedToDevice = 5030,
    Exporting = 5031,
    Converting = 5032,
    CopyingToDevice = 5033,
    OverwritePackage = 5034,
    GetMapDataNotOverridden = 5035,
    BadModifiedList = 5036,
    UnreadableKsqHeader = 5037,
    BadKsqVersion = 5038,
    UnreadableKsqOffsets = 5039,
    UnexpectedEnd = 5040,
    NotAKsoFile = 5041,
    InvalidKsoData = 5042,
    SecondKsqTag = 5043,
    BadKsqTagVersion = 5044,
    NoKsqTag = 5045,
    MisplacedKsqTag = 5046,
    BadKsqSize = 5047,
    ImportWizard = 5107,
    Importing = 5108,
    CopyingFromDevice = 5109,
    NothingToImport = 5110,
    TooManyRoutes = 5111,
    MapsFromHotSync = 5112,
    MapsOnDevice = 5113,
};

using Insert = std::variant<QString, int64_t>;

/// The text with "%1" and "%2" replaced. "%1!d!" is a signed number, "%1!u!" an unsigned one and
/// "%1!x!" one in hexadecimal, all of 32 bits.
QString FormatText(Text id, const std::vector<Insert>& inserts = {});

/// Such as "1,024 KB": rounded up, and grouped as the user's locale does.
QString FormatKilobytes(uint64_t bytes);

}  // namespace kest::palmbridge
