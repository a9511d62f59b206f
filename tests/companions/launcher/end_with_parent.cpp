// Usage: end_with_parent FILE
// Stands in for the map program: takes the request to end with its parent, writes its process id
// to FILE and waits for a signal.

#include <unistd.h>

#include <fstream>

#include "platform/base/process.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    kest::EndWithParentIfAsked();
    std::ofstream(argv[1]) << ::getpid() << '\n';
    ::pause();
    return 0;
}
