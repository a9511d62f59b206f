#include "core/x_document.h"

#include <utility>

namespace kest {

void XDocument::SetPathName(const char* name) {
    m_pathName = XFullPath(name);
    SetTitle(XGetFileTitle(m_pathName));
}

std::unique_ptr<XFile> XDocument::GetFile(const char* name, uint32_t flags) {
    auto file = std::make_unique<XFile>();
    return file->Open(name, flags) ? std::move(file) : nullptr;
}

void XDocument::ReleaseFile(std::unique_ptr<XFile> file, bool abort) {
    abort ? file->Abort() : file->Close();
}

}  // namespace kest
