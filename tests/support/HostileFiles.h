#pragma once
// Builders of hostile input for the tests and the fuzzing seeds: ZIP
// archives written byte by byte (so that a member may declare another size
// than it holds, or claim to be encrypted), small drawing files made of
// such members, and damaged pictures.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace qiro::test {

struct RawMember {
    QByteArray name;
    QByteArray data;
    bool deflate = true;
    qint64 declaredSize = -1; // the uncompressed size written in the headers (-1: the real one)
    quint16 flags = 0;        // general purpose flags (bit 0: encrypted)
};

// A ZIP archive of the members, in their order, written without libzip.
QByteArray rawZip(const std::vector<RawMember>& members);

// The members of a small valid drawing of base name `base`: one image "x"
// of 4 x 3 (origin "in", écu) on a 4 x 3 canvas, as the program writes it.
std::vector<RawMember> drawingMembers(const QString& base);
// The description lines of that drawing (CR LF added by descriptionBytes()).
QStringList descriptionLines();
QByteArray descriptionBytes(const QStringList& lines);
// Replaces (or adds) the member named name.
void setMember(std::vector<RawMember>& members, const QByteArray& name, const QByteArray& data);
RawMember* findMember(std::vector<RawMember>& members, const QByteArray& name);

// A progressive JPEG of w x h whose last scan is repeated until the file
// holds `scans` scans.
QByteArray progressiveJpeg(int w, int h, int scans);
// A GIF of one pixel on a logical screen of w x h (a few dozen bytes).
QByteArray hugeScreenGif(int w, int h);
// A picture of the format ("png", "tiff", "icns") with its data damaged
// after the header, so that the library reading it warns.
QByteArray damagedPicture(const char* format);

} // namespace qiro::test
