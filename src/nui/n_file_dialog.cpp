/*
 * Builds a prompt from title, filter, folder and name, passes it to the platform's file chooser
 * and keeps the paths that come back. Opening and saving share PromptFor and Remember. A cancelled
 * dialog returns false and leaves the paths of the earlier choice in place.
 */
#include "nui/n_file_dialog.h"

#include "platform/services/prompts.h"

namespace kest {
namespace {

constexpr struct {
    const char* extension;
    const char* description;
} kFileTypes[] = {
    {"kso", "KEST KSO Files"}, {"ksq", "KEST KSQ Files"},       {"jpg", "JPEG Image Files"},
    {"txt", "Text Files"},     {"gpx", "GPX Geocaching Files"},
};

// Gives description and pattern, split by bars and closed by two: "txt" becomes "Text Files
// (*.txt)|*.txt||". An extension that is not in the table, or is in capitals, gets the pattern
// without a description.
QString FilterFor(const QString& extension) {
    if (extension.isEmpty()) return "All files (*.*)|*.*||";
    const QString patterns = QString("(*.%1)|*.%1||").arg(extension);
    for (const auto& type : kFileTypes) {
        // The brackets matter: a char added straight to the description would move the pointer
        // instead of joining text.
        if (extension == type.extension) return type.description + (' ' + patterns);
    }
    return patterns;
}

FilePrompt PromptFor(const char* title, const Path& folder, const QString& fileName,
                     const QString& extension) {
    return {.title = title,
            .filter = FilterFor(extension),
            .folder = folder,
            .fileName = fileName,
            .defaultExtension = extension};
}

}  // namespace

bool NFileDialog::OpenFile(const Path& folder, const QString& fileName, bool multiple,
                           const QString& extension) {
    FilePrompt prompt = PromptFor("Open File", folder, fileName, extension);
    prompt.allowSeveral = multiple;
    return Remember(ChooseFileToOpen(prompt), multiple);
}

bool NFileDialog::SaveFile(const Path& folder, const QString& fileName, const QString& extension) {
    return Remember(ChooseFileToSave(PromptFor("Save File", folder, fileName, extension)), false);
}

bool NFileDialog::Remember(const std::optional<FileChoice>& choice, bool multiple) {
    if (!choice) return false;
    m_path = choice->path;
    m_paths = choice->furtherPaths;
    // The first path is kept apart from the further ones, so it goes in front to make the list
    // complete.
    if (multiple) m_paths.insert(m_paths.begin(), m_path);
    return true;
}

}  // namespace kest
