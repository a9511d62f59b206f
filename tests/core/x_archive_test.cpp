/*
 * Checks the archive's byte format and its handling of bad input by storing values, comparing the
 * bytes and loading them again. Stored and Load run the same action against a memory file and a
 * disk file, so each action is executed twice and has to allow for that. Damaged or handmade bytes
 * go through Load or a memory file directly, and Thrown turns the resulting exception into text.
 * Objects that an archive creates belong to the test, which deletes them.
 */
#include "core/x_archive.h"

#include <gmock/gmock.h>

#include "core/x_array.h"
#include "core/x_list.h"
#include "core/x_map.h"
#include "core/x_mem_file.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"
#include "thrown.h"

namespace kest {
namespace {

using namespace std::string_literals;
using test::Thrown;
using Action = std::function<void(XArchive&)>;

// These run `action` on a memory file and on a real one, with the smallest buffer.

std::string Stored(const Action& action) {
    const test::TempFolder folder;
    XMemFile memory;
    XFile disk((folder / "archive").c_str(), XFile::kModeWrite);
    for (XFile* file : {static_cast<XFile*>(&memory), &disk}) {
        // The archive is destroyed at the end of each turn, which flushes its buffer into the file
        // before the bytes are compared.
        XArchive archive(file, XArchive::kStore, 0);
        action(archive);
    }
    disk.Close();
    std::string bytes(memory.GetLength(), '\0');
    memory.Seek(0, XFile::kBegin);
    memory.Read(bytes.data(), bytes.size());
    EXPECT_EQ(test::ReadText(folder / "archive"), bytes);
    return bytes;
}

// The bytes are taken by value because the memory file works on a writable buffer.
void Load(std::string bytes, const Action& action) {
    XMemFile memory(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    const test::TempFolder folder;
    XFile disk(folder.Write("archive", bytes).c_str(), XFile::kModeRead);
    for (XFile* file : {static_cast<XFile*>(&memory), &disk}) {
        XArchive archive(file, XArchive::kLoad, 0);
        action(archive);
    }
}

// Builds the tag that introduces a class: FF FF, then the schema and the name's length as two
// bytes each, low byte first, then the name. For "XObArray" the length bytes are 08 00.
std::string NewClass(const std::string& name, char schema = 0) {
    return "\xFF\xFF"s + schema + '\0' + static_cast<char>(name.size()) + '\0' + name;
}

TEST(XArchive, AnObjectIsWrittenOnceAndReadBackAsOne) {
    XDWordArray first, second;
    first.Add(1);
    first.Add(2);
    const std::string bytes = Stored([&](XArchive& archive) {
        archive << &first << &first << &second << static_cast<XObject*>(nullptr);
    });
    // The class takes index 1 and the first array index 2. The repeated pointer is therefore
    // stored as 2, the second array starts with 1 plus the class bit 0x8000 and has a count of 0,
    // and null is 0.
    EXPECT_EQ(bytes, "\xFF\xFF\0\0\x0B\0XDWordArray\2\0\1\0\0\0\2\0\0\0"s + "\2\0"s +
                         "\1\x80\0\0"s + "\0\0"s);

    Load(bytes, [](XArchive& archive) {
        XDWordArray *a, *again, *b, *none;
        archive >> a >> again >> b >> none;
        EXPECT_EQ(a, again);
        EXPECT_EQ(a->GetAt(1), 2u);
        EXPECT_EQ(b->GetSize(), 0);
        EXPECT_EQ(none, nullptr);
        // `again` is the same object as `a`, so it must not be deleted too.
        delete a;
        delete b;
    });
}

TEST(XArchive, StringsOfEveryLengthForm) {
    // Lengths up to 254 take one byte, and up to 0xFFFD a marker byte plus two. From 0xFFFE on,
    // four more bytes follow, since 0xFFFE in the two-byte field marks a wide string.
    for (const auto& [length, prefix] :
         {std::pair{0, 1}, {254, 1}, {255, 3}, {0xFFFD, 3}, {0xFFFE, 7}}) {
        XString text('x', length);
        // A zero in the middle shows that the length counts and not a terminator. The four-byte
        // time stored behind the string shows that reading stopped at the right place.
        if (length > 0) text.SetAt(length / 2, '\0');
        const std::string bytes = Stored([&](XArchive& archive) { archive << text << XTime(-2); });
        EXPECT_EQ(bytes.size(), length + prefix + 4u);
        Load(bytes, [&](XArchive& archive) {
            XString read = "old";
            XTime time;
            archive >> read >> time;
            EXPECT_EQ(read.View(), text.View());
            EXPECT_EQ(time.GetTime(), -2);
        });
    }
    // The wide form holds two UTF-16 units. The second, 0x20AC, is the euro sign, which becomes
    // the single byte 0x80.
    Load("\xFF\xFE\xFF\2a\0\xAC\x20"s, [](XArchive& archive) {
        XString wide;
        archive >> wide;
        EXPECT_STREQ(wide, "a\x80");
    });
}

TEST(XArchive, BigIndexesReachLateObjectsAndClasses) {
    // One class and 0x8000 objects use up the indexes to 0x8001. The byte array's class and
    // objects come after that, beyond the 15 bits that a two-byte tag has beside its class bit.
    std::vector<XWordArray> many(0x8000);
    XByteArray late[2];
    late[1].Add(7);
    XObArray all;
    for (XWordArray& array : many) all.Add(&array);
    for (XByteArray* array : {late, late + 1, late}) all.Add(array);

    Load(Stored([&](XArchive& archive) { all.Serialize(archive); }), [](XArchive& archive) {
        XObArray read;
        read.Serialize(archive);
        ASSERT_EQ(read.GetSize(), 0x8003);
        EXPECT_EQ(read.GetAt(0x8002), read.GetAt(0x8000));
        EXPECT_EQ(dynamic_cast<XByteArray&>(*read.GetAt(0x8001)).GetAt(0), 7);
        // The last entry repeats the one at 0x8000, so it is dropped before the loop deletes the
        // objects.
        read.RemoveAt(0x8002);
        for (XObject* object : read) delete object;
    });
}

TEST(XArchive, ListsAndMapsAddToWhatTheyHold) {
    XMapStringToString map;
    map["A"] = "1";
    map["R"] = "2";
    XStringList list;
    list.AddTail("x");
    const std::string bytes = Stored([&](XArchive& archive) {
        map.Serialize(archive);
        list.Serialize(archive);
    });
    // R comes before A because both keys share a bucket and the newer one is stored first.
    EXPECT_EQ(bytes, "\2\0\1R\0012\1A\0011\1\0\1x"s);
    // R can now come back from the archive alone. The list keeps its "x" and gains one more in
    // each of the two loads, which makes 3.
    map.RemoveKey("R");
    Load(bytes, [&](XArchive& archive) {
        map.Serialize(archive);
        list.Serialize(archive);
    });
    EXPECT_STREQ(map["R"], "2");
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(XArchive, BadInputThrowsItsCause) {
    const std::string array = NewClass("XObArray");
    std::string nested = array + "\1\0"s;
    // Each turn opens another array with one element that is itself an array. Such depth must end
    // in an exception before the recursion exhausts the stack.
    for (int i = 0; i < 100000; ++i) nested += "\1\x80\1\0"s;
    // Cause 3 stands for data that runs out, including huge counts with nothing behind them, 5 for
    // an index that doesn't fit, 6 for a class that can't be used and 7 for a schema that differs.
    const std::pair<std::string, int> cases[] = {
        {NewClass("XWordArray") + "\2\0\1\0"s, 3},
        {NewClass("XWordArray") + "\1\0\1"s, 3},  // Its one word cut in half.
        {NewClass("XDWordArray") + "\xFF\xFF\xFF\xFF\xFF\x7F", 3},
        {NewClass("XStringList") + "\1\0\xFF\xFF\xFF\xF0\xFF\xFF\x7F"s, 3},
        {"\5\0"s, 5},
        {"\0\x80"s, 5},
        {array + "\1\0\1\0"s, 5},    // An object tag for the class.
        {array + "\1\0\2\x80"s, 5},  // A class tag for the object.
        {nested, 5},
        {NewClass("xobarray"), 6},
        {NewClass(std::string(64, 'X')), 6},
        {NewClass("XObArray", 1), 7},
    };
    for (const auto& [bytes, cause] : cases) {
        Load(bytes, [&](XArchive& archive) {
            EXPECT_EQ(Thrown([&] { archive.ReadObject(nullptr); }),
                      "XArchiveException " + std::to_string(cause))
                << bytes.substr(0, 30);
        });
    }
    // The array itself is well formed, but the caller asks for another class.
    Load(array + "\0\0"s, [](XArchive& archive) {
        EXPECT_EQ(Thrown([&] { archive.ReadObject(&XObList::kClass); }), "XArchiveException 6");
    });
}

struct Versioned : XObject {
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override { schema = archive.GetObjectSchema(); }
    uint32_t schema = 0;
};
const XRuntimeClass Versioned::kClass =
    XRuntimeClass::Serializable<Versioned>("Versioned", &XObject::kClass, kVersionableSchema | 3);

TEST(XArchive, AVersionableClassLearnsTheStoredSchema) {
    // The archive finds classes by name, so this one has to be registered before loading.
    XClassInit(&Versioned::kClass);
    // The class is current at schema 3 but stored as 2. The second object refers back to the class
    // by its tag, so the archive must remember the 2 along with the class.
    Load(NewClass("Versioned", 2) + "\1\x80", [](XArchive& archive) {
        for (int i = 0; i < 2; ++i) {
            Versioned* object = nullptr;
            archive >> object;
            EXPECT_EQ(std::unique_ptr<Versioned>(object)->schema, 2u);
        }
        // Outside an object's Serialize there is no stored schema to report.
        EXPECT_EQ(archive.GetObjectSchema(), XArchive::kUnknownSchema);
    });
}

TEST(XArchive, LinesEndAtEitherBreak) {
    const std::string edge(123, 'e'), last(128, 'z');  // The CR LF straddles the buffer's end.
    Load("a\rb\n" + edge + "\r\n" + last, [&](XArchive& archive) {
        char buffer[9];
        // A positive limit drops the line break, and a negative one keeps it.
        EXPECT_STREQ(archive.ReadString(buffer, 8), "a");
        EXPECT_STREQ(archive.ReadString(buffer, -8), "b\n");
        XString line;
        for (const std::string& expected : {edge, last}) {
            EXPECT_TRUE(archive.ReadString(line));
            EXPECT_EQ(line.View(), expected);
        }
        EXPECT_FALSE(archive.ReadString(line));
        EXPECT_EQ(archive.ReadString(buffer, 8), nullptr);
    });
}

TEST(XArchive, ClosingLeavesTheFileBehindTheLastValueOrSaysWhyNot) {
    const test::TempFolder folder;
    XFile file(folder.Write("archive", "\1\0rest"s).c_str(), XFile::kModeRead);
    XArchive(&file, XArchive::kLoad).ReadCount();
    // The archive reads ahead into its buffer. When it is destroyed it must move the file back to
    // just behind the two bytes it consumed.
    EXPECT_EQ(file.GetPosition(), 2);

    ASSERT_TRUE(file.Open((folder / "archive").c_str(), XFile::kModeWrite));
    XArchive archive(&file, XArchive::kStore);
    XPtrArray plain;
    EXPECT_EQ(Thrown([&] { archive << &plain; }), "XNotSupportedException");
    // The count stays in the buffer, so the failing write doesn't show until Close flushes it.
    archive.WriteCount(1);
    const test::FailingWrite full;
    EXPECT_EQ(Thrown([&] { archive.Close(); }), "XFileException 13");
}

TEST(XArchive, SurvivesDamage) {
    XMapStringToString map;
    // The strings are 291 to 309 characters long, which brings the longer length prefix into the
    // damaged data.
    for (char c = 'a'; c < 'h'; ++c) map[XString(c)] = XString(c, 3 * c);
    const std::string good = Stored([&](XArchive& archive) { archive << &map; });
    test::ForEachDamage(AsBytes(good), [&](Bytes damaged) {
        XMemFile file(damaged.data(), damaged.size());
        XArchive archive(&file, XArchive::kLoad);
        const std::string thrown = Thrown([&] { delete archive.ReadObject(nullptr); });
        // Changed bytes may still load, but a copy of another length must be refused.
        EXPECT_TRUE(thrown.starts_with("XArchiveException") ||
                    (thrown == "nothing" && damaged.size() == good.size()))
            << thrown;
    });
}

}  // namespace
}  // namespace kest
