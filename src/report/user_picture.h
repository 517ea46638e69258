#pragma once
// The one way a picture the user chose (the company logo) is read: by content, from a regular
// file of bounded size, only in the raster formats the logo picker offers, with bounded
// pixels. Vector formats are never read from a user's file: an SVG may point at other files
// and a recorded picture replays whatever it holds.
#include <QImage>
#include <string>

namespace wattora {

inline constexpr size_t kMaxUserPictureBytes = 16 * 1024 * 1024;
// Pixels of the decoded picture (a 4000 x 4000 photograph); larger ones are refused before
// they are decoded.
inline constexpr qint64 kMaxUserPicturePixels = 16'000'000;
// The loaded picture is kept at most this wide or high: the logo's box at 300 dpi is about
// 780 pixels wide, so nothing printed is lost and every later rendering stays small.
inline constexpr int kMaxUserPictureSide = 1600;

// Null when the file is missing, not a regular file, too large, of a format not offered, or
// does not decode.
QImage LoadUserPicture(const std::string& path);

}  // namespace wattora
