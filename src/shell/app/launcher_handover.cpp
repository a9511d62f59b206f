/*
 * Settles what is open between the program and its launcher while the program starts. The
 * constructor records once whether a launcher runs and which launcher programs exist, and the
 * other methods work from that record. An accepted update starts the first recorded launcher;
 * otherwise the running one is asked to close and the recorded programs are replaced by a
 * successor, if there is one.
 */
#include "shell/app/launcher_handover.h"

#include <system_error>

#include "online/package/launcher_link.h"
#include "online/package/update_package.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/safe_file.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kLauncherReplacement[] = "kest.lch";

/// The new file is renamed into place, so the old program need not have ended.
bool ReplaceProgram(const Path& replacement, const Path& program) {
    namespace fs = std::filesystem;
    // Either step failing counts as a failure, so the caller keeps the replacement file for
    // another try.
    if (!SafeCopy(replacement, program)) return false;
    std::error_code error;
    // Adds the owner's execute bit and leaves the other permissions as they are.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add, error);
    return !error;
}

}  // namespace

// The running state is read here and kept, because asking again after CloseLauncher could give
// another answer.
CLauncherHandover::CLauncherHandover(const Path& folder) : m_wasRunning(IsLauncherRunning()) {
    for (const char* name : {kLauncherProgram, kBywayLauncherProgram}) {
        if (FileExists(folder / name)) m_programs.push_back(folder / name);
    }
}

bool CLauncherHandover::OfferPendingUpdate() const {
    // False also covers a refusal, no launcher program in the folder and a failed start; the
    // program then goes on starting as usual.
    if (m_wasRunning || !FileExists(DownloadedPackagePath())) return false;
    return AskYesNo(
               "An update to KEST! has been downloaded and is ready to install.\n\nInstall update "
               "now?",
               "Install KEST! Update?") &&
           !m_programs.empty() && StartProgram(m_programs.front());
}

void CLauncherHandover::CloseLauncher() const {
    // The order matters: a running launcher is asked to close even when the update check is
    // already off. The question below follows only if it did not answer and the check is on.
    if (!m_wasRunning || AskLauncherToClose() || !Prefs().CheckForAppUpdates) return;
    if (AskYesNo("Establishing an internet connection to check the KEST! map server for updates "
                 "took a long time.\n\n"
                 "Do you want to turn off this 'Automatic Update' check so that KEST! can load "
                 "faster next time?",
                 "Do you want to turn off KEST!'s 'Automatic Updates'?", Icon::Information)) {
        Prefs().CheckForAppUpdates = 0;
    }
}

void CLauncherHandover::ReplaceLaunchers() const {
    const Path replacement = DataFile(kLauncherReplacement);
    if (m_programs.empty() || !FileExists(replacement)) return;
    for (const Path& program : m_programs) {
        if (ReplaceProgram(replacement, program)) continue;
        ShowWarning(QString("The program '%1' could not be updated. KEST! will try again the next "
                            "time it starts.")
                        .arg(FromPath(program)));
        // Stops at the first failure and leaves the replacement in place. The next start replaces
        // all the programs again, which does no harm to those already done.
        return;
    }
    std::error_code ignored;
    // Its absence marks the work as done. If the removal fails, the next start merely repeats the
    // copy.
    std::filesystem::remove(replacement, ignored);
}

}  // namespace kest
