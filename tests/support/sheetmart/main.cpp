// Runs the simulated map exchange for a person who wants to try the program against it.

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDirIterator>
#include <csignal>
#include <iostream>
#include <map>

#include "platform/base/settings.h"
#include "support/sheetmart/simulated_service.h"

using namespace kest;
using namespace kest::test;

namespace {

constexpr char kUsage[] =
    "usage: kest_sheetmart FOLDER\n"
    "Offers the .ksq and .ksl files below FOLDER, and its viva450.ksp as version 4.6.0.\n";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CGeoRect ReadBounds(const QString& suffix, const QByteArray& content) {
    QDataStream header(content);
    header.setByteOrder(QDataStream::LittleEndian);
    CGeoRect bounds;
    if (suffix.toLower() == "ksl") {
        header.skipRawData(16);
        header >> bounds.left >> bounds.top >> bounds.right >> bounds.bottom;
        return bounds;
    }
    std::array<double, 4> edges{};
    header.skipRawData(4);
    for (double& edge : edges) header >> edge;
    return CGeoRect::FromDegrees(edges[0], edges[1], edges[2], edges[3]);
}

void OfferFolder(const QString& folder, SheetmartModel& model) {
    for (QDirIterator files(folder, {"*.ksq", "*.ksl"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        const QByteArray content = ReadAll(file.filePath());
        model.files.push_back({.fileName = file.fileName(),
                               .title = file.baseName(),
                               .bounds = ReadBounds(file.suffix(), content),
                               .content = content,
                               .updated = file.lastModified().toUTC()});
    }
    if (const QByteArray package = ReadAll(folder + "/viva450.ksp"); !package.isEmpty())
        model.update = {.package = package};
    std::cout << "Offering " << model.files.size() << " files"
              << (model.update ? " and an update" : "") << ".\n";
}

/// The signals that end the simulator as Enter does: blocked in every thread, and taken in turn. A
/// shell that starts it in the background, or nohup, has it ignore some, which would then be lost.
sigset_t TakeEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, SIG_DFL);
        sigaddset(&ending, signal);
    }
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    return ending;
}

/// Until a line on the standard input, or one of `ending`. A standard input that ends, such as
/// /dev/null, leaves the signals alone to end it.
void WaitForTheEnd(const sigset_t& ending) {
    const int signalFd = signalfd(-1, &ending, SFD_CLOEXEC);
    pollfd watched[] = {{.fd = STDIN_FILENO, .events = POLLIN}, {.fd = signalFd, .events = POLLIN}};
    while (watched[1].revents == 0) {
        if (poll(watched, 2, -1) < 0 && errno != EINTR) break;
        if (watched[0].revents == 0) continue;
        char byte = 0;
        const ssize_t read = ::read(STDIN_FILENO, &byte, 1);
        if (read == 1 && byte == '\n') break;
        if (read < 1) watched[0].fd = -1;
    }
    close(signalFd);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread starts, so that each inherits the mask and the signals wait for us.
    const sigset_t endingSignals = TakeEndingSignals();
    const QCoreApplication application(argc, argv);
    if (argc != 2 || !QFileInfo(argv[1]).isDir()) {
        std::cerr << kUsage;
        return 2;
    }

    std::map<std::string, std::optional<std::string>> previous;
    for (const char* key :
         {"Sheetmart/Host", "Sheetmart/Port", "Sheetmart/TrustedCA", "Sheetmart/WebHost"})
        previous[key] = FindSetting(key);

    SimulatedService service;
    service.Edit([&](SheetmartModel& model) {
        OfferFolder(argv[1], model);
        service.onCommand = [](const QString& command) {
            std::cout << command.toStdString() << std::endl;
        };
    });
    std::cout << "Log on as \"" << SheetmartModel::kUsername << "\" with the password \""
              << SheetmartModel::kPassword << "\". A password sent by email is always \""
              << SheetmartModel::kMailedPassword << "\".\n"
              << SettingsPath().native()
              << " points here until you press Enter, or the simulator is ended otherwise."
              << std::endl;
    WaitForTheEnd(endingSignals);

    for (const auto& [key, value] : previous)
        value ? WriteSetting(key, *value) : RemoveSetting(key);
    return 0;
}
