#include "report/user_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "persistence/user_file.h"

namespace wattora {
namespace {

// The raster formats among the picker's file types, as the image readers name them. The
// metafiles it also offers have no reader here, so they never decode.
bool IsOfferedFormat(const QByteArray& format) {
  static const QByteArray kFormats[] = {"png", "gif", "jpeg", "jpg", "bmp", "ico"};
  for (const QByteArray& f : kFormats)
    if (format == f) return true;
  return false;
}

}  // namespace

QImage LoadUserPicture(const std::string& path) {
  if (path.empty()) return {};
  // Regular files only, read without blocking: a FIFO or a device never stalls the report.
  const UserFileRead read = ReadUserFile(path, kMaxUserPictureBytes);
  if (!read.ok()) return {};
  QByteArray bytes = QByteArray::fromStdString(read.bytes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The content decides; the name's extension is only the user's guess.
  const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
  if (!IsOfferedFormat(format)) return {};
  buffer.seek(0);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  reader.setAutoTransform(true);
  // The size a header claims is checked before anything is allocated for it.
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxUserPicturePixels) return {};
  // Up to eight bytes a pixel (a 16-bit PNG decodes to 64-bit colour).
  reader.setAllocationLimit(int(kMaxUserPicturePixels * 8 / (1024 * 1024)) + 1);
  QImage image = reader.read();
  if (image.isNull() || qint64(image.width()) * image.height() > kMaxUserPicturePixels) return {};
  if (image.width() > kMaxUserPictureSide || image.height() > kMaxUserPictureSide)
    image = image.scaled(kMaxUserPictureSide, kMaxUserPictureSide, Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
  return image;
}

}  // namespace wattora
