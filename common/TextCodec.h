#pragma once
// The text codec of every data file.
//
// Files are Windows-1252. Reading also accepts a file that is valid UTF-8 and
// holds at least one multi-byte sequence (or a UTF-8 byte-order mark): such a
// file is read as UTF-8. Writing uses Windows-1252 whenever it can hold the
// text and reads it back unchanged; otherwise the text is written as UTF-8, so
// nothing is ever lost. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 controls of the same value
// and encode back to them, so every byte string survives a round trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qiro {

class TextCodec {
public:
    static QString decode(QByteArrayView bytes);
    static QByteArray encode(const QString& text);

    static QString decodeCp1252(QByteArrayView bytes);
    // Windows-1252 bytes of text; ok is false when a character has no byte.
    static QByteArray encodeCp1252(const QString& text, bool* ok = nullptr);
    static bool isValidUtf8(QByteArrayView bytes);
    // True when bytes hold a byte above 0x7F and all of it is valid UTF-8.
    static bool looksLikeUtf8(QByteArrayView bytes);
};

} // namespace qiro
