/*
 * Loads the three libraries on first use and fills a table of function pointers from the X-macro
 * lists in the header. Load opens each library and binds its functions through a Binder, which
 * keeps the first problem and skips the remaining work once there is one.
 */
#include "gps/zephra/zephra_libraries.h"

#include "platform/base/program_names.h"
#include "platform/base/shared_library.h"

namespace kest {
namespace {

// Keeps the libraries beside the pointers into them, which are usable only while the libraries
// stay loaded.
struct LoadedLibraries {
    SharedLibrary tracklane;
    SharedLibrary deployer;
    SharedLibrary quadraster;
    ZephraLibraries functions;
    /// Empty when every function was found.
    QString problem;
};

class Binder {
public:
    explicit Binder(LoadedLibraries& loaded) : m_loaded(loaded) {}

    bool Open(SharedLibrary& library, const char* name) {
        // Remembered for Complain, so a failing Bind names the library opened last. Open must
        // therefore precede the Bind calls for its library.
        m_name = HostLibraryName(name);
        if (m_loaded.problem.isEmpty() && !library.Load(name))
            Complain(QString::fromStdString(library.ErrorText()));
        return m_loaded.problem.isEmpty();
    }

    template <class Function>
    void Bind(const SharedLibrary& library, const char* name, Function*& function) {
        if (m_loaded.problem.isEmpty() && !library.Bind(name, function))
            Complain(QString("It has no function named %1.").arg(name));
    }

private:
    void Complain(const QString& reason) {
        m_loaded.problem =
            QString("KEST! could not load %1, which it needs to talk to a Zephra.\n\n%2")
                .arg(QString::fromStdString(m_name), reason);
    }

    LoadedLibraries& m_loaded;
    std::string m_name;
};

LoadedLibraries Load() {
    LoadedLibraries loaded;
    Binder binder(loaded);
    // The arguments are names, which parentheses would break.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define KEST_ZEPHRA_BIND(library, space, name) \
    binder.Bind(loaded.library, #name, loaded.functions.name);
#define KEST_TRACKLANE_BIND(space, name) KEST_ZEPHRA_BIND(tracklane, space, name)
#define KEST_DEPLOYER_BIND(space, name) KEST_ZEPHRA_BIND(deployer, space, name)
#define KEST_QUADRASTER_BIND(space, name) KEST_ZEPHRA_BIND(quadraster, space, name)
    // NOLINTEND(bugprone-macro-parentheses)
    if (binder.Open(loaded.tracklane, "Tracklane.dll")) {
        KEST_TRACKLANE_FUNCTIONS(KEST_TRACKLANE_BIND)
    }
    if (binder.Open(loaded.deployer, "Deployer.dll")) {
        KEST_DEPLOYER_FUNCTIONS(KEST_DEPLOYER_BIND)
    }
    if (binder.Open(loaded.quadraster, "Quadraster.dll")) {
        KEST_QUADRASTER_FUNCTIONS(KEST_QUADRASTER_BIND)
    }
#undef KEST_QUADRASTER_BIND
#undef KEST_DEPLOYER_BIND
#undef KEST_TRACKLANE_BIND
#undef KEST_ZEPHRA_BIND
    return loaded;
}

}  // namespace

const ZephraLibraries* GetZephraLibraries(QString& problem) {
    // Initialised once, even if loading fails, so a failure is not retried.
    static const LoadedLibraries loaded = Load();
    problem = loaded.problem;
    return problem.isEmpty() ? &loaded.functions : nullptr;
}

}  // namespace kest
