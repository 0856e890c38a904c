#pragma once
// Element images: the pictures stored in the element archives.
//
// A stored element is a GIF file whose six-byte signature ("GIF89a") is
// replaced by a 33-byte header; a reader puts "GIF89a" back in front of the
// bytes that follow the header and reads the result as a GIF. The header is
// ours and only informative (readers never trust it):
//
//   bytes  0..5   "QIROEL"
//   byte   6      layout version (1)
//   bytes  7..8   width, little-endian
//   bytes  9..10  height, little-endian
//   bytes 11..12  number of palette colours, little-endian
//   bytes 13..16  CRC-32 of the stored bytes after the header
//   bytes 17..21  the element's five-character code (ASCII, "?" otherwise)
//   bytes 22..32  zero
//
// At most 256 colours, so the GIF holds the picture exactly.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace qiro {

class ElementImage {
public:
    static constexpr int kHeaderSize = 33;
    static constexpr int kVersion = 1;

    struct Header {
        int version = 0;
        int width = 0;
        int height = 0;
        int colours = 0;
        quint32 crc = 0;
        QString code;
    };

    // The stored form of a picture of at most 256 colours; empty when the
    // picture is null, too large for a GIF or has more colours.
    static QByteArray encode(const QImage& picture, const QString& code);
    // The picture as a 24-bit bitmap (Format_BGR888), or a null image when the
    // bytes are shorter than the header or what follows is not a GIF.
    static QImage decode(const QByteArray& stored);
    // The header of an element written by encode(); nullopt when the bytes
    // are too short or do not begin with our mark.
    static std::optional<Header> header(const QByteArray& stored);
    // The picture shown in a grid in place of an element that cannot be read:
    // a grey frame crossed from corner to corner on white.
    static QImage placeholder(QSize size);
};

} // namespace qiro
