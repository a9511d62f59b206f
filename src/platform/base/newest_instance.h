#pragma once

#include <vector>

namespace kest {

/// A base for classes of which the program has one at a time, and that code without a pointer to
/// it must reach. Constructing one puts it in force; destroying it brings back the one before.
template <typename T>
class NewestInstance {
public:
    NewestInstance(const NewestInstance&) = delete;
    NewestInstance& operator=(const NewestInstance&) = delete;

    /// Null when none is alive.
    static T* Newest() { return Living().empty() ? nullptr : static_cast<T*>(Living().back()); }

protected:
    NewestInstance() { Living().push_back(this); }
    ~NewestInstance() { std::erase(Living(), this); }

private:
    static std::vector<NewestInstance*>& Living() {
        static std::vector<NewestInstance*> living;
        return living;
    }
};

}  // namespace kest
