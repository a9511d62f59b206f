#pragma once

#include <optional>
#include <string>

#include "platform/base/process.h"
#include "platform/base/unique_fd.h"
#include "support/temp_folder.h"

namespace kest::test {

/// A handheld that is plugged in while this object lives: the program `kest_handheld` on a
/// pseudo-terminal, which this process and its children find as the link "USBMUD". They find it by
/// a name of its own, which goes when the cable is pulled, so that they never reach the handheld of
/// another test that has been given the same pseudo-terminal.
///
/// Opening the link pauses for half a second; under a SettableClock it does not. Each time the link
/// closes, the handheld closes its files and unmounts its volumes.
class SimulatedHandheld {
public:
    /// Throws when the program cannot be started.
    explicit SimulatedHandheld(const std::string& serialNumber = "0142000012345");
    ~SimulatedHandheld();

    /// The name by which the device is found.
    const Path& Device() const { return m_device; }

    /// The host folder behind the handheld's "\".
    const Path& Root() const { return m_folder.Root(); }
    /// Special folder 0x7005, on the storage card. It is missing until someone creates it.
    Path MapFolder() const { return Root() / "SDCard/Maps"; }
    /// Special folder 0x7000.
    Path InternalMapFolder() const { return Root() / "Internal/Maps"; }
    /// The files that "SchemaName" and "VolumeName" name in special folder 0x7001. The first holds
    /// HandheldLayout(). The other is made by the first connection, and can be mounted locally
    /// after Settle(), while the link is closed.
    Path LayoutFile() const { return Root() / "Internal/Database/layout.bin"; }
    Path VolumeFile() const { return Root() / "Internal/Database/navigation.ruz"; }

    void RemoveCard() const { std::filesystem::remove_all(Root() / "SDCard"); }
    void SetFreeSpace(uint64_t bytes) { Command("free " + std::to_string(bytes)); }
    /// Pulls the cable once `requests` more have been answered.
    void HangUp(int requests = 0) { Command("hang-up " + std::to_string(requests)); }
    /// Answers the next request with this call number by `payload`, after carrying it out.
    void ReplaceReply(int call, ByteSpan payload);
    /// The payload of the latest request, and of the reply to it.
    Bytes LastRequest();
    Bytes LastReply();
    /// Returns once the handheld has noticed what happened to the link so far.
    void Settle() { Command("settle"); }

    /// Any command of docs/simulators.md; returns its answer.
    std::string Command(const std::string& command);

private:
    std::string ReadLine();

    TempFolder m_folder;
    TempFolder m_nodeFolder;
    UniqueFd m_control;
    ChildProcess m_program;
    Path m_device;
    ScopedEnvironment m_serialVariable;
    std::optional<ScopedEnvironment> m_deviceVariable;
};

}  // namespace kest::test
