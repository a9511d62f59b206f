#include "handheld/palmbridge/package/map_data_section.h"

#include <algorithm>
#include <span>

#include "handheld/palmbridge/errors.h"
#include "platform/base/byte_reader.h"

namespace kest::palmbridge {
namespace {

constexpr size_t kHeaderSize = 1024;
constexpr uint32_t kVersion = 1;
constexpr size_t kOffsetSize = 4;
constexpr size_t kTypeSize = 4;
constexpr size_t kDescriptorOffsets[] = {480, 600, 660, 720, 784, 848, 912, 976};
constexpr uint32_t ImageSet::*kDescriptorNumbers[] = {
    &ImageSet::bitsPerPixel, &ImageSet::imagesPerCell, &ImageSet::across,
    &ImageSet::down,         &ImageSet::width,         &ImageSet::height};

ImageSet ReadDescriptor(ByteSpan slot) {
    ByteReader reader(slot);
    ImageSet set{reader.ReadFixedText(kTypeSize)};
    for (const auto number : kDescriptorNumbers) set.*number = reader.ReadU32();
    return set;
}

Bytes WriteDescriptor(const ImageSet& set) {
    ByteWriter writer;
    writer.WriteFixedText(set.type, kTypeSize);
    for (const auto number : kDescriptorNumbers) writer.WriteU32(set.*number);
    return writer.Take();
}

/// Makes room for the set's images, if the section can hold an offset for each.
void ReserveImages(ImageSet& set, size_t sectionSize) {
    const double count = double{1} * set.imagesPerCell * set.across * set.down;
    if (count * kOffsetSize > sectionSize) throw CMiscException(Text::UnreadableKsqOffsets);
    set.images.resize(static_cast<size_t>(count));
}

}  // namespace

void MapDataSection::Parse(ByteSpan data) {
    ByteReader reader(data);
    m_header = reader.ReadBytes(kHeaderSize);
    if (!reader.Ok()) throw CMiscException(Text::UnreadableKsqHeader);
    if (ByteReader(m_header).ReadU32() != kVersion) throw CMiscException(Text::BadKsqVersion);

    for (size_t i = 0; i < m_sets.size(); ++i) {
        m_sets[i] = ReadDescriptor(data.subspan(kDescriptorOffsets[i]));
        ReserveImages(m_sets[i], data.size());
    }

    std::vector<size_t> offsets(ImageCount());
    std::ranges::generate(offsets, [&] { return reader.ReadU32(); });
    if (!reader.Ok()) throw CMiscException(Text::UnreadableKsqOffsets);
    offsets.push_back(data.size());

    auto offset = offsets.begin();
    for (ImageSet& set : m_sets) {
        for (Bytes& image : set.images) {
            const size_t begin = *offset;
            const size_t end = *++offset;
            if (&set == &m_sets[kReliefSet] || begin == end) continue;
            if (begin > end || end > data.size()) throw CMiscException(Text::UnreadableImage);
            image = ToBytes(data.subspan(begin, end - begin));
        }
    }
}

void MapDataSection::Write(ByteWriter& writer) const {
    Bytes header = m_header;
    for (size_t i = 0; i < m_sets.size(); ++i) {
        std::ranges::copy(WriteDescriptor(m_sets[i]), &header.at(kDescriptorOffsets[i]));
    }
    writer.WriteBytes(header);

    size_t offset = kHeaderSize + kOffsetSize * ImageCount();
    for (const ImageSet& set : m_sets) {
        for (const Bytes& image : set.images) {
            writer.WriteU32(offset);
            offset += image.size();
        }
    }
    if (offset > UINT32_MAX) throw CMiscException(Text::BadKsqSize);
    for (const ImageSet& set : m_sets) {
        for (const Bytes& image : set.images) writer.WriteBytes(image);
    }
}

size_t MapDataSection::Length() const {
    size_t length = kHeaderSize;
    for (const ImageSet& set : m_sets) {
        for (const Bytes& image : set.images) length += kOffsetSize + image.size();
    }
    return length;
}

std::vector<ImageSet*> MapDataSection::TileSets() {
    std::vector<ImageSet*> sets{&m_sets.front()};
    for (ImageSet& set : std::span(m_sets).subspan(kReliefSet + 1)) {
        if (!set.type.empty()) sets.push_back(&set);
    }
    return sets;
}

size_t MapDataSection::ImageCount() const {
    size_t count = 0;
    for (const ImageSet& set : m_sets) count += set.images.size();
    return count;
}

}  // namespace kest::palmbridge
