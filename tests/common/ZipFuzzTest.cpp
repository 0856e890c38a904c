// Mutated archives thrown at the reader: whatever the bytes, no crash, nothing
// outside the target, no partial file, and (for bare names) only regular files.

#include "ZipArchive.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using qiro::ZipArchive;
using qiro::test::readAll;
using qiro::test::writeAll;

namespace {

// Offsets of every occurrence of a 4-byte signature.
std::vector<qsizetype> find(const QByteArray& b, const char* signature)
{
    // Each search restarts one byte past the last hit, so overlapping occurrences are all
    // collected, in ascending order.
    std::vector<qsizetype> at;
    for (qsizetype i = b.indexOf(signature); i >= 0; i = b.indexOf(signature, i + 1))
        at.push_back(i);
    return at;
}

class Mutator {
public:
    explicit Mutator(quint32 seed) : rng_(seed) {}

    // Takes its argument by value and returns the changed copy, so the caller's seed archive is
    // never touched and every round starts from the same bytes.
    QByteArray mutate(QByteArray b)
    {
        // Kinds 0 to 4 are single mutations; kind 5 stacks one to three of them chosen at random,
        // so after a truncation later steps work on the shorter buffer.
        const int kind = pick(6);
        if (kind == 5) {
            for (int i = 1 + pick(3); i > 0; --i)
                apply(pick(5), b);
        } else {
            apply(kind, b);
        }
        return b;
    }

private:
    // Every random choice in the class goes through this one generator, so a fixed seed replays
    // the same sequence of mutated archives.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<quint32>(n)); }

    void apply(int kind, QByteArray& b)
    {
        // Guards every pick(b.size()) below, which would divide by zero on an empty buffer; once a
        // truncation empties the buffer, any later stacked mutation does nothing.
        if (b.isEmpty()) return;
        switch (kind) {
        case 0: // byte flips
            for (int i = 1 + pick(8); i > 0; --i) {
                const int at = pick(b.size());
                // XOR with a value from 1 to 255 always changes the chosen byte, since a zero mask
                // would leave it as it was.
                b[at] = static_cast<char>(b[at] ^ (1 + pick(255)));
            }
            break;
        case 1: // truncation
            // Keeps between 0 and size minus 1 bytes, so at least one byte is always cut.
            b.truncate(pick(b.size()));
            break;
        case 2: { // inserted garbage
            QByteArray junk(1 + pick(64), '\0');
            for (char& c : junk)
                c = static_cast<char>(pick(256));
            // The position ranges over 0 to size inclusive, so junk can also be appended after the
            // last byte.
            b.insert(pick(b.size() + 1), junk);
            break;
        }
        case 3: { // huge or odd sizes and counts in the headers
            static const quint32 values[] = {0xFFFFFFFFu, 0xFFFFFFFEu, 0x7FFFFFFFu, 0x40000001u,
                                             0x00010000u, 0u,          1u};
            const quint32 v =
                pick(3) == 0 ? static_cast<quint32>(rng_()) : values[pick(std::size(values))];
            const auto local = find(b, "PK\x03\x04");
            const auto central = find(b, "PK\x01\x02");
            const auto end = find(b, "PK\x05\x06");
            std::vector<qsizetype> fields;
            for (qsizetype h : local)
                fields.insert(fields.end(), {h + 14, h + 18, h + 22}); // crc, sizes
            for (qsizetype h : central)
                fields.insert(fields.end(), {h + 16, h + 20, h + 24, h + 42}); // crc, sizes, offset
            for (qsizetype h : end)
                fields.insert(fields.end(), {h + 8, h + 12, h + 16}); // counts, size, offset
            // An archive whose signatures were all destroyed has no header fields to aim at.
            if (fields.empty()) return;
            const qsizetype at = fields[pick(fields.size())];
            // Writes the value little-endian, as ZIP stores it, and stops at the buffer's end when
            // a field is cut short by truncation.
            for (int i = 0; i < 4 && at + i < b.size(); ++i)
                b[at + i] = static_cast<char>(v >> (8 * i));
            break;
        }
        case 4: { // hostile text spliced into a stored name
            static const char* hostile[] = {"../", "..\\", "/", "\\", "..", "C:", "./", "//"};
            const bool central = pick(2) == 0;
            const auto headers = find(b, central ? "PK\x01\x02" : "PK\x03\x04");
            if (headers.empty()) return;
            const qsizetype h = headers[pick(headers.size())];
            const qsizetype nameAt = h + (central ? 46 : 30);
            // Since the name starts after the length field, this also keeps the two bytes read at
            // h + lenAt inside the buffer.
            if (nameAt + 2 > b.size()) return;
            const int lenAt = central ? 28 : 26;
            const int nameLen = quint8(b[h + lenAt]) | quint8(b[h + lenAt + 1]) << 8;
            const QByteArray text = hostile[pick(std::size(hostile))];
            // With a stored length of 0 the start is nameAt itself, and the loop below then writes
            // nothing because no byte lies inside the name.
            qsizetype at = nameAt + pick(std::max(1, nameLen));
            for (char c : text)
                if (at < b.size() && at < nameAt + nameLen) b[at++] = c;
            break;
        }
        }
    }

