#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kest {

// Each of these reports its own failure to the user and then returns a null result.

/// Decodes a .jpg, .bmp, .tif, .gif or .png file to 24 bits, reduced to fit `box`.
QImage ReadPhotoFile(const QString& path, QSize box);

/// A 24-bit copy of `photo` that fits `box`. It is never enlarged, and an empty box sets no limit.
QImage ReducePhoto(const QImage& photo, QSize box);

/// To and from the JPEG form in which a note stores its photo.
QByteArray EncodePhoto(const QImage& photo);
QImage DecodePhoto(const QByteArray& jpeg);

}  // namespace kest
