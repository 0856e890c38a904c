/*
 * Tests ZipArchive against archives built directly with libzip, so names and attributes that
 * ZipArchive's own writer refuses can still be produced. Helpers build those archives, list a
 * folder tree, and find headers and member data in the raw archive bytes, so a test can damage one
 * chosen member precisely. The tests cover the name rules, writing with replacement that ignores
 * case, reading by exact or bare name, extraction under the two Folders policies, refusal of
 * hostile names, links and damaged data, progress callbacks, parallel extraction, and the reuse of
 * one opening across repeated reads.
 */
#include "ZipArchive.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using qiro::ZipArchive;
using qiro::ZipProgress;
using qiro::test::readAll;
using qiro::test::TempDir;
using qiro::test::writeAll;
using Folders = ZipArchive::Folders;
using Names = std::vector<std::string>; // printable by GoogleTest, unlike QStringList

namespace {

// One member of a test archive, written with libzip directly so that names
// and attributes our own writer refuses can be produced.
struct Item {
    // Handed to libzip as given, so it may hold backslashes, "..", or bytes that are not valid in
    // the encoding it is flagged with.
    std::string name; // raw bytes of the stored name
    QByteArray data;
    // A Link member is written as a file whose data is the link target; it becomes a link only
    // through the Unix mode set in makeZip.
    enum Kind { File, Dir, Link } kind = File;
    bool stored = false;                     // no compression
    zip_flags_t encoding = ZIP_FL_ENC_UTF_8; // how the name is flagged
};

// Truncates any existing file at path and adds items in order, so a member's index in the archive
// equals its position in items. ASSERT_ macros inside this void helper only return from makeZip,
// and the calling test goes on after a failure.
void makeZip(const QString& path, const std::vector<Item>& items)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const Item& it : items) {
        zip_int64_t idx;
        if (it.kind == Item::Dir) {
            idx = zip_dir_add(za, it.name.c_str(), it.encoding);
        } else {
            // The last argument 0 tells libzip not to free the buffer, and libzip reads it only at
            // zip_close, so the item data must stay alive until then; the items vector outlives
            // the call.
            zip_source_t* src = zip_source_buffer(za, it.data.constData(), it.data.size(), 0);
            idx = zip_file_add(za, it.name.c_str(), src, it.encoding);
        }
        ASSERT_GE(idx, 0) << it.name << ": " << zip_strerror(za);
        if (it.stored) zip_set_file_compression(za, idx, ZIP_CM_STORE, 0);
        // The Unix mode sits in the upper 16 bits of the external attributes; S_IFLNK there marks
        // the member as a symbolic link.
        if (it.kind == Item::Link)
            zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// The same seed always gives the same bytes, so a failing case repeats; random data barely
// compresses, which keeps a member's compressed size close to n.
QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = static_cast<char>(gen.bounded(256));
    return b;
}

// Everything under base, relative, sorted; folders end with "/", symbolic
// links with "@".
Names tree(const QString& base)
{
    Names out;
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        QString rel = QDir(base).relativeFilePath(fi.filePath());
        // Checked before isDir because QFileInfo follows links, so a link to a folder would
        // otherwise be listed as a folder.
        if (fi.isSymLink())
            rel += QLatin1Char('@');
        else if (fi.isDir())
            rel += QLatin1Char('/');
        out.push_back(rel.toStdString());
    }
    // QDirIterator's order depends on the file system; sorting keeps comparisons with expected
    // lists stable.
    std::sort(out.begin(), out.end());
    return out;
}

quint32 le16(const QByteArray& b, qsizetype at)
{
    // Each byte goes through quint8 so that a negative char does not sign-extend into the high
    // bits; bytes 0x34 0x12 give 0x1234.
    return quint8(b[at]) | quint8(b[at + 1]) << 8;
}

void putLe32(QByteArray& b, qsizetype at, quint32 v)
{
    // Overwrites four existing bytes, least significant first; b never grows, so the offset must
    // already be inside it.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

// Offsets of a member's local and central headers in raw archive bytes.
qsizetype header(const QByteArray& zip, const char* signature, int nameOffset,
                 const QByteArray& name)
{
    // Tries every occurrence of the signature and returns the first one whose name field,
    // nameOffset bytes later, starts with name, or -1. A signature that occurs by chance in member
    // data is passed over unless the name follows it.
    for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1))
        if (zip.mid(at + nameOffset, name.size()) == name) return at;
    return -1;
}
qsizetype localHeader(const QByteArray& zip, const QByteArray& name)
{
    // In the ZIP format the fixed part of a local header is 30 bytes and the file name follows it.
    return header(zip, "PK\x03\x04", 30, name);
}
qsizetype centralHeader(const QByteArray& zip, const QByteArray& name)
{
    // The fixed part of a central directory header is 46 bytes, followed by the name.
    return header(zip, "PK\x01\x02", 46, name);
}
qsizetype dataOffset(const QByteArray& zip, const QByteArray& name)
{
    const qsizetype lh = localHeader(zip, name);
    // Data follows the 30-byte fixed part, the name (length at offset 26) and the extra field
    // (length at offset 28); a 10-byte name with a 20-byte extra field puts the data 60 bytes
    // after the header.
    return lh < 0 ? -1 : lh + 30 + le16(zip, lh + 26) + le16(zip, lh + 28);
}

} // namespace

