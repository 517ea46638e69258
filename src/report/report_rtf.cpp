// RTF: every object in a frame at its place on the page (twips from the paper's corner), the
// pictures as PNG, one page break between the pages. Word and LibreOffice Writer read frames
// positioned this way.
#include <QBuffer>
#include <QDateTime>
#include <string>

#include "core/product.h"
#include "report/report_export.h"
#include "report/report_page.h"
#include "report/report_text.h"

namespace wattora {
namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;

int Twips(double mm) {
  return qRound(mm * kTwipsPerMm);
}

std::string Frame(const QRectF& mm, bool exactHeight) {
  return "\\pard\\plain\\phpg\\pvpg\\posx" + std::to_string(Twips(mm.left())) + "\\posy" +
         std::to_string(Twips(mm.top())) + "\\absw" + std::to_string(Twips(mm.width())) + "\\absh" +
         (exactHeight ? "-" : "") + std::to_string(Twips(mm.height())) + "\\nowrap\\dxfrtext0";
}

std::string ColourIndex(const std::string& name) {
  return name == "silver" ? "2" : "1";
}

std::string TextObject(const PreparedObject& p) {
  const ReportObject& o = *p.object;
  bool oneLine = false;
  const QRectF box = TextRectMm(p, &oneLine);
  std::string rtf = "{" + Frame(box, false);
  rtf += o.align == ReportAlign::Right        ? "\\qr"
         : o.align == ReportAlign::PageCentre ? "\\qc"
                                              : "\\ql";
  rtf += "\\sl-" + std::to_string(Twips(p.FontSize() * 25.4 / 72 * 1.15)) + "\\slmult0";
  rtf += "\\f0\\fs" + std::to_string(qRound(p.FontSize() * 2));
  if (o.bold) rtf += "\\b";
  if (o.underline) rtf += "\\ul";
  rtf += " " + RtfEscape(p.text.toStdString()) + "\\par}\n";
  return rtf;
}

std::string RectObject(const PreparedObject& p) {
  const ReportObject& o = *p.object;
  std::string rtf = "{" + Frame(PaperRectMm(o), true);
  if (!o.frame.empty()) {
    const std::string border = "\\brdrs\\brdrw15\\brdrcf" + ColourIndex(o.frame) + "\\brsp0";
    rtf += "\\brdrt" + border + "\\brdrl" + border + "\\brdrb" + border + "\\brdrr" + border;
  }
  rtf += "\\fs2\\par}\n";
  return rtf;
}

std::string PictureObject(const PreparedObject& p) {
  const auto [png, pixels] = ObjectPng(p);
  const QRectF mm = PictureRectMm(p);
  std::string rtf = "{" + Frame(mm, true) + "\\ql\\fs2{\\pict\\pngblip\\picw" +
                    std::to_string(pixels.width()) + "\\pich" + std::to_string(pixels.height()) +
                    "\\picwgoal" + std::to_string(Twips(mm.width())) + "\\pichgoal" +
                    std::to_string(Twips(mm.height())) + "\n";
  const QByteArray hex = png.toHex();
  for (qsizetype at = 0; at < hex.size(); at += 128) rtf += hex.mid(at, 128).toStdString() + "\n";
  rtf += "}\\par}\n";
  return rtf;
}

}  // namespace

bool WriteReportRtf(const PreparedReport& report, QIODevice& device, PageRange range) {
  const QDateTime now = QDateTime::currentDateTime();
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
      "{\\fonttbl{\\f0\\fswiss\\fcharset0\\fprq2 " +
      std::string(kReportFont) +
      ";}}\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green192\\blue192;}\n"
      "{\\*\\generator " +
      RtfEscape(kProgramTitle) +
      ";}\n"
      "{\\info{\\title " +
      RtfEscape(kProgramTitle) + "}{\\doccomm " + RtfEscape(kProgramTitle) +
      "}"
      "{\\creatim\\yr" +
      std::to_string(now.date().year()) + "\\mo" + std::to_string(now.date().month()) + "\\dy" +
      std::to_string(now.date().day()) + "\\hr" + std::to_string(now.time().hour()) + "\\min" +
      std::to_string(now.time().minute()) +
      "}}\n"
      "\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567\\viewkind1\n";
  // One page break between the pages.
  const auto pageStart = [first = range.first](int page) {
    return page > first ? std::string("\\pard\\plain\\fs2\\page\\par\n") : std::string();
  };
  rtf += PagesMarkup(report, range, {pageStart, nullptr, TextObject, RectObject, PictureObject});
  rtf += "\\pard\\plain\\fs2\\par}\n";
  return WriteText(device, rtf);
}

}  // namespace wattora
