#include "platform/services/run_log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/base/calendar.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/version.h"

namespace kest {
namespace {

constexpr char kLogName[] = "kest.log";
/// A KEST! started while another runs writes "kest-2.log", the next "kest-3.log" and so on up to
/// this many, so that no run truncates or interleaves the log of another. Each run holds a lock
/// on its log until it ends, however it ends.
constexpr int kMostLogs = 9;
constexpr char kCrashName[] = "crash.log";
constexpr char kReportedCrashName[] = "last-crash.log";
/// A log that has grown past this at a start is begun anew; within a run, messages beyond it are
/// left out, so that a message in a loop cannot fill the disk.
constexpr off_t kLogLimit = 1 << 20;

struct FatalSignal {
    int number;
    const char* name;
};
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV, an invalid memory access"},   {SIGBUS, "SIGBUS, an invalid memory access"},
    {SIGFPE, "SIGFPE, an arithmetic error"},          {SIGILL, "SIGILL, an illegal instruction"},
    {SIGABRT, "SIGABRT, the program aborted itself"},
};

// What the signal handler uses. It may only make system calls, so the paths are ready as text.
int logFd = -1;
/// Which of the logs this run holds, 1 for "kest.log"; 0 while none is open.
int logNumber = 0;
std::array<char, 4096> logPath{};
std::array<char, 4096> crashPath{};
std::array<char, 256> lastCommand{};
std::atomic<off_t> logSize{0};
QtMessageHandler previousHandler = nullptr;
/// Enough to reach from a fault deep in the drawing code to the event loop.
constexpr size_t kStackFrames = 64;
/// Big enough for the handler when the crash was a stack overflow.
std::array<char, size_t{64} * 1024> signalStack{};

void WriteText(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(logFd, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

/// The signal's number in decimal, without the C library.
void WriteNumber(int number) {
    char digits[12];
    size_t count = 0;
    do digits[sizeof digits - ++count] = static_cast<char>('0' + number % 10);
    while ((number /= 10) > 0 && count < sizeof digits);
    WriteText({digits + sizeof digits - count, count});
}

/// A signal that another process sent with kill() says nothing of what went wrong here.
bool SentFromOutside(const siginfo_t& info) {
    return info.si_code <= 0 && info.si_pid != ::getpid();
}

void WriteCallStack() {
    std::array<void*, kStackFrames> frames{};
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    WriteText("The call stack, innermost first:\n");
    ::backtrace_symbols_fd(frames.data(), count, logFd);
}

void OnFatalSignal(int number, siginfo_t* info, void*) {
    WriteText("\nKEST! ended on signal ");
    WriteNumber(number);
    if (SentFromOutside(*info)) {
        WriteText(" (sent by process ");
        WriteNumber(info->si_pid);
        WriteText(")");
    } else {
        for (const FatalSignal& fatal : kFatalSignals) {
            if (fatal.number != number) continue;
            WriteText(" (");
            WriteText(fatal.name);
            WriteText(")");
        }
    }
    if (lastCommand[0] != '\0') {
        WriteText(", in or after the command \"");
        WriteText({lastCommand.data(), strnlen(lastCommand.data(), lastCommand.size())});
        WriteText("\"");
    }
    WriteText(".\n");
    WriteCallStack();
    ::rename(logPath.data(), crashPath.data());
    // The handler was reset: the signal now ends the program as it would have without us.
    ::raise(number);
}

std::string Stamp() {
    const CalendarTime now = LocalCalendarFromUnix(UnixTimeNow());
    return StringPrintf("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                        now.minute, now.second);
}

void Append(const std::string& text) {
    const off_t before = logSize.fetch_add(static_cast<off_t>(text.size()));
    if (logFd >= 0 && before + static_cast<off_t>(text.size()) <= kLogLimit) WriteText(text);
}

const char* KindOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        break;
    }
    return "fatal";
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg) {
        Append(Stamp() + " " + KindOf(type) + ": " + message.toStdString() + "\n");
    }
    if (previousHandler) previousHandler(type, context, message);
}

void CopyInto(std::span<char> target, const std::string& text) {
    const size_t count = std::min(text.size(), target.size() - 1);
    std::memcpy(target.data(), text.data(), count);
    target[count] = '\0';
}

std::string LogName(int number) {
    return number == 1 ? kLogName : StringPrintf("kest-%d.log", number);
}

/// Whether another run holds this log. Where a lock cannot be taken at all, the run goes ahead
/// with the log as it did before there were locks.
bool HeldByAnotherRun(int fd) {
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result != 0 && errno == EWOULDBLOCK;
}

void OpenLog() {
    CopyInto(logPath, "");
    CopyInto(crashPath, RunLog::CrashPath().native());
    for (int number = 1; number <= kMostLogs; ++number) {
        const Path path = UserFile(UserStateFolder(), LogName(number));
        logFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (logFd < 0) return;
        if (!HeldByAnotherRun(logFd)) {
            logNumber = number;
            CopyInto(logPath, path.native());
            break;
        }
        ::close(std::exchange(logFd, -1));
    }
    struct stat status {};
    if (logFd < 0 || ::fstat(logFd, &status) != 0) return;
    logSize = status.st_size;
    if (status.st_size > kLogLimit && ::ftruncate(logFd, 0) == 0) logSize = 0;
}

}  // namespace

RunLog::RunLog() {
    OpenLog();
    Append(StringPrintf("%s %s started at %s as process %d.\n", kProductName, VersionText().c_str(),
                        Stamp().c_str(), static_cast<int>(::getpid())));
    previousHandler = qInstallMessageHandler(OnMessage);

    stack_t stack{};
    stack.ss_sp = signalStack.data();
    stack.ss_size = signalStack.size();
    sigaltstack(&stack, nullptr);
    // The first call loads the unwinder, which a signal handler must not have to do.
    std::array<void*, 1> frame{};
    ::backtrace(frame.data(), 1);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& fatal : kFatalSignals) sigaction(fatal.number, &action, nullptr);
}

RunLog::~RunLog() {
    for (const FatalSignal& fatal : kFatalSignals) std::signal(fatal.number, SIG_DFL);
    qInstallMessageHandler(previousHandler);
    if (logFd >= 0) ::close(std::exchange(logFd, -1));
    logNumber = 0;
}

void RunLog::NoteCommand(const QString& text) { CopyInto(lastCommand, text.toStdString()); }

Path RunLog::TakeCrashLog() {
    const Path reported = UserStateFolder() / kReportedCrashName;
    std::error_code error;
    std::filesystem::rename(CrashPath(), reported, error);
    return error ? Path() : reported;
}

Path RunLog::LogPath() { return UserStateFolder() / LogName(std::max(logNumber, 1)); }

bool RunLog::AnotherRuns() { return logNumber > 1; }

Path RunLog::CrashPath() { return UserStateFolder() / kCrashName; }

}  // namespace kest