    std::mt19937 rng_;
};

} // namespace

TEST(ZipFuzz, MutatedArchivesAreHandledSafely)
{
    // Thousands of small extractions: a memory file system, when there is one,
    // keeps the disk's synchronous writes out of the run time.
    QTemporaryDir tmp(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/qiro-fuzz-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/qiro-fuzz-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    const QString seedPath = tmp.filePath("seed.zip");
    // Three members: a compressible text, a binary filled below with 700 random bytes inside a
    // folder, and a tiny text.
    std::vector<std::pair<QString, QByteArray>> members = {
        {"a.txt", QByteArray("Argent, a chevron gules between three mullets. ").repeated(40)},
        {"dir/b.bin", {}},
        {"c.txt", "short"},
    };
    std::mt19937 dataRng(1234);
    for (int i = 0; i < 700; ++i)
        members[1].second.append(static_cast<char>(dataRng() % 256));
    {
        ZipArchive seed(seedPath);
        for (const auto& [name, data] : members)
            ASSERT_TRUE(seed.addData(name, data)) << seed.errorString().toStdString();
    }
    const QByteArray seed = readAll(seedPath);
    // Any data read or extracted must equal one of these payloads exactly; anything else counts as
    // altered or partial.
    std::set<QByteArray> contents;
    for (const auto& m : members)
        contents.insert(m.second);

    const QString path = tmp.filePath("case.zip");
    const QString bare = tmp.filePath("out/bare");
    const QString kept = tmp.filePath("out/kept");
    Mutator mutator(20240601);
    int extracted = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(writeAll(path, mutator.mutate(seed)));
        ZipArchive zip(path);
        if (const auto list = zip.entries()) {
            // Only the first four listed entries are read, bounding the work for a corrupt count.
            for (size_t i = 0; i < list->size() && i < 4; ++i)
                if (const auto data = zip.read((*list)[i].name)) {
                    EXPECT_TRUE(contents.count(*data)) << "read returned altered data";
                }
        }
        // The result is ignored: reading a fixed name, listed or not, must just not crash.
        zip.read("a.txt");
        // The summed results feed the final check that extraction sometimes succeeds.
        extracted += zip.extractAll(bare, ZipArchive::Folders::BareNames);
        extracted += zip.extractAll(kept, ZipArchive::Folders::KeepFolders);

        // Every file is a whole member, inside its target; no link anywhere;
        // nothing but regular files for bare names.
        QDirIterator it(tmp.path(),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo fi = it.fileInfo();
            const QString rel = QDir(tmp.path()).relativeFilePath(fi.filePath());
            // Checked before the archives are skipped, so no link may appear anywhere in the
            // temporary folder.
            ASSERT_FALSE(fi.isSymLink()) << rel.toStdString();
            if (rel == "seed.zip" || rel == "case.zip") continue;
            ASSERT_TRUE(rel == "out" || rel == "out/bare" || rel == "out/kept" ||
                        rel.startsWith("out/bare/") || rel.startsWith("out/kept/"))
                << rel.toStdString();
            if (rel.startsWith("out/bare/")) {
                ASSERT_TRUE(fi.isFile()) << rel.toStdString();
            }
            if (fi.isFile()) {
                ASSERT_TRUE(contents.count(readAll(fi.filePath())))
                    << "partial " << rel.toStdString();
            }
        }
        // Emptying the output each round keeps one round's files from being judged in the next.
        ASSERT_TRUE(QDir(tmp.filePath("out")).removeRecursively());
    }
    // The mutations must leave some archives readable, or the checks above
    // were never reached.
    EXPECT_GT(extracted, 100);
}
