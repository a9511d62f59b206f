/*
 * Gives the writers their file, picture and threading helpers, which report trouble by throwing.
 * WriteFile and ReadText do the file work, while Encode passes its result through Check, which
 * turns image error codes into exceptions. InParallel brings a worker's exception back to the
 * caller's thread.
 */
#include "sampledata/output.h"

#include <QFile>
#include <QThreadPool>
#include <cstring>
#include <stdexcept>

#include "geo/image_error_name.h"
#include "platform/base/safe_file.h"

namespace kest::sample {

void Check(ImageError error) {
    if (Failed(error)) {
        throw std::runtime_error(std::string("cannot make a picture: ") +
                                 GetImageErrorName(static_cast<int>(error)));
    }
}

void WriteFile(const Path& path, ByteSpan bytes) {
    std::filesystem::create_directories(path.parent_path());
    if (!SafeReplace(path, bytes))
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

QString ReadText(const char* name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no text ") + name);
    return file.readAll();
}

Bytes Encode(const RasterImage& image, const EncodeOptions& options) {
    Bytes bytes;
    Check(EncodeImage(image, options, bytes));
    return bytes;
}

void InParallel(int count, const std::function<void(int)>& work) {
    // One slot per call, so the threads need no lock. An exception must not leave a pool thread,
    // so it waits here until all the work is done, and the one with the lowest number is then
    // thrown.
    std::vector<std::exception_ptr> failures(count);
    QThreadPool pool;
    for (int i = 0; i < count; ++i) {
        pool.start([&, i] {
            try {
                work(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    }
    pool.waitForDone();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace kest::sample
