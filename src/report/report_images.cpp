// The picture formats: BMP and JPG through Qt's writers, GIF through giflib, TIFF through
// libtiff (one file, one directory per page).
#include <gif_lib.h>
#include <tiffio.h>

#include <QBuffer>
#include <QImageWriter>

#include "core/product.h"
#include "report/report_export.h"
#include "report/report_raster.h"

namespace wattora {
namespace {

int WriteToDevice(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* device = static_cast<QIODevice*>(gif->UserData);
  return int(device->write(reinterpret_cast<const char*>(bytes), length));
}

bool WriteGif(const QImage& picture, QIODevice& device) {
  const QImage indexed = ReduceToPalette(picture);
  const QList<QRgb> table = indexed.colorTable();
  // giflib wants a power of two entries.
  int entries = 2;
  while (entries < table.size()) entries *= 2;
  std::vector<GifColorType> colours(entries, GifColorType{255, 255, 255});
  for (int i = 0; i < table.size(); ++i)
    colours[i] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                  GifByteType(qBlue(table[i]))};
  int error = 0;
  GifFileType* gif = EGifOpen(&device, WriteToDevice, &error);
  if (!gif) return false;
  EGifSetGifVersion(gif, true);  // GIF89a, what every reader expects today
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  bool ok =
      map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
      EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) ==
         GIF_OK;
  if (map) GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool WriteQtPicture(const QImage& picture, const char* format, int quality, QIODevice& device) {
  QImageWriter writer(&device, format);
  if (quality > 0) writer.setQuality(quality);
  return writer.write(picture);
}

// libtiff seeks and reads back what it wrote, so the file is built in memory.
tmsize_t TiffRead(thandle_t h, void* data, tmsize_t size) {
  return tmsize_t(static_cast<QBuffer*>(h)->read(static_cast<char*>(data), size));
}
tmsize_t TiffWrite(thandle_t h, void* data, tmsize_t size) {
  return tmsize_t(static_cast<QBuffer*>(h)->write(static_cast<const char*>(data), size));
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* buffer = static_cast<QBuffer*>(h);
  qint64 base = whence == SEEK_CUR ? buffer->pos() : whence == SEEK_END ? buffer->size() : 0;
  const qint64 target = base + qint64(offset);
  if (target > buffer->size()) {
    // Seeking past the end leaves a gap that later writes fill.
    buffer->seek(buffer->size());
    buffer->write(QByteArray(target - buffer->size(), '\0'));
  }
  return buffer->seek(target) ? toff_t(target) : toff_t(-1);
}
int TiffClose(thandle_t) {
  return 0;
}
toff_t TiffSize(thandle_t h) {
  return toff_t(static_cast<QBuffer*>(h)->size());
}
int TiffMap(thandle_t, void**, toff_t*) {
  return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

bool WriteTiff(const std::vector<QImage>& pages, int dpi, QIODevice& device) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadWrite);
  TIFF* tiff = TIFFClientOpen("report", "w", &buffer, TiffRead, TiffWrite, TiffSeek, TiffClose,
                              TiffSize, TiffMap, TiffUnmap);
  if (!tiff) return false;
  bool ok = true;
  for (size_t n = 0; ok && n < pages.size(); ++n) {
    const QImage rgb = pages[n].convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, uint16_t(n), uint16_t(pages.size()));
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(dpi));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(dpi));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_SOFTWARE, kProgramTitle);
    for (int y = 0; ok && y < rgb.height(); ++y)
      ok = TIFFWriteScanline(tiff, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0) == 1;
    ok = ok && TIFFWriteDirectory(tiff) == 1;
  }
  TIFFClose(tiff);
  return ok && device.write(bytes) == bytes.size();
}

}  // namespace

bool WriteReportPicture(const PreparedReport& report, ReportFormat format, QIODevice& device,
                        const std::vector<int>& pages, const ExportSettings& settings) {
  std::vector<QImage> pictures;
  for (int page : pages) pictures.push_back(RasterisePage(report, page, settings.dpi));
  if (pictures.empty()) return false;
  switch (format) {
    case ReportFormat::Tiff:
      return WriteTiff(pictures, settings.dpi, device);
    case ReportFormat::Gif:
      return WriteGif(StackPages(pictures), device);
    case ReportFormat::Bmp:
      return WriteQtPicture(StackPages(pictures), "bmp", -1, device);
    case ReportFormat::Jpg:
      return WriteQtPicture(StackPages(pictures), "jpeg", settings.jpgQuality, device);
    default:
      return false;
  }
}

}  // namespace wattora
