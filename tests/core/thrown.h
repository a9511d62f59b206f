#pragma once

#include <string>

#include "core/x_exception.h"

namespace kest::test {

/// The class and cause of what `action` throws, such as "XFileException 2", or "nothing".
template <typename Action>
std::string Thrown(Action action) {
    try {
        action();
        return "nothing";
    } catch (XException* failure) {
        std::string name = failure->GetRuntimeClass()->className;
        if (auto* file = dynamic_cast<XFileException*>(failure))
            name += " " + std::to_string(file->m_cause);
        if (auto* archive = dynamic_cast<XArchiveException*>(failure))
            name += " " + std::to_string(archive->m_cause);
        failure->Delete();
        return name;
    }
}

}  // namespace kest::test