// Keeps the text after the last slash or backslash, so "C:\x" gives "x" and a trailing separator
// gives "". A result of "." or ".." becomes "", while "..." and ".hidden" are ordinary names.
TEST(ZipNames, BareName)
{
    const struct {
        const char* stored;
        const char* bare;
    } cases[] = {
        {"f.txt", "f.txt"},
        {"dir/f.txt", "f.txt"},
        {"dir\\sub\\f.txt", "f.txt"},
        {"a/b\\c.txt", "c.txt"},
        {"../evil", "evil"},
        {"/etc/x", "x"},
        {"C:\\x", "x"},
        {"a/../b", "b"},
        {"dir/", ""},
        {"dir\\", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"a/..", ""},
        {"a\\.", ""},
        {"...", "..."},
        {".hidden", ".hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipArchive::bareName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.bare))
            << c.stored;
}

// "" means refused: any "." or ".." part, empty parts from doubled separators, a leading
// separator, or a drive on the first part. Backslashes become slashes and one trailing slash of a
// folder entry is dropped, so "dir/" gives "dir" but "dir//" is refused.
TEST(ZipNames, SafeRelativePath)
{
    const struct {
        const char* stored;
        const char* safe;
    } cases[] = {
        {"f.txt", "f.txt"},
        {"dir/sub/f.txt", "dir/sub/f.txt"},
        {"dir\\sub\\f.txt", "dir/sub/f.txt"},
        {"dir/", "dir"}, // a folder entry
        {"a/../b", ""},
        {"..", ""},
        {"../x", ""},
        {"a/..", ""},
        {".", ""},
        {"./a", ""},
        {"", ""},
        {"/", ""},
        {"/etc/x", ""},
        {"\\x", ""},
        {"C:\\x", ""},
        {"c:x", ""},
        {"C:", ""},
        {"a//b", ""},
        {"a\\\\b", ""},
        {"dir//", ""},
        {"a/C:/x", "a/C:/x"}, // only a leading part can name a drive
        {"...", "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipArchive::safeRelativePath(QString::fromUtf8(c.stored)),
                  QString::fromUtf8(c.safe))
            << c.stored;
}

TEST(ZipArchive, RoundTrip)
{
    TempDir tmp;
    const QString path = tmp.file("d.ptg");
    ASSERT_TRUE(QDir().mkpath(tmp.file("src/deep")));
    const QByteArray big = randomBytes(150000, 1);
    ASSERT_TRUE(writeAll(tmp.file("src/deep/big.bin"), big));
    ASSERT_TRUE(writeAll(tmp.file("src/text.txt"), "hello\r\n"));

    ZipArchive zip(path);
    // No archive file exists before the first addition, so listing fails and leaves an error.
    EXPECT_FALSE(zip.entries());
    EXPECT_FALSE(zip.errorString().isEmpty());

    // The archive is created on the first addition; members get bare names.
    ASSERT_TRUE(zip.addFile(tmp.file("src/deep/big.bin"))) << zip.errorString().toStdString();
    // An explicit member name replaces the bare name and may carry folders; the backslash in
    // "sub\kept.txt" is stored as a slash, as the list below shows.
    ASSERT_TRUE(zip.addFile(tmp.file("src/text.txt"), "renamed.txt"));
    ASSERT_TRUE(zip.addFile(tmp.file("src/text.txt"), "sub\\kept.txt"));
    ASSERT_TRUE(zip.addData("ap.jpg", "JPEG"));
    ASSERT_TRUE(zip.addData("empty", {}));
    // The successful additions leave no error behind from the failed listing.
    EXPECT_TRUE(zip.errorString().isEmpty());

    auto list = zip.entries();
    ASSERT_TRUE(list);
    Names names;
    for (const auto& e : *list) {
        names.push_back(e.name.toStdString());
        EXPECT_FALSE(e.isDir);
    }
    // Entries keep the order in which they were added.
    EXPECT_EQ(names, Names({"big.bin", "renamed.txt", "sub/kept.txt", "ap.jpg", "empty"}));
    EXPECT_EQ((*list)[0].size, big.size());
    EXPECT_EQ(zip.read("big.bin"), big);
    EXPECT_EQ(zip.read("empty"), QByteArray());

    TempDir bare, kept;
    // BareNames drops folders, so "sub/kept.txt" lands at the top as "kept.txt".
    ASSERT_TRUE(zip.extractAll(bare.path(), Folders::BareNames));
    EXPECT_EQ(tree(bare.path()), Names({"ap.jpg", "big.bin", "empty", "kept.txt", "renamed.txt"}));
    EXPECT_EQ(readAll(bare.file("big.bin")), big);
    ASSERT_TRUE(zip.extractAll(kept.path(), Folders::KeepFolders));
    EXPECT_EQ(tree(kept.path()),
              Names({"ap.jpg", "big.bin", "empty", "renamed.txt", "sub/", "sub/kept.txt"}));
    EXPECT_EQ(readAll(kept.file("sub/kept.txt")), "hello\r\n");

    // Replacing matches names without regard to case and takes the new spelling.
    ASSERT_TRUE(zip.addData("AP.JPG", "PNG"));
    EXPECT_EQ(zip.entries()->size(), 5u);
    EXPECT_EQ(zip.read("AP.JPG"), QByteArray("PNG"));
    // The replaced member keeps its place at index 3 instead of moving to the end.
    EXPECT_EQ(zip.entries()->at(3).name, "AP.JPG");

    ASSERT_TRUE(zip.rename("renamed.txt", "other.txt"));
    EXPECT_FALSE(zip.read("renamed.txt"));
    EXPECT_EQ(zip.read("other.txt"), QByteArray("hello\r\n"));
    EXPECT_FALSE(zip.rename("other.txt", "Big.bin")) << "would clash with big.bin";
    EXPECT_FALSE(zip.rename("missing", "x"));
    // A new name goes through the same safety rule as an addition.
    EXPECT_FALSE(zip.rename("other.txt", "../x"));
    ASSERT_TRUE(zip.rename("other.txt", "OTHER.txt")) << "a change of case is allowed";

    ASSERT_TRUE(zip.remove("big.bin"));
    EXPECT_FALSE(zip.remove("big.bin"));
    EXPECT_FALSE(zip.errorString().isEmpty());
    EXPECT_EQ(zip.entries()->size(), 4u);

    TempDir one;
    // "kept.txt" finds "sub/kept.txt" by its bare name; with KeepFolders the member's folder is
    // recreated under the target, so both files appear.
    ASSERT_TRUE(zip.extractOne("kept.txt", one.path(), Folders::BareNames));
    ASSERT_TRUE(zip.extractOne("sub/kept.txt", one.path(), Folders::KeepFolders));
    EXPECT_FALSE(zip.extractOne("nothing", one.path(), Folders::BareNames));
    EXPECT_EQ(tree(one.path()), Names({"kept.txt", "sub/", "sub/kept.txt"}));
}

TEST(ZipArchive, RefusesBadNamesWhenWriting)
{
    TempDir tmp;
    ZipArchive zip(tmp.file("a.zip"));
    ASSERT_TRUE(writeAll(tmp.file("f"), "x"));
    // Every name here is one that safeRelativePath refuses; both ways of adding must check it.
    for (const char* name : {"..", "../x", "/abs", "dir/", "a//b", "C:\\x", "."}) {
        EXPECT_FALSE(zip.addData(name, "x")) << name;
        EXPECT_FALSE(zip.addFile(tmp.file("f"), name)) << name;
    }
    EXPECT_FALSE(zip.addData("", "x"));
    EXPECT_FALSE(zip.addFile(tmp.file("missing")));
    EXPECT_FALSE(zip.addFile(tmp.path())) << "a folder is not a file";
    // Failed additions never create the archive file.
    EXPECT_FALSE(QFile::exists(tmp.file("a.zip")));
}

TEST(ZipArchive, MatchingPrefersExactNameThenBareNameIgnoringCase)
{
    TempDir tmp;
    const QString path = tmp.file("m.zip");
    // "a.txt" and "A.TXT" differ only in case, so an exact match must win over a match that
    // ignores case.
    makeZip(path, {{"Dir/Photo.JPG", "deep"}, {"a.txt", "lower"}, {"A.TXT", "upper"}});
    ZipArchive zip(path);
    const struct {
        const char* wanted;
        const char* data; // nullptr: no match
    } cases[] = {
        {"a.txt", "lower"},        {"A.TXT", "upper"},
        {"a.TXT", "lower"},        {"photo.jpg", "deep"},
        {"Dir/Photo.JPG", "deep"}, {"dir/photo.jpg", nullptr},
        {"Dir", nullptr},          {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = zip.read(c.wanted);
        if (c.data) {
            EXPECT_EQ(got, QByteArray(c.data)) << c.wanted;
        } else {
            EXPECT_FALSE(got) << c.wanted;
        }
    }
}

TEST(ZipArchive, NamesInCp437AndUtf8)
{
    TempDir tmp;
    const QString path = tmp.file("n.zip");
    // "été.txt" in CP437 without the UTF-8 flag, as old Windows tools wrote it.
    makeZip(path, {{"\x82t\x82.txt", "cp437", Item::File, false, ZIP_FL_ENC_CP437},
                   {"\xc3\x89"
                    "cu \xc3\x9f.txt",
                    "utf8"}});
    ZipArchive zip(path);
    const auto list = zip.entries();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].name, QString::fromUtf8("été.txt"));
    EXPECT_EQ((*list)[1].name, QString::fromUtf8("Écu ß.txt"));
    // Matching that ignores case works on the decoded name, non-ASCII letters included.
    EXPECT_EQ(zip.read(QString::fromUtf8("ÉTÉ.TXT")), QByteArray("cp437"));

    // Our own writer keeps non-ASCII names intact.
    ASSERT_TRUE(zip.addData(QString::fromUtf8("Œuvre № 1.txt"), "w"));
    EXPECT_EQ(zip.entries()->back().name, QString::fromUtf8("Œuvre № 1.txt"));
    TempDir out;
    ASSERT_TRUE(zip.extractAll(out.path(), Folders::BareNames));
    EXPECT_EQ(readAll(out.file(QString::fromUtf8("été.txt"))), "cp437");
    EXPECT_EQ(readAll(out.file(QString::fromUtf8("Œuvre № 1.txt"))), "w");
}

TEST(ZipArchive, OverwritesExistingFilesAndMakesFolders)
{
    TempDir tmp;
    const QString path = tmp.file("p.zip");
    // The target's parent folders do not exist yet, and the archive holds an explicit folder entry
    // as well as a file two levels deep.
    makeZip(path, {{"d", {}, Item::Dir}, {"d/e/f.txt", "new"}, {"top.txt", "new top"}});
    const QString target = tmp.file("not/yet/there");
    ASSERT_TRUE(QDir().mkpath(target + "/d/e"));
    // The old file is longer than the new content, which checks that extraction replaces the whole
    // file rather than writing over its start.
    ASSERT_TRUE(writeAll(target + "/d/e/f.txt", "old content that is longer"));
    ZipArchive zip(path);
    ASSERT_TRUE(zip.extractAll(target, Folders::KeepFolders)) << zip.errorString().toStdString();
    EXPECT_EQ(readAll(target + "/d/e/f.txt"), "new");
    // "d/e" has no entry of its own and is created from the member's path.
    EXPECT_EQ(tree(target), Names({"d/", "d/e/", "d/e/f.txt", "top.txt"}));

    const QString flat = tmp.file("flat");
    ASSERT_TRUE(zip.extractAll(flat, Folders::BareNames));
    // BareNames skips the folder entry and flattens "d/e/f.txt" to "f.txt".
    EXPECT_EQ(tree(flat), Names({"f.txt", "top.txt"}));
    EXPECT_FALSE(zip.extractOne("d/", flat, Folders::BareNames)) << "a folder is not a file";
}

// A hostile name, how each policy treats it: the file it becomes, or "" when
// the archive is refused.
TEST(ZipArchive, HostileNamesNeverLeaveTheTarget)
{
    const struct {
        const char* name;
        const char* bare;
        const char* kept;
    } cases[] = {
        {"../evil", "evil", ""},
        {"/abs", "abs", ""},
        {"a/../../x", "x", ""},
        {"..\\..\\x", "x", ""},
        {"C:\\x", "x", ""},
        {"c:x", "c:x", ""},
        {"..", "", ""},
        {"a/..", "", ""},
        {"./.", "", ""},
        {"a//b", "b", ""},
        {"dir\\sub\\f.txt", "f.txt", "dir/sub/f.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const QString path = tmp.file("h.zip");
        // A harmless member first: a refused archive must not be half extracted.
        makeZip(path, {{"ok.txt", "ok"}, {c.name, "payload"}});
        ZipArchive zip(path);
        for (const Folders mode : {Folders::BareNames, Folders::KeepFolders}) {
            const QString expected = mode == Folders::BareNames ? c.bare : c.kept;
            // Both policies extract into sibling folders under "in" inside a fresh temporary
            // folder, so the check below can see anything written outside them.
            const QString target = tmp.file(mode == Folders::BareNames ? "in/bare" : "in/kept");
            const bool ok = zip.extractAll(target, mode);
            // The call succeeds exactly when the policy turns the name into a file; KeepFolders
            // refuses every case except the last.
            EXPECT_EQ(ok, !expected.isEmpty());
            Names want;
            if (ok) {
                want = {"ok.txt", expected.toStdString()};
                EXPECT_EQ(readAll(target + "/" + expected), "payload");
                EXPECT_TRUE(zip.errorString().isEmpty());
            } else {
                EXPECT_TRUE(zip.errorString().startsWith("Archive damaged"))
                    << zip.errorString().toStdString();
            }
            // Nothing anywhere but inside the target; the intermediate folders
            // of a kept path are expected too.
            for (const std::string& f : tree(tmp.path()))
                EXPECT_TRUE(f == "h.zip" || f == "in/" || f.starts_with("in/bare/") ||
                            f.starts_with("in/kept/"))
                    << f;
            Names files;
            for (const std::string& f : tree(target))
                if (f.back() != '/') files.push_back(f);
            // tree returns a sorted list, so want is sorted the same way before comparing.
            std::sort(want.begin(), want.end());
            EXPECT_EQ(files, want);
        }
    }
}

TEST(ZipArchive, RefusesSymbolicLinkEntries)
{
    TempDir tmp;
    const QString path = tmp.file("l.zip");
    makeZip(path, {{"ok.txt", "ok"}, {"link", "/etc/passwd", Item::Link}, {"link/x", "x"}});
    ZipArchive zip(path);
    for (const Folders mode : {Folders::BareNames, Folders::KeepFolders}) {
        const QString target = tmp.file("t");
        // The whole archive is refused before anything is written: even "ok.txt", stored first,
        // does not appear under the target.
        EXPECT_FALSE(zip.extractAll(target, mode));
        EXPECT_TRUE(zip.errorString().contains("link")) << zip.errorString().toStdString();
        EXPECT_EQ(tree(target), Names());
        EXPECT_FALSE(zip.extractOne("link", target, mode));
    }
}

TEST(ZipArchive, DoesNotWriteThroughSymbolicLinksInTheTarget)
{
    TempDir tmp;
    const QString target = tmp.file("target");
    const QString outside = tmp.file("outside");
    ASSERT_TRUE(QDir().mkpath(target) && QDir().mkpath(outside));
    ASSERT_TRUE(writeAll(outside + "/victim.txt", "precious"));
    // Three links planted in the target: one to a file outside, one to a folder outside, and one
    // to a file that does not exist, which extraction could otherwise create.
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", target + "/f.txt"));
    ASSERT_TRUE(QFile::link(outside, target + "/d"));
    ASSERT_TRUE(QFile::link(outside + "/nothing", target + "/dangling.txt"));

    const QString path = tmp.file("s.zip");
    makeZip(path, {{"f.txt", "evil"}, {"d/x.txt", "evil"}, {"dangling.txt", "evil"}});
    ZipArchive zip(path);
    const struct {
        const char* member;
        Folders mode;
    } cases[] = {
        {"f.txt", Folders::BareNames},
        {"f.txt", Folders::KeepFolders},
        {"d/x.txt", Folders::KeepFolders},
        {"dangling.txt", Folders::BareNames},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(zip.extractOne(c.member, target, c.mode)) << c.member;
        EXPECT_TRUE(zip.errorString().contains("symbolic link")) << c.member;
    }
    // The full extraction fails too, and the outside folder still holds only its original file
    // with its original content.
    EXPECT_FALSE(zip.extractAll(target, Folders::KeepFolders));
    EXPECT_EQ(tree(outside), Names({"victim.txt"}));
    EXPECT_EQ(readAll(outside + "/victim.txt"), "precious");
}

// Damaged archives: false, a clear message, and no partial file. The good
// member stored first may be complete in the target (extractAll keeps what it
// finished); the damaged one must not appear at all, not even as a temporary.
TEST(ZipArchive, DamagedArchivesLeaveNoPartialFile)
{
    TempDir tmp;
    const QString path = tmp.file("z.zip");
    const QByteArray good = "first member, intact";
    const QByteArray payload = randomBytes(200000, 7);
    // Repeated text compresses well, so this member is deflated and damage to it reaches the
    // decompressor.
    const QByteArray text = QByteArray("squeezable text ").repeated(5000);
    makeZip(
        path,
        {{"good.txt", good}, {"stored.bin", payload, Item::File, true}, {"deflated.txt", text}});
    const QByteArray zip0 = readAll(path);
    ASSERT_FALSE(zip0.isEmpty());

    // Offsets in the intact bytes; each damage case works on a fresh copy of zip0, so these
    // offsets stay valid.
    const qsizetype storedData = dataOffset(zip0, "stored.bin");
    const qsizetype deflatedData = dataOffset(zip0, "deflated.txt");
    const qsizetype storedLocal = localHeader(zip0, "stored.bin");
    const qsizetype storedCentral = centralHeader(zip0, "stored.bin");
    const qsizetype deflatedLocal = localHeader(zip0, "deflated.txt");
    const qsizetype deflatedCentral = centralHeader(zip0, "deflated.txt");
    ASSERT_TRUE(storedData > 0 && deflatedData > 0 && storedCentral > 0 && deflatedCentral > 0);

    using Damage = std::function<void(QByteArray&)>;
    const struct {
        const char* what;
        const char* member; // the member hit
        Damage damage;
    } cases[] = {
        {"empty file", "stored.bin", [](QByteArray& z) { z.clear(); }},
        {"truncated in the middle", "stored.bin", [](QByteArray& z) { z.truncate(z.size() / 2); }},
        {"truncated central directory", "deflated.txt", [](QByteArray& z) { z.chop(30); }},
        {"bit flipped in stored data (CRC)", "stored.bin",
         [&](QByteArray& z) { z[storedData + 100000] = char(z[storedData + 100000] ^ 0x10); }},
        {"bit flipped in deflated data", "deflated.txt",
         [&](QByteArray& z) { z[deflatedData + 20] = char(z[deflatedData + 20] ^ 0x01); }},
        {"declared size smaller than the data", "stored.bin",
         [&](QByteArray& z) {
             // The uncompressed size sits at offset 22 of the local header and at offset 24 of the
             // central header; both are changed so that the headers agree and only the data
             // contradicts them.
             putLe32(z, storedLocal + 22, 1000);
             putLe32(z, storedCentral + 24, 1000);
         }},
        {"declared size larger than the data", "deflated.txt",
         [&](QByteArray& z) {
             putLe32(z, deflatedLocal + 22, text.size() + 1);
             putLe32(z, deflatedCentral + 24, text.size() + 1);
         }},
        {"huge declared size", "deflated.txt",
         [&](QByteArray& z) {
             // A size close to the 32-bit limit must also end in the same damage error.
             putLe32(z, deflatedLocal + 22, 0xFFFFFFF0u);
             putLe32(z, deflatedCentral + 24, 0xFFFFFFF0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = zip0;
        c.damage(bytes);
        const QString bad = tmp.file("bad.zip");
        ASSERT_TRUE(writeAll(bad, bytes));
        ZipArchive zip(bad);

        // Reading the member that was hit must fail and name the archive as damaged.
        EXPECT_FALSE(zip.read(c.member));
        EXPECT_TRUE(zip.errorString().startsWith("Archive damaged"))
            << zip.errorString().toStdString();

        for (const Folders mode : {Folders::BareNames, Folders::KeepFolders}) {
            TempDir target;
            EXPECT_FALSE(zip.extractAll(target.path(), mode));
            EXPECT_TRUE(zip.errorString().startsWith("Archive damaged"))
                << zip.errorString().toStdString();
            const Names left = tree(target.path());
            // extractAll keeps members it finished before the damage, so only "good.txt", or
            // "good.txt" with "stored.bin" when the deflated member was hit, may appear, never the
            // damaged member or a temporary.
            EXPECT_TRUE(left.empty() || left == Names{"good.txt"} ||
                        left == Names({"good.txt", "stored.bin"}))
                << testing::PrintToString(left);
            if (!left.empty()) {
                EXPECT_EQ(readAll(target.file("good.txt")), good);
            }
            if (left.size() == 2) {
                EXPECT_EQ(readAll(target.file("stored.bin")), payload);
            }

            TempDir single;
            // Extracting only the member that was hit must leave the target empty.
            EXPECT_FALSE(zip.extractOne(c.member, single.path(), mode));
            EXPECT_EQ(tree(single.path()), Names());
        }
    }
}

TEST(ZipArchive, RefusesTooManyEntries)
{
    TempDir tmp;
    const QString path = tmp.file("many.zip");
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &err);
    ASSERT_NE(za, nullptr);
    // The loop runs kMaxEntries + 1 times, one member more than the limit.
    for (int i = 0; i <= ZipArchive::kMaxEntries; ++i) {
        const std::string name = std::to_string(i);
        // Empty members keep the archive small; members are added from index 0 in order, so i is
        // also the index used to store each one uncompressed.
        ASSERT_GE(zip_file_add(za, name.c_str(), zip_source_buffer(za, nullptr, 0, 0), 0), 0);
        zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);

    ZipArchive zip(path);
    // The limit is checked when the member list is read, so listing, reading and extracting all
    // fail and nothing is written.
    EXPECT_FALSE(zip.entries());
    EXPECT_TRUE(zip.errorString().contains("members")) << zip.errorString().toStdString();
    EXPECT_FALSE(zip.read("1"));
    TempDir target;
    EXPECT_FALSE(zip.extractAll(target.path(), Folders::BareNames));
    EXPECT_EQ(tree(target.path()), Names());
}

TEST(ZipArchive, ProgressEvents)
{
    TempDir tmp;
    const QString path = tmp.file("p.zip");
    const QByteArray big = randomBytes(300000, 3);
    makeZip(path, {{"a.bin", big}, {"dir/", {}, Item::Dir}, {"b.txt", "12345"}});

    Names events;
    qint64 total = -1, done = 0;
    int chunks = 0;
    ZipArchive zip(path);
    zip.setProgress(ZipProgress{[&](qint64 t) {
                                    events.push_back("total");
                                    total = t;
                                },
                                [&](qint64 n) {
                                    // Consecutive byte reports collapse into a single "bytes"
                                    // entry, so the expected sequence is total, bytes, end.
                                    if (events.empty() || events.back() != "bytes")
                                        events.push_back("bytes");
                                    EXPECT_GT(n, 0);
                                    done += n;
                                    ++chunks;
                                },
                                [&] { events.push_back("end"); }});

    TempDir out;
    ASSERT_TRUE(zip.extractAll(out.path(), Folders::KeepFolders));
    EXPECT_EQ(events, Names({"total", "bytes", "end"}));
    // The total counts member data only, 300000 + 5 bytes; the folder entry adds nothing.
    EXPECT_EQ(total, big.size() + 5);
    EXPECT_EQ(done, total);
    // More than two chunks for two files means at least one of them is reported in several pieces.
    EXPECT_GT(chunks, 2);

    events.clear();
    done = 0;
    ASSERT_TRUE(zip.extractOne("b.txt", out.path(), Folders::BareNames));
    EXPECT_EQ(events, Names({"total", "bytes", "end"}));
    EXPECT_EQ(total, 5);
    EXPECT_EQ(done, 5);

    // Failures end the run too.
    events.clear();
    // A missing member fails before any total is announced, yet the end callback still fires.
    EXPECT_FALSE(zip.extractOne("absent", out.path(), Folders::BareNames));
    EXPECT_EQ(events, Names({"end"}));

    QByteArray bytes = readAll(path);
    // Flipping one byte inside a.bin's data makes its check fail partway through the run.
    const qsizetype at = dataOffset(bytes, "a.bin") + 1000;
    bytes[at] = char(bytes[at] ^ 0x55);
    ASSERT_TRUE(writeAll(path, bytes));
    events.clear();
    EXPECT_FALSE(zip.extractAll(out.path(), Folders::BareNames));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "total");
    EXPECT_EQ(events.back(), "end");

    ZipArchive missing(tmp.file("none.zip"));
    events.clear();
    // The bytes callback is left empty; a missing archive still reports the end and never a total.
    missing.setProgress(ZipProgress{
        [&](qint64) { events.push_back("total"); }, {}, [&] { events.push_back("end"); }});
    EXPECT_FALSE(missing.extractAll(out.path(), Folders::BareNames));
    EXPECT_EQ(events, Names({"end"}));
}

// The parallel extraction: every member to its file, the kept ones also in
// memory, progress on the calling thread; a member whose size is not the one
// given, or whose bytes fail the CRC check, fails the whole call.
TEST(ZipArchive, ExtractMembers)
{
    TempDir tmp;
    const QString path = tmp.file("m.zip");
    const QByteArray big = randomBytes(300000, 5);
    makeZip(path, {{"a.bin", big}, {"dir/", {}, Item::Dir}, {"b.txt", "12345"}, {"c", ""}});
    ZipArchive zip(path);
    const auto entries = zip.entries();
    ASSERT_TRUE(entries);
    // One job per non-folder entry, holding its index, name, expected size and destination; only
    // a.bin is asked to stay in memory as well.
    auto jobsFor = [&](const QString& folder) {
        std::vector<qiro::ZipExtraction> jobs;
        for (qsizetype i = 0; i < qsizetype(entries->size()); ++i) {
            const qiro::ZipEntry& e = (*entries)[size_t(i)];
            if (e.isDir) continue;
            jobs.push_back({i,
                            e.name,
                            e.size,
                            folder + "/" + ZipArchive::bareName(e.name),
                            e.name == "a.bin",
                            {}});
        }
        return jobs;
    };

    qint64 total = -1, done = 0;
    int ends = 0;
    zip.setProgress(
        ZipProgress{[&](qint64 t) { total = t; }, [&](qint64 n) { done += n; }, [&] { ++ends; }});
    TempDir out;
    auto jobs = jobsFor(out.path());
    ASSERT_EQ(jobs.size(), 3u);
    ASSERT_TRUE(zip.extractMembers(jobs)) << zip.errorString().toStdString();
    EXPECT_EQ(readAll(out.file("a.bin")), big);
    EXPECT_EQ(readAll(out.file("b.txt")), "12345");
    EXPECT_TRUE(QFileInfo(out.file("c")).isFile());
    EXPECT_EQ(jobs[0].data, big); // kept
    EXPECT_TRUE(jobs[1].data.isEmpty());
    EXPECT_EQ(total, big.size() + 5);
    EXPECT_EQ(done, total);
    // The end callback fires once for the whole call, not once per member.
    EXPECT_EQ(ends, 1);

    const struct {
        const char* what;
        qint64 sizeChange;
        bool corrupt;
    } failures[] = {{"smaller than stored", -1, false},
                    {"larger than stored", +1, false},
                    {"bad CRC", 0, true}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // The corruption is written to the archive file and stays; it is the last case, so the
        // earlier cases see intact data.
        if (f.corrupt) {
            QByteArray bytes = readAll(path);
            const qsizetype at = dataOffset(bytes, "a.bin") + 1000;
            bytes[at] = char(bytes[at] ^ 0x55);
            ASSERT_TRUE(writeAll(path, bytes));
        }
        TempDir again;
        auto bad = jobsFor(again.path());
        // The wrong size goes into the job, not into the archive: a job whose size differs from
        // the member's real size must fail the call.
        bad[0].size += f.sizeChange;
        ends = 0;
        EXPECT_FALSE(zip.extractMembers(bad));
        // The error names the member that failed.
        EXPECT_TRUE(zip.errorString().contains("a.bin")) << zip.errorString().toStdString();
        EXPECT_EQ(ends, 1);
    }
}

TEST(ZipArchive, WritingFailuresKeepTheOldArchive)
{
    TempDir tmp;
    const QString path = tmp.file("keep.zip");
    ZipArchive zip(path);
    ASSERT_TRUE(zip.addData("a.txt", "old"));
    const QByteArray before = readAll(path);

    // A file that is not an archive is neither used nor replaced.
    const QString notZip = tmp.file("notzip.ptg");
    ASSERT_TRUE(writeAll(notZip, "this is not a zip archive at all"));
    ZipArchive other(notZip);
    // An existing file that is not an archive makes addData fail without being rewritten.
    EXPECT_FALSE(other.addData("a.txt", "x"));
    EXPECT_FALSE(other.errorString().isEmpty());
    EXPECT_EQ(readAll(notZip), "this is not a zip archive at all");

    // Make the write itself fail: a file size limit stops the new archive
    // short (root ignores folder permissions, not this limit).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    // 16 KiB is far below the size of an archive holding 100000 random bytes, so the write is cut
    // short.
    low.rlim_cur = 16 * 1024;
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default; ignoring
    // it makes the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool added = zip.addData("big.bin", randomBytes(100000, 9));
    // The limit and the signal handler are restored right away, so later steps and tests run under
    // normal conditions.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(added);
    EXPECT_TRUE(zip.errorString().startsWith("Cannot write archive"))
        << zip.errorString().toStdString();
    // The old archive is replaced only after a complete write: its bytes are unchanged and no
    // temporary file is left beside it.
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(tree(tmp.path()), Names({"keep.zip", "notzip.ptg"})) << "no temporary left";
    EXPECT_EQ(zip.read("a.txt"), QByteArray("old"));
}

// Listing an archive then reading each of its members opens it once: the
// cost stays linear in the number of members. A file replaced in the
// meantime is opened again and read as it is now.
TEST(ZipArchive, OneOpeningPerOperation)
{
    TempDir tmp;
    const QString path = tmp.file("many.zip");
    std::vector<Item> items;
    for (int i = 0; i < 300; ++i)
        items.push_back({"m" + std::to_string(i) + ".bin", QByteArray::number(i)});
    makeZip(path, items);
    ZipArchive zip(path);
    // openings() is a counter on the class, not on this object, so the test measures the
    // difference from its value here.
    const qint64 before = ZipArchive::openings();
    const auto entries = zip.entries();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), items.size());
    std::vector<qsizetype> all;
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ(zip.read((*entries)[i].name), QByteArray::number(int(i)));
        // The bare name without regard to case finds the same member.
        EXPECT_EQ(zip.read(QString::fromStdString("M" + std::to_string(i) + ".BIN")),
                  QByteArray::number(int(i)));
        all.push_back(qsizetype(i));
    }
    // heads over every member index must also reuse the same opening.
    ASSERT_TRUE(zip.heads(all, 2));
    EXPECT_EQ(ZipArchive::openings() - before, 1);

    makeZip(tmp.file("other.zip"), {{"m0.bin", "new"}});
    // The file at path is swapped for a new archive that holds only m0.bin, while the ZipArchive
    // object stays the same.
    ASSERT_EQ(::rename(QFile::encodeName(tmp.file("other.zip")).constData(),
                       QFile::encodeName(path).constData()),
              0);
    // The swap is noticed: the new content is read, m1.bin is gone, and exactly one more opening
    // took place.
    EXPECT_EQ(zip.read("m0.bin"), QByteArray("new"));
    EXPECT_FALSE(zip.read("m1.bin"));
    EXPECT_EQ(ZipArchive::openings() - before, 2);
    // A change made through the archive itself is read back.
    ASSERT_TRUE(zip.addData("m0.bin", "changed"));
    // A change written through this object replaces the member's content, and the next read
    // returns the new data.
    EXPECT_EQ(zip.read("m0.bin"), QByteArray("changed"));
}
