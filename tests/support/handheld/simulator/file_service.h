#pragma once

#include <deque>

#include "platform/base/unique_fd.h"
#include "support/handheld/simulator/sandbox.h"
#include "support/handheld/simulator/service.h"

namespace kest::test::handheld {

/// The file calls, over the sandbox.
class FileService {
public:
    explicit FileService(const Sandbox& sandbox) : m_sandbox(sandbox) {}

    /// False when the call is not one of these.
    bool Serve(uint8_t call, ByteReader& in, ByteWriter& out);
    void CloseAll();

private:
    Path ReadPath(ByteReader& in) const { return m_sandbox.Resolve(in.ReadZeroTerminatedUtf16()); }
    int ReadFileHandle(ByteReader& in) const;
    bool WriteNextFound(std::deque<Path>* search, ByteWriter& out) const;

    void CloseHandle(ByteReader& in, ByteWriter& out);
    void CopyFile(ByteReader& in, ByteWriter& out);
    void CreateDirectory(ByteReader& in, ByteWriter& out);
    void CreateFile(ByteReader& in, ByteWriter& out);
    void DeleteFile(ByteReader& in, ByteWriter& out);
    void FindClose(ByteReader& in, ByteWriter& out);
    void FindFirstFile(ByteReader& in, ByteWriter& out);
    void FindNextFile(ByteReader& in, ByteWriter& out);
    void GetFileAttributes(ByteReader& in, ByteWriter& out);
    void GetFileSize(ByteReader& in, ByteWriter& out);
    void GetFileTime(ByteReader& in, ByteWriter& out);
    void GetSpecialFolderPath(ByteReader& in, ByteWriter& out);
    void GetStoreInformation(ByteReader& in, ByteWriter& out);
    void GetTempPath(ByteReader& in, ByteWriter& out);
    void MoveFile(ByteReader& in, ByteWriter& out);
    void ReadFile(ByteReader& in, ByteWriter& out);
    void RemoveDirectory(ByteReader& in, ByteWriter& out);
    void SetEndOfFile(ByteReader& in, ByteWriter& out);
    void SetFileAttributes(ByteReader& in, ByteWriter& out);
    void SetFilePointer(ByteReader& in, ByteWriter& out);
    void SetFileTime(ByteReader& in, ByteWriter& out);
    void WriteFile(ByteReader& in, ByteWriter& out);
    void GetDiskFreeSpaceEx(ByteReader& in, ByteWriter& out);

    const Sandbox& m_sandbox;
    uint32_t m_lastHandle = 0;
    std::map<uint32_t, UniqueFd> m_files;
    std::map<uint32_t, std::deque<Path>> m_searches;
};

}  // namespace kest::test::handheld
