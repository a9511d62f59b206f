#include "handheld/palmbridge/device/pocket_pc_api.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

#include <poll.h>

#include <QFile>

#include "handheld/palmbridge/device/desktop_library.h"
#include "handheld/palmbridge/errors.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/text_encoding.h"

#define RAPI(name) \
    RequireFunction<decltype(name), CPocketPCDynLinkException>(m_library, #name, #name)

namespace kest::palmbridge {
namespace {

constexpr uint32_t kChunkSize = 4096;

bool IsAbsoluteDevicePath(const QString& path) { return path.startsWith('\\'); }

const char16_t* Wide(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

QString FromField(const auto& field) { return QStringView(FieldText(field)).toString(); }

}  // namespace

QString JoinDevicePath(const QString& folder, const QString& name) {
    return folder.isEmpty() || folder.endsWith('\\') ? folder + name : folder + '\\' + name;
}

/// A file on the device. One that was opened for writing is deleted unless Close() succeeds.
class CPocketPCApi::OpenFile {
public:
    OpenFile(const CPocketPCApi& api, const QString& path, uint32_t access)
        : m_api(api), m_library(api.m_library), m_path(path), m_incomplete(access == kAccessWrite) {
        m_handle =
            RAPI(CeCreateFile)(Wide(path), access, kShareRead, nullptr,
                               m_incomplete ? kCreateAlways : kOpenExisting, kAttributeNormal, 0);
        Check(m_handle != kNoDeviceHandle);
    }

    ~OpenFile() {
        if (m_handle != kNoDeviceHandle) m_close(m_handle);
        if (m_incomplete) m_delete(Wide(m_path));
    }

    uint32_t Size() const { return RAPI(CeGetFileSize)(m_handle, nullptr); }

    ByteSpan Read(std::span<uint8_t> buffer) const {
        uint32_t count = 0;
        Check(RAPI(CeReadFile)(m_handle, buffer.data(), buffer.size(), &count, nullptr));
        return buffer.first(std::min<size_t>(count, buffer.size()));
    }

    void Write(const QByteArray& bytes) const {
        uint32_t count = 0;
        Check(RAPI(CeWriteFile)(m_handle, bytes.data(), bytes.size(), &count, nullptr));
        if (count != bytes.size()) throw FileException(kErrorDiskFull, m_path);
    }

    void Close() {
        Check(m_close(std::exchange(m_handle, kNoDeviceHandle)));
        m_incomplete = false;
    }

private:
    void Check(bool succeeded) const {
        if (!succeeded) m_api.ThrowDeviceError(m_path);
    }

    const CPocketPCApi& m_api;
    const SharedLibrary& m_library;
    // Looked up in advance, because the destructor must not throw.
    decltype(CeCloseHandle)& m_close = RAPI(CeCloseHandle);
    decltype(CeDeleteFile)& m_delete = RAPI(CeDeleteFile);
    const QString m_path;
    bool m_incomplete;
    DeviceHandle m_handle = kNoDeviceHandle;
};

bool CPocketPCApi::Bind() { return IsAvailable() || LoadDesktopLibrary(m_library, "rapi.so"); }

int32_t CPocketPCApi::BeginConnect() {
    Disconnect();
    m_startup = {};
    const int32_t result = RAPI(CeRapiInitEx)(&m_startup);
    m_started = result >= 0;
    return result;
}

std::optional<int32_t> CPocketPCApi::PollConnect() const {
    pollfd event{.fd = m_startup.event, .events = POLLIN};
    if (event.fd >= 0 && poll(&event, 1, 0) <= 0) return std::nullopt;
    constexpr uint32_t kSystemFailure = 0x80070000;
    return event.revents & POLLIN ? m_startup.result
                                  : static_cast<int32_t>(kSystemFailure | kErrorInvalidHandle);
}

void CPocketPCApi::Disconnect() {
    decltype(CeRapiUninit)* uninit = nullptr;
    if (std::exchange(m_started, false) && m_library.Bind("CeRapiUninit", uninit)) uninit();
}

std::optional<QString> CPocketPCApi::PersonalFolder() const {
    char16_t path[kMaxPath + 1] = {};
    const uint32_t length = RAPI(CeGetSpecialFolderPath)(kPersonalFolder, std::size(path), path);
    if (length == 0 || length > std::size(path)) return std::nullopt;
    return FromField(path);
}

std::optional<uint32_t> CPocketPCApi::FreeStoreBytes() const {
    StoreInformation store;
    if (!RAPI(CeGetStoreInformation)(&store)) return std::nullopt;
    return store.freeSize;
}

bool CPocketPCApi::Find(const QString& pattern, std::vector<DeviceEntry>& entries) const {
    const auto ranOut = [&] {
        return RAPI(CeRapiGetError)() >= 0 && RAPI(CeGetLastError)() == kErrorNoMoreFiles;
    };
    DeviceFindData entry;
    const DeviceHandle search = RAPI(CeFindFirstFile)(Wide(pattern), &entry);
    if (search == kNoDeviceHandle) return ranOut();
    do {
        entries.push_back({FromField(entry.name), entry.attributes});
    } while (RAPI(CeFindNextFile)(search, &entry));
    const bool complete = ranOut();
    return RAPI(CeFindClose)(search) && complete;
}

QString CPocketPCApi::FailureText() const {
    if (const int32_t code = RAPI(CeRapiGetError)(); code < 0)
        return FormatText(Text::RapiError, {code});
    const uint32_t code = RAPI(CeGetLastError)();
    return code == kErrorSuccess ? QString() : SystemErrorText(code);
}

void CPocketPCApi::ThrowDeviceError(const QString& path) const {
    if (const int32_t code = RAPI(CeRapiGetError)(); code < 0) throw CRapiException(code);
    throw FileException(RAPI(CeGetLastError)(), path);
}

std::optional<uint32_t> CPocketPCApi::LookUp(const QString& path) const {
    const uint32_t attributes = RAPI(CeGetFileAttributes)(Wide(path));
    if (attributes != kNoAttributes) return attributes;
    const uint32_t error = RAPI(CeRapiGetError)() < 0 ? kErrorNotConnected : RAPI(CeGetLastError)();
    if (error != kErrorFileNotFound && error != kErrorPathNotFound) ThrowDeviceError(path);
    return std::nullopt;
}

bool CPocketPCApi::CreateFolderPath(const QString& folder) const {
    if (!IsAbsoluteDevicePath(folder)) return false;
    QString path;
    for (const QString& name : folder.split('\\', Qt::SkipEmptyParts)) {
        path += '\\' + name;
        const std::optional<uint32_t> found = LookUp(path);
        if (found && !(*found & kAttributeDirectory))
            throw FileException(kErrorAlreadyExists, path);
        if (!found && !RAPI(CeCreateDirectory)(Wide(path), nullptr)) ThrowDeviceError(path);
    }
    return true;
}

bool CPocketPCApi::CopyToDevice(QFile& source, const QString& path, Progress& progress) const {
    if (!IsAbsoluteDevicePath(path)) return false;
    source.seek(0);
    progress.SetRange(source.size() / kChunkSize);
    OpenFile target(*this, path, kAccessWrite);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunkSize);
        if (chunk.isEmpty()) throw FileException(kErrorReadFault, source.fileName());
        target.Write(chunk);
        if (progress.Step()) return false;
    }
    target.Close();
    return true;
}

bool CPocketPCApi::CopyFromDevice(const QString& path, QFile& target, Progress& progress) const {
    OpenFile source(*this, path, kAccessRead);
    progress.SetRange(source.Size() / kChunkSize);
    uint8_t buffer[kChunkSize];
    for (ByteSpan chunk; !(chunk = source.Read(buffer)).empty();) {
        if (!WriteAll(target.handle(), chunk))
            throw FileException(GetLastError(), target.fileName());
        if (progress.Step()) return false;
    }
    source.Close();
    return true;
}

}  // namespace kest::palmbridge
