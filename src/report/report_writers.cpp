#include "report/report_writers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include "persistence/user_file.h"

namespace wattora {
namespace {

QByteArray TrailerValue(const QByteArray& trailer, const char* key) {
  static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
  const int at = trailer.indexOf(key);
  if (at < 0) return {};
  const auto match = number.match(QString::fromLatin1(trailer.mid(at + qstrlen(key), 24)));
  return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// The PDF writer has no author or subject; an incremental update (the standard way to amend
// a PDF) replaces its document information with one that has them.
bool AddDocumentInfo(QByteArray& pdf, const QByteArray& author, const QByteArray& subject) {
  const int trailerAt = pdf.lastIndexOf("trailer");
  const int startxrefAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startxrefAt < trailerAt) return false;
  const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
  const QByteArray info = TrailerValue(trailer, "/Info");
  const QByteArray root = TrailerValue(trailer, "/Root");
  const QByteArray size = TrailerValue(trailer, "/Size");
  const QByteArray previous = TrailerValue(pdf.mid(startxrefAt), "startxref");
  if (info.isEmpty() || root.isEmpty() || size.isEmpty() || previous.isEmpty()) return false;
  // Keep what the writer put in its dictionary (title, creator, producer, date).
  const int objectAt = pdf.indexOf("\n" + info + " 0 obj");
  const int open = objectAt < 0 ? -1 : pdf.indexOf("<<", objectAt);
  const int close = open < 0 ? -1 : pdf.indexOf(">>", open);
  if (close < 0) return false;
  const QByteArray entries = pdf.mid(open + 2, close - open - 2);

  if (!pdf.endsWith('\n')) pdf.append('\n');
  const qsizetype objectOffset = pdf.size();
  pdf += info + " 0 obj\n<<" + entries + "/Author (" + author + ")\n/Subject (" + subject +
         ")\n>>\nendobj\n";
  const qsizetype xrefOffset = pdf.size();
  pdf += "xref\n" + info + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<<\n/Size " + size + "\n/Info " + info + " 0 R\n/Root " + root +
         " 0 R\n/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) +
         "\n%%EOF\n";
  return true;
}

}  // namespace

bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral(" "));
    if (!PaintReportPages(pdf, report, range.first, range.last)) return false;
  }
  if (!AddDocumentInfo(bytes, " ", "Report")) return false;
  return device.write(bytes) == bytes.size();
}

bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error) {
  return WriteUserFile(path, [&](QIODevice& device) { return WriteReportPdf(report, device, range); },
                       error);
}

}  // namespace wattora
