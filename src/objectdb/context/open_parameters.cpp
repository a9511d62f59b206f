#include "objectdb/context/open_parameters.h"

namespace kest::orbisdb {

hlvstring_t hlvCOdbInit::PathOf(const hlvstring_t& file) const {
    if (m_strFolder.length() == 0 || file.view().starts_with(u"REMOTE:")) return file;
    hlvstring_t folder = m_strFolder;
    folder.trim_right(m_bRemote ? u"\\ \t" : u"/\\ \t");
    return folder + (m_bRemote ? u"\\" : u"/") + file;
}

}  // namespace kest::orbisdb
