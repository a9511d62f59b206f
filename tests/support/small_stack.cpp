/*
 * Runs a function on a pthread with a chosen stack size and hands its exception back to the
 * caller. The job lives on the caller's stack, which holds because the caller joins the thread
 * before it returns.
 */
#include "support/small_stack.h"

#include <pthread.h>

#include <exception>
#include <system_error>

#include "platform/base/scope_guard.h"

namespace kest::test {
namespace {

struct Job {
    const std::function<void()>& work;
    std::exception_ptr thrown;
};

void* Run(void* argument) {
    auto& job = *static_cast<Job*>(argument);
    try {
        job.work();
    } catch (...) {
        // An exception leaving a thread's start function would end the process, so it is kept and
        // rethrown after the join.
        job.thrown = std::current_exception();
    }
    return nullptr;
}

// The pthread calls return their error number and do not set errno.
void ThrowIfFailed(int error, const char* what) {
    if (error != 0) throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

void RunOnSmallStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ThrowIfFailed(pthread_attr_init(&attributes), "pthread_attr_init");
    const ScopeGuard destroy([&] { pthread_attr_destroy(&attributes); });
    ThrowIfFailed(pthread_attr_setstacksize(&attributes, bytes), "pthread_attr_setstacksize");
    Job job{work, nullptr};
    pthread_t thread{};
    ThrowIfFailed(pthread_create(&thread, &attributes, Run, &job), "pthread_create");
    ThrowIfFailed(pthread_join(thread, nullptr), "pthread_join");
    if (job.thrown) std::rethrow_exception(job.thrown);
}

}  // namespace kest::test
