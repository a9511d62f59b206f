/*
 * Answers storage requests and remembers what they leave open. Serve handles one request at a time
 * and passes it to one of the private methods, which share the sets of open handles and mounted
 * volumes. CloseAll empties both sets, so it belongs at the end of a connection, and the object
 * can serve again afterwards.
 */
#pragma once

#include <set>

#include "support/handheld/simulator/link_layer.h"
#include "support/handheld/simulator/sandbox.h"
#include "support/handheld/simulator/storage_wire.h"

namespace kest::test::handheld {

/// The storage calls, each carried out by Storebridge's local back end on a file of the sandbox.
class StorageService {
public:
    // Keeps references to both, so they must outlive the service.
    StorageService(const Sandbox& sandbox, Faults& faults) : m_sandbox(sandbox), m_faults(faults) {}

    /// Goes by the selector. False when the call is not one of these.
    bool Serve(uint8_t call, ByteSpan request, ByteWriter& reply);
    /// Closes every handle, which rolls transactions back, and unmounts every volume.
    void CloseAll();

private:
    /// Empty, with the last error, when the path leads nowhere.
    std::u16string HostPath(const char16_t* devicePath) const;
    // For the calls that open something: writes the outcome and notes a valid handle. A new call
    // that returns a handle should reply through this, or CloseAll will miss it.
    void WriteHandle(ResultWriter& out, CeHandle handle);

    // These run through the table in Serve, which has already consumed the selector and cleared
    // the last error. Each reads its arguments in wire order and writes a complete reply, also on
    // failure.
    void Mount(ArgumentReader& in, ResultWriter& out);
    void Unmount(ArgumentReader& in, ResultWriter& out);
    void Flush(ArgumentReader& in, ResultWriter& out);
    void CreateSession(ArgumentReader& in, ResultWriter& out);
    void CloseHandle(ArgumentReader& in, ResultWriter& out);
    void FindFirstDatabase(ArgumentReader& in, ResultWriter& out);
    void FindNextDatabase(ArgumentReader& in, ResultWriter& out);
    void OidGetInfo(ArgumentReader& in, ResultWriter& out);
    void CreateDatabase(ArgumentReader& in, ResultWriter& out);
    void OpenDatabase(ArgumentReader& in, ResultWriter& out);
    void WriteRecord(ArgumentReader& in, ResultWriter& out);
    void ReadRecord(ArgumentReader& in, ResultWriter& out);
    void Seek(ArgumentReader& in, ResultWriter& out);
    void BeginTransaction(ArgumentReader& in, ResultWriter& out);
    void EndTransaction(ArgumentReader& in, ResultWriter& out);
    void DeleteRecord(ArgumentReader& in, ResultWriter& out);
    void GetDatabaseProps(ArgumentReader& in, ResultWriter& out);
    void GetDbInformation(ArgumentReader& in, ResultWriter& out);
    void OpenStream(ArgumentReader& in, ResultWriter& out);
    void StreamRead(ArgumentReader& in, ResultWriter& out);
    void StreamWrite(ArgumentReader& in, ResultWriter& out);
    void StreamSeek(ArgumentReader& in, ResultWriter& out);
    void StreamSetSize(ArgumentReader& in, ResultWriter& out);
    void StreamSaveChanges(ArgumentReader& in, ResultWriter& out);
    void LoadFile(ArgumentReader& in, ResultWriter& out);
    void ActivateStorage(ArgumentReader& in, ResultWriter& out);
    void RemoveChildren(ArgumentReader& in, ResultWriter& out);
    void GetProviderCaps(ArgumentReader& in, ResultWriter& out);
    void SetDependentDatabase(ArgumentReader& in, ResultWriter& out);
    void CreateExtractor(ArgumentReader& in, ResultWriter& out);
    void ExtractorFetch(ArgumentReader& in, ResultWriter& out);
    void CloseExtractor(ArgumentReader& in, ResultWriter& out);

    const Sandbox& m_sandbox;
    Faults& m_faults;
    // Given out and not yet closed, extractors included.
    std::set<CeHandle> m_handles;
    // One entry for each successful mount, so a volume that is mounted twice is also unmounted
    // twice.
    std::multiset<CEGUID> m_mounts;
};

}  // namespace kest::test::handheld
