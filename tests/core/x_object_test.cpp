/*
 * Tests the run-time class records, the texts and causes of exceptions, and the rectangle
 * functions. The records serve both for checked casts and for creating objects by class name. The
 * exception cases use Thrown, which also deletes what it caught, and the rectangle case carries
 * its results from one step to the next.
 */
#include "core/x_object.h"

#include <gtest/gtest.h>

#include "core/string_table.h"
#include "core/x_array.h"
#include "core/x_file_find.h"
#include "core/x_mem_file.h"
#include "core/x_rect.h"
#include "thrown.h"

namespace kest {
namespace {

using test::Thrown;

TEST(XObject, RecordsKnowTheirBasesAndCreateObjects) {
    XMemFile file;
    EXPECT_TRUE(file.IsKindOf(&XObject::kClass));
    EXPECT_EQ(XDynamicDownCast(&XFile::kClass, &file), &file);
    EXPECT_EQ(XDynamicDownCast(&XFileFind::kClass, &file), nullptr);
    EXPECT_EQ(XDynamicDownCast(&XFile::kClass, nullptr), nullptr);

    // A class can have a record and still offer no way to create objects. Such a class is not
    // found by name either.
    EXPECT_EQ(XPtrArray::kClass.CreateObject(), nullptr);
    EXPECT_EQ(XFindClass("XPtrArray"), nullptr);
    const std::unique_ptr<XObject> created(XFindClass("XStringArray")->CreateObject());
    EXPECT_TRUE(created->IsKindOf(&XStringArray::kClass));

    // The creator throws, and CreateObject has to turn that into null instead of passing it on.
    const XRuntimeClass failing{"Failing", 1, 0,
                                []() -> XObject* { XThrowFileException(XFileException::kGeneric); },
                                &XObject::kClass};
    EXPECT_EQ(failing.CreateObject(), nullptr);
}

TEST(XException, MessagesNameTheFileAndFitTheBuffer) {
    char text[12];
    uint32_t help = 0;
    EXPECT_TRUE(
        XFileException(XFileException::kDiskFull).GetErrorMessage(text, sizeof text, &help));
    // The buffer of 12 holds 11 characters and the terminator, so the message is cut there.
    EXPECT_STREQ(text, "Disk full w");
    EXPECT_EQ(help, 61869u);
    // An exception without a message returns false and empties the buffer, so the old text can't
    // be mistaken for its own.
    EXPECT_FALSE(XException().GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");

    EXPECT_STREQ(XArchiveException(XArchiveException::kBadIndex).GetMessage(),
                 "an unnamed file has a bad format.");
    EXPECT_STREQ(XMemoryException().GetMessage(), "Out of memory.");
}

TEST(XException, ErrorNumbersMapToCauses) {
    // Zero means that no error happened, so nothing is thrown. Numbers without a cause of their
    // own become cause 1.
    EXPECT_EQ(Thrown([] { XFileException::ThrowOsError(0); }), "nothing");
    EXPECT_EQ(Thrown([] { XFileException::ThrowOsError(32); }), "XFileException 11");
    EXPECT_EQ(Thrown([] { XFileException::ThrowOsError(1); }), "XFileException 1");
    EXPECT_EQ(Thrown([] { XFileException::ThrowErrno(EDEADLK); }), "XFileException 11");
    EXPECT_EQ(Thrown([] { XFileException::ThrowErrno(ENAMETOOLONG); }), "XFileException 1");
    // Thrown has deleted the first exception by the second round, and throwing must work again.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(Thrown(XThrowMemoryException), "XMemoryException");
}

TEST(XRect, UnionAndIntersectionNormaliseAndIgnoreEmptyRectangles) {
    XRect target, empty{9, 9, 9, 20}, reversed{5, 0, 1, 4}, touching{5, 2, 8, 6};
    EXPECT_TRUE(XUnionRect(target, empty, reversed));
    EXPECT_EQ(target, (XRect{1, 0, 5, 4}));
    // The call also puts the sides of its arguments in order, so {5, 0, 1, 4} itself has become
    // {1, 0, 5, 4}.
    EXPECT_EQ(reversed, target);
    // The two meet at x = 5 without overlapping, which counts as no intersection and clears the
    // target.
    EXPECT_FALSE(XIntersectRect(target, reversed, touching));
    EXPECT_EQ(target, XRect{});
    // Each side moves outward by its own amount: {5, 2, 8, 6} becomes {4, 2, 10, 9}, which now
    // overlaps by one column.
    touching.InflateRect(1, 0, 2, 3);
    EXPECT_TRUE(XIntersectRect(target, reversed, touching));
    EXPECT_EQ(target, (XRect{4, 2, 5, 4}));
    EXPECT_TRUE(XUnionRect(target, reversed, touching));
    EXPECT_EQ(target, (XRect{1, 0, 10, 9}));
}

}  // namespace
}  // namespace kest
