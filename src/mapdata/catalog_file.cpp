/*
 * Converts between the bytes of a catalog file and a tree of CatalogBranch. After a fixed header,
 * each branch record is followed directly by its leaves or by its child branches, so only the
 * counts tell where a branch ends. Reading goes on one shared ByteReader: a bad record marks it as
 * failed, the loop over child branches stops, and ParseCatalog checks once at the end and discards
 * the tree.
 */
#include "mapdata/catalog_file.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/clock.h"

namespace kest {
namespace {

constexpr std::string_view kTag = "KEST_CAT";
constexpr uint32_t kVersion = 0x01000000;
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kBranchRecordSize = 48;
constexpr uint32_t kLeafRecordSize = 24;
// Bounds the recursion of ReadBranch, so that endlessly nested records cannot exhaust the stack.
constexpr int kMaxDepth = 512;

CGeoRect ReadBox(ByteReader& reader) {
    CGeoRect box;
    box.left = reader.ReadI32();
    // The file holds top and bottom with the opposite sign. Negating in 64 bits avoids the
    // overflow that the lowest 32-bit value would cause.
    box.top = static_cast<int32_t>(-int64_t{reader.ReadI32()});
    box.right = reader.ReadI32();
    box.bottom = static_cast<int32_t>(-int64_t{reader.ReadI32()});
    return box;
}

void WriteBox(ByteWriter& writer, const CGeoRect& box) {
    writer.WriteI32(box.left);
    writer.WriteI32(static_cast<int32_t>(-int64_t{box.top}));
    writer.WriteI32(box.right);
    writer.WriteI32(static_cast<int32_t>(-int64_t{box.bottom}));
}

/// Adds a branch's name to `folder`, the folder name begun by the branches above it.
bool ContinuePath(std::string& folder, std::string_view name) {
    for (const char c : name) {
        // One folder name can be spread over several branches, so ".." is looked for only when a
        // backslash ends the name. A branch "." with a child ".\" adds up to ".." and is refused,
        // while "..A\" passes.
        if (c == '/' || (c == '\\' && folder == "..")) return false;
        folder = c == '\\' ? "" : folder + c;
    }
    return true;
}

void ReadLeaves(ByteReader& reader, CatalogBranch& branch, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        auto leaf = std::make_unique<CatalogLeaf>();
        leaf->name = reader.ReadFixedText(CatalogLeaf::kNameLength);
        leaf->bBox = ReadBox(reader);
        leaf->owner = &branch;
        // A leaf's name stands for a file in its folder, so a separator in it would point
        // elsewhere.
        if (leaf->name.find_first_of("/\\") != std::string::npos) reader.Fail();
        branch.leaves.push_back(std::move(leaf));
    }
    branch.iNumLeaves = static_cast<int32_t>(count);
}

// The folder is passed by value, so each sibling continues the name from their common parent and
// not from the sibling before.
std::unique_ptr<CatalogBranch> ReadBranch(ByteReader& reader, std::string folder, int depth) {
    auto branch = std::make_unique<CatalogBranch>();
    branch->name = reader.ReadFixedText(CatalogBranch::kNameLength);
    const int64_t branchCount = reader.CheckCount(reader.ReadI32(), kBranchRecordSize);
    const int32_t leafCount = reader.ReadI32();
    branch->MapType = reader.ReadU32();
    branch->bBox = ReadBox(reader);
    if (depth > kMaxDepth || !ContinuePath(folder, branch->name)) reader.Fail();

    // Leaves follow only a branch without child branches. Otherwise the stored leaf count goes
    // unused and iNumLeaves is summed from the children.
    if (branchCount == 0)
        ReadLeaves(reader, *branch, reader.CheckCount(leafCount, kLeafRecordSize));
    // The stored count covers all depths. With a count of 3, a first child that holds one branch
    // adds 2, a second without any adds 1, and the loop ends after two direct children.
    while (reader.Ok() && branch->iNumBranches < branchCount) {
        CatalogBranch& child =
            *branch->children.emplace_back(ReadBranch(reader, folder, depth + 1));
        child.parent = branch.get();
        branch->iNumBranches += child.iNumBranches + 1;
        branch->iNumLeaves += child.iNumLeaves;
    }
    return branch;
}

// The counts are written as they stand in the tree, so they must be up to date: ReadBranch relies
// on them to find the end of each branch.
void WriteBranch(ByteWriter& writer, const CatalogBranch& branch) {
    writer.WriteFixedText(branch.name, CatalogBranch::kNameLength);
    writer.WriteI32(branch.iNumBranches);
    writer.WriteI32(branch.iNumLeaves);
    writer.WriteU32(branch.MapType);
    WriteBox(writer, branch.bBox);
    for (const auto& leaf : branch.leaves) {
        writer.WriteFixedText(leaf->name, CatalogLeaf::kNameLength);
        WriteBox(writer, leaf->bBox);
    }
    for (const auto& child : branch.children) WriteBranch(writer, *child);
}

}  // namespace

std::unique_ptr<CatalogBranch> ParseCatalog(ByteSpan bytes) {
    ByteReader reader(bytes);
    if (reader.ReadText(kTag.size()) != kTag || reader.ReadU32() != kVersion) return nullptr;
    reader.Seek(kHeaderSize);
    auto drive = ReadBranch(reader, {}, 0);
    if (!reader.Ok() || drive->name.size() != 3 || !drive->name.ends_with(":\\")) return nullptr;
    return drive;
}

Bytes StoreCatalog(const CatalogBranch& root) {
    ByteWriter writer;
    writer.WriteText(kTag);
    // The tag's 8 bytes, these five words and the time below make up the 32 bytes of kHeaderSize,
    // which ParseCatalog skips to.
    for (const uint32_t word : {kVersion, kHeaderSize, kBranchRecordSize, kLeafRecordSize, 0U}) {
        writer.WriteU32(word);
    }
    writer.WriteU32(static_cast<uint32_t>(UnixTimeNow()));
    // The root itself gets no record; its drives follow one another at the top level.
    for (const auto& drive : root.children) WriteBranch(writer, *drive);
    return writer.Take();
}

}  // namespace kest
