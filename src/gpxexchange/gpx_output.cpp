/*
 * Passes start and end tags to the document with the vocabulary's namespace and prefix added, and
 * turns a refusal into an exception through Require, so callers have no result to check.
 */
#include "gpxexchange/gpx_output.h"

namespace kest::tracklane {

GpxOutput::GpxOutput(hlvBCXmlContent* document, const Vocabulary& vocabulary)
    : m_document(document), m_vocabulary(vocabulary) {
    Require(document != nullptr);
}

void GpxOutput::Start(const char16_t* name, const hlvCXmlAttributes& attributes) const {
    Require(
        m_document->StartElement(m_vocabulary.uri, name, QualifiedName(name).c_str(), &attributes));
}

void GpxOutput::End(const char16_t* name) const {
    Require(m_document->EndElement(m_vocabulary.uri, name, QualifiedName(name).c_str()));
}

}  // namespace kest::tracklane
