#include "platform/ui/display_check.h"

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

constexpr int kNoDisplayStatus = 1;

struct Held {
    QtMsgType type;
    QString category;
    QString text;
};

/// Qt's messages about its platform while the application is made; Qt makes it on this thread.
std::vector<Held> pending;

std::string DisplayNamed() {
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* name = std::getenv(variable); name && *name)
            return std::string(variable) + "=" + name;
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        pending.push_back({type, context.category, text});
        return;
    }
    // The first thing that Qt found wrong says more than its final advice.
    QString cause = text;
    for (const Held& message : pending) {
        if (!message.category.startsWith("qt.qpa")) continue;
        cause = message.text;
        break;
    }
    std::fprintf(stderr, "%s: cannot open a window: %s (%s)\n", program_invocation_short_name,
                 qUtf8Printable(cause.trimmed()), DisplayNamed().c_str());
    std::_Exit(kNoDisplayStatus);
}

/// Holds Qt's messages while it lives, and passes them on as it goes.
class HeldMessages {
public:
    HeldMessages() : m_previous(qInstallMessageHandler(OnMessage)) {}
    ~HeldMessages() {
        qInstallMessageHandler(m_previous);
        for (const Held& message : std::exchange(pending, {})) {
            const QByteArray category = message.category.toUtf8();
            const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
            if (m_previous) {
                m_previous(message.type, context, message.text);
            } else {
                std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
            }
        }
    }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

private:
    QtMessageHandler m_previous;
};

}  // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const HeldMessages holding;
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace kest
