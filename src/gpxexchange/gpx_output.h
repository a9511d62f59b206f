#pragma once

#include <string>
#include <string_view>

#include "gpxexchange/gpx_time.h"
#include "gpxexchange/typed/field.h"
#include "gpxexchange/xml/xml_content.h"

namespace kest::tracklane {

/// A namespace, and what its names start with in a tag.
struct Vocabulary {
    const char16_t* uri;
    std::u16string_view prefix;
};

inline constexpr Vocabulary kGpx{u"http://www.topografix.com/GPX/1/1", u""};
/// The published name has no final slash, but the handheld's other software expects one.
inline constexpr Vocabulary kGeoCache{u"http://www.groundspeak.com/cache/1/0/", u"groundspeak:"};
inline constexpr Vocabulary kMultimedia{u"http://www.halvoren.example/GPX/1/1/MultimediaExtention",
                                        u""};

/// Writes the elements of one vocabulary to a document. Whatever the document refuses is thrown.
class GpxOutput {
public:
    /// Throws when no document is open.
    GpxOutput(hlvBCXmlContent* document, const Vocabulary& vocabulary);

    void Start(const char16_t* name, const hlvCXmlAttributes& attributes = {}) const;
    void End(const char16_t* name) const;

    template <class T>
    void Element(const char16_t* name, const T& value,
                 const hlvCXmlAttributes& attributes = {}) const {
        Start(name, attributes);
        Require(Write(value));
        End(name);
    }

    /// Nothing for a NULL column.
    template <class T, class Codec>
    void Column(const char16_t* name, const hlvCRuzFieldRO<T, Codec>& column,
                const hlvCXmlAttributes& attributes = {}) const {
        if (!column.IsNull()) Element(name, column.Get(), attributes);
    }

private:
    std::u16string QualifiedName(const char16_t* name) const {
        return std::u16string(m_vocabulary.prefix) + name;
    }

    bool Write(const char16_t* text) const { return m_document->Characters(text); }
    bool Write(int32_t number) const { return m_document->CharactersInt(number); }
    bool Write(double number) const { return m_document->CharactersDouble(number); }
    bool Write(FileTime time) const { return Write(GpxTime(time).ToText()); }
    bool Write(hlvGpsFix_t fix) const { return Write(fix.ToString()); }

    hlvBCXmlContent* m_document;
    Vocabulary m_vocabulary;
};

/// The attributes "lat" and "lon" of a record with those columns.
template <class Position>
hlvCXmlAttributes PositionAttributes(const Position& position) {
    hlvCXmlAttributes attributes;
    attributes.AddDouble(kGpx.uri, u"lat", u"lat", position.get_Latitude().Get());
    attributes.AddDouble(kGpx.uri, u"lon", u"lon", position.get_Longitude().Get());
    return attributes;
}

}  // namespace kest::tracklane
