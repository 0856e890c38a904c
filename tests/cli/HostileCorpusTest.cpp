// The hostile corpus: small files that once cost gigabytes or seconds,
// printed raw escapes, several lines or a false success, each run through
// qiro-cli as a separate process. Every run must fail (or succeed) within
// its time and memory bounds, with at most one line on standard error and
// nothing left in the temporary folder.
#include "HostileFiles.h"
#include "TestFiles.h"

#include "Bitmap.h"
#include "EditDrawing.h"
#include "Pictures.h"
#include "RegisterFixture.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "curves/VtgFile.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgWriter.h"
#include "registers/RegisterIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qiro;
using namespace qiro::test;

namespace {

const QString kProgram = QStringLiteral(QIRO_BINARY_DIR "/bin/qiro-cli");

// The bounds of one run. The sanitizers multiply both.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMaxSeconds = 10.0;
constexpr long kMaxMemoryKb = 1500L * 1024;
#else
constexpr double kMaxSeconds = 1.0;
constexpr long kMaxMemoryKb = 300L * 1024;
#endif

struct CliRun {
    int code = -1;
    int signal = 0;
    QString out, err;
    double cpuSeconds = 0, wallSeconds = 0;
    long maxRssKb = 0;
    bool leftTemporaryFiles = false;
};

struct Options {
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // Sends `interruption` once the temporary folder holds this many bytes.
    qint64 interruptAfterBytes = -1;
    int interruption = SIGTERM;
};

qint64 bytesUnder(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Runs qiro-cli with args in `folder` (its working folder, which holds the
// language table), with a temporary folder of its own; the resources are
// those of this one child (wait4).
CliRun runCli(const QString& folder, const QStringList& args, const Options& options = {})
{
    const QString tmp = folder + "/tmp";
    QDir(tmp).removeRecursively();
    QDir().mkpath(tmp);
    const QByteArray outPath = QFile::encodeName(folder + "/stdout");
    const QByteArray errPath = QFile::encodeName(folder + "/stderr");
    std::vector<QByteArray> argBytes{QFile::encodeName(kProgram)};
    for (const QString& a : args)
        argBytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray tmpEnv = "TMPDIR=" + QFile::encodeName(tmp);
    // The verbs that draw text start Qt's GUI side, which makes a runtime
    // folder in the temporary folder when the session has none.
    const QString runtime = folder + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray runtimeEnv = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime);
    const QByteArray dir = QFile::encodeName(folder);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.constData()) != 0) _exit(126);
        const int out = open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        if (options.fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);
        }
        putenv(const_cast<char*>(tmpEnv.constData()));
        putenv(const_cast<char*>(runtimeEnv.constData()));
        putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
        execv(argv[0], argv.data());
        _exit(127);
    }
    CliRun r;
    int status = 0;
    rusage usage{};
    bool interrupted = false;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (options.interruptAfterBytes >= 0 && !interrupted &&
            bytesUnder(tmp) >= options.interruptAfterBytes) {
            kill(pid, options.interruption);
            interrupted = true;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120))
            kill(pid, SIGKILL);
        QThread::usleep(2000);
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = QString::fromUtf8(readAll(folder + "/stdout"));
    r.err = QString::fromUtf8(readAll(folder + "/stderr"));
    r.leftTemporaryFiles =
        !QDir(tmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return r;
}

// A report of a sanitizer (a sanitizer build of the suite): an error found,
// whatever the exit status says.
bool hasSanitizerReport(const QString& text)
{
    return text.contains(QLatin1String("runtime error:")) ||
           text.contains(QLatin1String("Sanitizer")) || text.contains(QLatin1String("SUMMARY: "));
}

bool hasRawControl(const QString& text)
{
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != '\n' && c != '\t') ||
            (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    return false;
}

// A drawing of base name B built from the small valid one with changes.
QByteArray drawing(const std::function<void(std::vector<RawMember>&)>& change)
{
    auto members = drawingMembers("B");
    change(members);
    return rawZip(members);
}

QByteArray withDescription(const std::function<void(QStringList&)>& change)
{
    return drawing([&](std::vector<RawMember>& m) {
        QStringList lines = descriptionLines();
        change(lines);
        setMember(m, "B.tmp", descriptionBytes(lines));
    });
}

// A drawing whose thumbnail member is `picture`.
QByteArray withThumbnail(const QByteArray& picture)
{
    return drawing([&](std::vector<RawMember>& m) { setMember(m, "Bap.jpg", picture); });
}

enum class Expect { Success, Failure };

struct Case {
    const char* name;
    QByteArray file;  // written as B.ptg
    const char* verb; // info, render (to PNG) or thumbnail
    Expect expect;
    const char* errorHolds = ""; // a text the failure line holds
};

std::vector<Case> corpus()
{
    const QByteArray lineBreaks(16 << 20, '\n');
    QString noComma = descriptionLines()[9];
    noComma[1] = 'x';
    std::vector<Case> cases = {
        {"valid drawing, info", drawing([](auto&) {}), "info", Expect::Success},
        {"valid drawing, render", drawing([](auto&) {}), "render", Expect::Success},
        {"valid drawing, thumbnail", drawing([](auto&) {}), "thumbnail", Expect::Success},
        // Text members inflating to megabytes of line breaks.
        {"settings of 16 MB of line breaks",
         drawing([&](auto& m) { setMember(m, "B.fil", lineBreaks); }), "render", Expect::Failure,
         "B.fil"},
        {"description of a million empty lines",
         withDescription([](QStringList& l) { l.back() += QString((1 << 20) - 1000, '\n'); }),
         "info", Expect::Failure, "lines"},
        // info reads only what it prints: a canvas at the cap costs nothing.
        {"canvas at the cap", withDescription([](QStringList& l) {
             l[1] = "3355";
             l[2] = "20000";
         }),
         "info", Expect::Success},
        // A colour bitmap declaring 48 MB of zeros: refused from its header,
        // before anything is extracted.
        {"colour bitmap of zeros", drawing([](auto& m) {
             QStringList l = descriptionLines();
             l[4] = "4096";
             l[5] = "4096";
             setMember(m, "B.tmp", descriptionBytes(l));
             setMember(m, "Bxcl.bmp", QByteArray(4096 * 4096 * 3 + 54, '\0'));
         }),
         "render", Expect::Failure, "Bxcl.bmp"},
        {"thumbnail declaring 1 GB",
         drawing([](auto& m) { findMember(m, "Bap.jpg")->declaredSize = 1LL << 30; }), "thumbnail",
         Expect::Failure, "Bap.jpg"},
        {"progressive JPEG of 456 scans", withThumbnail(progressiveJpeg(1024, 1024, 456)),
         "thumbnail", Expect::Failure},
        // A thumbnail is small by nature: a picture of 64 million pixels
        // in a few dozen bytes is refused before it is decoded.
        {"GIF thumbnail of 8000 x 8000", withThumbnail(hugeScreenGif(8000, 8000)), "thumbnail",
         Expect::Failure},
        {"progressive JPEG of 5006 scans", withThumbnail(progressiveJpeg(64, 64, 5006)),
         "thumbnail", Expect::Failure},
        // Escapes from the file never reach the terminal raw.
        {"escapes in the blazon and origin", withDescription([](QStringList& l) {
             l[3] = QStringLiteral("x\x1b[e");
             l.back() = QStringLiteral("\x1b]0;title\x07 \x1b[31mred") + QChar(0) + "end";
         }),
         "info", Expect::Success},
        {"escapes in a member name", drawing([](auto& m) {
             m.push_back({"../\x1b[2J\x1b]0;x\x07", "z"});
         }),
         "info", Expect::Failure},
        // Libraries' warnings stay off standard error.
        {"damaged PNG thumbnail", withThumbnail(damagedPicture("png")), "thumbnail",
         Expect::Failure},
        {"damaged TIFF thumbnail", withThumbnail(damagedPicture("tiff")), "thumbnail",
         Expect::Failure},
        {"damaged ICNS thumbnail", withThumbnail(damagedPicture("icns")), "thumbnail",
         Expect::Failure},
        // Clear messages.
        {"member holding more than it declares",
         drawing([](auto& m) { findMember(m, "B.fge")->declaredSize = 2; }), "render",
         Expect::Failure, "more data than declared"},
        {"encrypted member", drawing([](auto& m) { findMember(m, "B.fge")->flags = 1; }), "render",
         Expect::Failure, "B.fge: the member is encrypted"},
        {"not an archive", QByteArray("PK not really a ZIP archive"), "info", Expect::Failure,
         "Not a zip archive"},
        {"two images of the same name", withDescription([](QStringList& l) {
             l[0] = "1";
             const QStringList block = l.mid(3, 7);
             for (qsizetype i = 0; i < block.size(); ++i)
                 l.insert(10 + i, block[i]);
         }),
         "info", Expect::Failure, "both named \"x\""},
        // Malformed fields.
        {"position \"-7\"", withDescription([](QStringList& l) { l[6] = "-7"; }), "info",
         Expect::Failure, "bad position"},
        {"position \"x5\"", withDescription([](QStringList& l) { l[7] = "x5"; }), "info",
         Expect::Failure, "bad position"},
        {"selection line \"2\"", withDescription([](QStringList& l) { l[8] = "2"; }), "info",
         Expect::Failure, "selection"},
        {"association line without its comma",
         withDescription([&](QStringList& l) { l[9] = noComma; }), "info", Expect::Failure,
         "comma"},
        {"last index smaller than the image blocks", withDescription([](QStringList& l) {
             const QStringList block = l.mid(3, 7);
             for (qsizetype i = 0; i < block.size(); ++i)
                 l.insert(10 + i, i == 0 ? QStringLiteral("yine") : block[i]);
         }),
         "info", Expect::Failure, "last index"},
    };
    return cases;
}

class HostileCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path() + "/sources");
        ASSERT_TRUE(QFile::copy(builtLanguageTable(), dir.path() + "/sources/QALLangues.txt"));
    }

    QStringList argsFor(const char* verb, const QString& in) const
    {
        const QString v = QString::fromLatin1(verb);
        if (v == "render") return {"render", in, dir.path() + "/out.png"};
        if (v == "thumbnail") return {"thumbnail", in, dir.path() + "/out.png"};
        return {"info", in};
    }

    // Checks one run against the bounds and the output rules.
    void expectBounded(const CliRun& r, const std::string& what, double cpuFactor = 1.0)
    {
        EXPECT_EQ(r.signal, 0) << what;
        EXPECT_FALSE(hasSanitizerReport(r.err)) << what << ": " << r.err.toStdString();
        EXPECT_LE(r.cpuSeconds, kMaxSeconds * cpuFactor) << what;
        EXPECT_LE(r.maxRssKb, kMaxMemoryKb) << what;
        EXPECT_FALSE(r.leftTemporaryFiles) << what;
        EXPECT_LE(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
        EXPECT_FALSE(hasRawControl(r.out)) << what;
        EXPECT_FALSE(hasRawControl(r.err.chopped(r.err.endsWith('\n') ? 1 : 0))) << what;
        worstCpu = std::max(worstCpu, r.cpuSeconds);
        worstRss = std::max(worstRss, r.maxRssKb);
    }

    TempDir dir;
    static inline double worstCpu = 0;
    static inline long worstRss = 0;
};

} // namespace

TEST_F(HostileCorpus, EveryCaseWithinBounds)
{
    const QString in = dir.path() + "/B.ptg";
    double baselineCpu = 0;
    long baselineRss = 0;
    for (const Case& c : corpus()) {
        ASSERT_FALSE(c.file.isEmpty()) << c.name;
        ASSERT_TRUE(writeAll(in, c.file)) << c.name;
        const CliRun r = runCli(dir.path(), argsFor(c.verb, in));
        if (baselineRss == 0) { // the first case: a valid drawing
            baselineCpu = r.cpuSeconds;
            baselineRss = r.maxRssKb;
        }
        const std::string what = std::string(c.name) + " (" + c.verb + ")";
        expectBounded(r, what);
        if (c.expect == Expect::Success) {
            EXPECT_EQ(r.code, 0) << what << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << what;
        } else {
            EXPECT_EQ(r.code, 1) << what;
            EXPECT_EQ(r.err.count('\n'), 1) << what;
            EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << what;
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errorHolds)))
                << what << ": " << r.err.toStdString();
        }
    }
    std::printf("hostile corpus: worst CPU time %.3f s (%.1f x the valid drawing's %.3f s), "
                "worst memory %ld KB (%.2f x its %ld KB)\n",
                worstCpu, worstCpu / std::max(baselineCpu, 0.001), baselineCpu, worstRss,
                double(worstRss) / double(std::max(baselineRss, 1L)), baselineRss);
}

// Files found by fuzzing, kept in tests/fixtures/hostile: each must be
// handled within the bounds by every verb.
TEST_F(HostileCorpus, FuzzingFindings)
{
    const QDir found(fixture("hostile"));
    const QStringList files = found.entryList(QDir::Files);
    const QString in = dir.path() + "/B.ptg";
    for (const QString& name : files) {
        const QByteArray bytes = readAll(found.filePath(name));
        // A picture is tried as the thumbnail of a drawing, anything else as
        // the drawing itself.
        const bool picture = !name.endsWith(".ptg");
        ASSERT_TRUE(writeAll(in, picture ? withThumbnail(bytes) : bytes));
        for (const char* verb : {"info", "render", "thumbnail"}) {
            const CliRun r = runCli(dir.path(), argsFor(verb, in));
            expectBounded(r, name.toStdString() + " (" + verb + ")");
            EXPECT_TRUE(r.code == 0 || r.code == 1) << name.toStdString();
        }
    }
}

TEST_F(HostileCorpus, InfoOfAFolderOrAFifo)
{
    const QString folder = dir.path() + "/Folder.ptg";
    const QString fifo = dir.path() + "/Fifo.ptg";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* says;
    } cases[] = {{folder, "it is a folder"}, {fifo, "not a regular file"}};
    for (const auto& c : cases)
        for (const char* verb : {"info", "render", "thumbnail"}) {
            const CliRun r = runCli(dir.path(), argsFor(verb, c.path));
            const std::string what = c.path.toStdString() + " " + verb;
            expectBounded(r, what);
            EXPECT_EQ(r.code, 1) << what;
            EXPECT_TRUE(r.err.contains(c.says)) << what << ": " << r.err.toStdString();
        }
}

// A full disk (a file size limit) while the picture is written: exit 1 with
// one line, the old file as it was, no temporary file left beside it.
TEST_F(HostileCorpus, FailedWritesAreReported)
{
    const QString in = dir.path() + "/B.ptg";
    // A 400 x 300 canvas: the picture written is larger than the limit,
    // the drawing's members smaller.
    ASSERT_TRUE(writeAll(in, withDescription([](QStringList& l) {
                             l[1] = "300";
                             l[2] = "400";
                         })));
    const QString outFolder = dir.path() + "/out";
    QDir().mkpath(outFolder);
    const QByteArray old = "the old picture";
    const rlim_t limit = 2048;
    for (const char* ext : {"bmp", "gif", "png", "jpg"}) {
        const QString out = outFolder + "/picture." + ext;
        ASSERT_TRUE(writeAll(out, old));
        const CliRun r = runCli(dir.path(), {"render", in, out}, {limit});
        // Whatever fits the limit is written whole (a GIF of few colours may);
        // what does not is refused.
        if (r.code == 0) {
            EXPECT_LT(QFileInfo(out).size(), qint64(limit)) << ext;
            EXPECT_FALSE(Pictures::load(out).isNull()) << ext;
        } else {
            EXPECT_EQ(r.code, 1) << ext;
            EXPECT_EQ(r.err.count('\n'), 1) << ext;
            EXPECT_TRUE(r.err.contains("cannot write " + out)) << r.err.toStdString();
            EXPECT_EQ(readAll(out), old) << ext;
        }
        EXPECT_TRUE(QDir(outFolder).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty())
            << ext << ": a temporary file is left";
    }
    // The BMP of 400 x 300 is always beyond the limit.
    EXPECT_EQ(runCli(dir.path(), {"render", in, outFolder + "/picture.bmp"}, {limit}).code, 1);

    // The thumbnail, and the extraction of the drawing itself.
    const QString thumb = outFolder + "/thumb.png";
    ASSERT_TRUE(writeAll(thumb, old));
    ASSERT_TRUE(writeAll(in, withThumbnail(progressiveJpeg(300, 300, 10))));
    const CliRun t = runCli(dir.path(), {"thumbnail", in, thumb, "300"}, {limit});
    EXPECT_EQ(t.code, 1);
    EXPECT_EQ(readAll(thumb), old);
    // render reads into memory only; colour extracts the drawing first.
    const CliRun e = runCli(
        dir.path(), {"colour", in, outFolder + "/x.ptg", "--image", "0", "--at", "1,1"}, {1024});
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.err.contains("Bap.jpg") || e.err.contains("B.tmp") || e.err.contains("B.fge"))
        << e.err.toStdString();
    EXPECT_FALSE(e.err.contains(dir.path() + "/tmp")) << "the message names the temporary folder";
    EXPECT_FALSE(e.leftTemporaryFiles);
}

namespace {

// A case on another verb: prepare() writes its files into the working
// folder (through qiro-cli itself where a verb makes them), then the verb
// runs with args, "@" standing for the working folder.
struct VerbCase {
    const char* name;
    std::function<void(const QString& folder)> prepare;
    QStringList args;
    int code;                                              // 0 success, 1 failure, 2 refused usage
    const char* errorHolds = "";                           // a text the failure line holds
    const char* outHolds = "";                             // a text standard output holds
    std::function<void(const QString& folder)> check = {}; // what the run left
    // Processor time allowed, as a multiple of the bound: a case that must do
    // a large amount of honest work (thousands of files) takes more, linearly.
    double cpuFactor = 1.0;
};

// The file "victim" a planted link points to keeps its bytes.
void victimKept(const QString& f)
{
    EXPECT_EQ(readAll(f + "/victim"), QByteArray("keep"));
}

// A picture p.bmp and a link `link` (inside the folder) to the file victim.
std::function<void(const QString&)> linkPlanted(const QString& link)
{
    return [=](const QString& f) {
        ASSERT_TRUE(writeAll(f + "/p.bmp", Pictures::encodeBmp(newBitmap(40, 30))));
        ASSERT_TRUE(writeAll(f + "/victim", "keep"));
        QDir().mkpath(QFileInfo(f + "/" + link).path());
        ASSERT_TRUE(QFile::link(f + "/victim", f + "/" + link));
    };
}

// Writes a trace description and makes name.vtg of it with vtg-write.
void writeTraces(const QString& folder, const QString& name, const QByteArray& description)
{
    ASSERT_TRUE(writeAll(folder + "/" + name + ".txt", description));
    const CliRun r =
        runCli(folder, {"vtg-write", folder + "/" + name + ".txt", folder + "/" + name + ".vtg"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
}

// Two traces, each of three anchors.
const QByteArray kTwoTraces = "trace\nanchor 0 0\nanchor 30 0\nanchor 30 30\n"
                              "trace\nanchor 50 50\nanchor 80 50\nanchor 80 90\n";

// Writes t.vtg of a description, then changes its unscrambled line.
std::function<void(const QString&)> damaged(const QByteArray& description,
                                            std::function<void(QString&)> change)
{
    return [=](const QString& f) {
        writeTraces(f, "t", description);
        const auto lines = curves::VtgFile::readUnscrambled(f + "/t.vtg");
        ASSERT_TRUE(lines && !lines->isEmpty());
        QString line = lines->front();
        change(line);
        ASSERT_TRUE(TextFile::writeLines(f + "/t.vtg", {Scrambler::scramble(line)}));
    };
}

// Small pictures of the given names.
std::function<void(const QString&)> picturesNamed(const QStringList& names)
{
    return [=](const QString& f) {
        for (const QString& n : names)
            ASSERT_TRUE(writeAll(f + "/" + n, Pictures::encodeBmp(newBitmap(40, 30, 200, 10, 10))));
    };
}

// An 8-bit RLE BMP whose header announces w x h over a few codes.
QByteArray rle8Bmp(qint32 w, qint32 h)
{
    const QByteArray codes("\x04\x01\x00\x00\x04\x00\x00\x01", 8);
    QByteArray b(14 + 40 + 8, '\0');
    const auto put = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, quint32(b.size() + codes.size()));
    put(10, quint32(b.size()));
    put(14, 40);
    put(18, quint32(w));
    put(22, quint32(h));
    b[26] = 1;
    b[28] = 8;
    put(30, 1); // BI_RLE8
    put(34, quint32(codes.size()));
    put(46, 2);
    return b + codes;
}

// A JPEG of sixteen rows 8192 wide whose frame announces 8192 x 8192: a few
// kilobytes that once opened as a picture of 200 MB.
QByteArray jpegAnnouncingMore()
{
    QImage band(8192, 16, QImage::Format_BGR888);
    band.fill(QColor(30, 120, 200));
    QByteArray jpeg = Pictures::encodeJpeg(band, 80);
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    jpeg[sof + 5] = char(8192 >> 8);
    jpeg[sof + 6] = 0;
    return jpeg;
}

// A picture of noise (it does not compress to nothing), encoded then cut.
QByteArray cutPicture(const char* format)
{
    QImage noise(200, 120, QImage::Format_BGR888);
    quint32 seed = 3;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width() * 3; ++x, seed = seed * 1103515245u + 12345u)
            noise.scanLine(y)[x] = uchar((seed >> 24) & 0xC0);
    const QByteArray whole =
        QByteArray(format) == "gif" ? Pictures::encodeGif(noise) : Pictures::encodeJpeg(noise, 90);
    return whole.left(whole.size() * 2 / 3);
}

// A zig-zag trace of `anchors` anchors 0.25 unit apart and 400 high, drawn
// with a pen of 30: a small file whose stroke is millions of pixels long.
QByteArray zigZag(int anchors)
{
    QByteArray d = "pen 30 0\ntrace\n";
    for (int i = 0; i < anchors; ++i)
        d += "anchor " + QByteArray::number(i * 0.25, 'f', 2) + ' ' +
             QByteArray::number((i % 2) * 400) + '\n';
    return d;
}

// 200 traces of 1000 letters each: 200,000 letters to place.
QByteArray manyLetters()
{
    QByteArray d;
    for (int t = 0; t < 200; ++t) {
        d += "trace\nfont 8 DejaVu Sans\ntext " + QByteArray("ab").repeated(500) + '\n';
        for (int i = 0; i < 8; ++i)
            d += "anchor " + QByteArray::number(t * 10 + i) + ' ' +
                 QByteArray::number((i % 2) * 2000) + '\n';
    }
    return d;
}

// The light fields of arms drawings: `count` small files under the folder's
// sources, as the filter verbs look them up.
void lightFields(const QString& folder, int count)
{
    const QString f = folder + "/sources/filtres22/champsar/";
    QDir().mkpath(f);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            Pictures::writeBmp(newBitmap(8, 8, 100 + i, 128, 128),
                               f + QStringLiteral("chsar%1.bmp").arg(i, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(TextFile::writeLines(folder + "/sources/Ecus filtres.txt", {"ec001Ancien"}));
}

// A grey drawing of w x h at path with the given filter settings lines.
void filteredDrawing(const QString& path, Drawing::Kind kind, int w, int h,
                     const QStringList& settings)
{
    QDir().mkpath(QFileInfo(path).path());
    auto d = DrawingCreator::create(kind, w, h, "x", QFileInfo(path).path() + "/temp/", {});
    ASSERT_TRUE(d);
    ASSERT_EQ(ImageInsertion::add(*d, newBitmap(w, h, 200, 200, 200), "gris", "ex",
                                  ImageInsertion::Variant::TemporaryFolder),
              1);
    test::edit(*d).filterSettings = settings;
    d->filePath = d->documentFile = path;
    ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions{}, true));
    QDir(QFileInfo(path).path() + "/temp").removeRecursively();
}

std::vector<VerbCase> verbCorpus()
{
    // Three anchors 20,000 units apart: a picture beyond the side cap.
    const auto far = [](const QString& f) {
        writeTraces(f, "far", "trace\nanchor 0 0\nanchor 20000 10\nanchor 20000 20000\n");
    };
    // A thin trace two million units wide.
    const auto wide = [](const QString& f) {
        writeTraces(f, "wide", "trace\nanchor -1000000 0\nanchor 1000000 3\n");
    };
    // Within each side, beyond the area: 9,000 x 9,000.
    const auto square = [](const QString& f) {
        writeTraces(f, "square", "trace\nanchor 0 0\nanchor 9000 0\nanchor 9000 9000\n");
    };
    const auto small = [](const QString& f) {
        writeTraces(f, "small", "trace\nanchor 0 0\nanchor 300 0\nanchor 300 200\n");
    };
    return {
        {"traces far apart, render",
         far,
         {"vtg-render", "@/far.vtg", "@/out.png"},
         1,
         "limit of 20000 pixels a side"},
        {"traces far apart, insert",
         [far](const QString& f) {
             far(f);
             ASSERT_TRUE(writeAll(f + "/B.ptg", drawing([](auto&) {})));
         },
         {"vtg-insert", "@/B.ptg", "@/far.vtg", "@/out.ptg"},
         1,
         "limit of 20000 pixels a side"},
        {"thin trace two million wide",
         wide,
         {"vtg-render", "@/wide.vtg", "@/out.png"},
         1,
         "pixels a side"},
        {"traces beyond the area",
         square,
         {"vtg-render", "@/square.vtg", "@/out.bmp"},
         1,
         "pixels in all"},
        {"sized beyond the area",
         small,
         {"vtg-render", "@/small.vtg", "@/out.bmp", "--width", "20000", "--height", "20000"},
         1,
         "pixels in all"},
        {"small traces, render",
         small,
         {"vtg-render", "@/small.vtg", "@/out.png"},
         0,
         "",
         "picture\t"},
        // One damaged byte never drops a trace silently.
        {"header separator lost",
         damaged(kTwoTraces,
                 [](QString& l) {
                     // The separator after the background picture's path (the sixth).
                     qsizetype at = -1;
                     for (int i = 0; i < 6; ++i)
                         at = l.indexOf(QChar(0xA4), at + 1);
                     l.remove(at, 1);
                 }),
         {"vtg-info", "@/t.vtg"},
         1,
         "the header holds 12 values instead of 13",
         "traces\t2"},
        {"trace end mark lost",
         damaged(kTwoTraces, [](QString& l) { l.remove(l.indexOf(QChar(0xB5)), 1); }),
         {"vtg-info", "@/t.vtg"},
         1,
         "damaged end mark",
         "left out\t1"},
        {"points group not closed",
         damaged(kTwoTraces, [](QString& l) { l.remove(l.lastIndexOf('}'), 1); }),
         {"vtg-info", "@/t.vtg"},
         1,
         "trace 2: cut short",
         "traces\t1"},
        // Names are printed with their control characters escaped: a
        // newline never splits a line.
        {"cutting a picture of a raw name",
         picturesNamed({"a\x1b[31m\rb.bmp"}),
         {"retouch", "cut", "@/a\x1b[31m\rb.bmp"},
         0,
         "",
         "a\\x1b[31m\\x0db_01.bmp"},
        {"cutting a picture whose name holds a newline",
         picturesNamed({"n\nl.bmp"}),
         {"retouch", "cut", "@/n\nl.bmp"},
         0,
         "",
         "n\\x0al_01.bmp"},
        {"cutting a folder of raw names",
         picturesNamed({"x\x1b]0;t\x07.bmp", "n\nl.bmp", "c\r.bmp"}),
         {"retouch", "cut-folder", "@"},
         0,
         "",
         "picture 3/3 x\\x1b]0;t\\x07.bmp\nfit"},
        {"captures of raw names",
         picturesNamed({"c\x1b.bmp"}),
         {"retouch", "capture", "--from", "@/c\x1b.bmp", "--folder", "@/caps", "--name", "n\x1b\r"},
         0,
         "",
         "n\\x1b\\x0d0001.bmp"},
        // A name no archive member may hold: that file is passed over.
        {"miniatures of raw names",
         picturesNamed({"ok.bmp", "e\x1b.bmp", "t\t.bmp", "d\x7f.bmp", "l\nf.bmp"}),
         {"miniatures", "create", "@"},
         0,
         "",
         "skipped e\\x1b.bmp: the name holds a control"},
        // Links planted where pieces and captures go are never written through.
        {"cutting into a planted folder link",
         [](const QString& f) {
             linkPlanted("unused")(f);
             QDir().mkpath(f + "/elsewhere");
             ASSERT_TRUE(QFile::link(f + "/elsewhere", f + "/decoupe"));
         },
         {"retouch", "cut", "@/p.bmp"},
         1,
         "is a link",
         "",
         [](const QString& f) { EXPECT_TRUE(QDir(f + "/elsewhere").isEmpty()); }},
        {"cutting over a piece that is a link",
         linkPlanted("decoupe/p_01.bmp"),
         {"retouch", "cut", "@/p.bmp"},
         0,
         "",
         "piece 1",
         [](const QString& f) {
             victimKept(f);
             EXPECT_FALSE(QFileInfo(f + "/decoupe/p_01.bmp").isSymLink());
         }},
        {"capturing over a link",
         linkPlanted("caps/c0001.bmp"),
         {"retouch", "capture", "--from", "@/p.bmp", "--folder", "@/caps", "--name", "c"},
         0,
         "",
         "caps/c0001.bmp",
         [](const QString& f) { victimKept(f); }},
        // An index file whose every line was replaced, their number kept.
        {"registers index replaced in place",
         [](const QString& f) {
             const QString dessins = f + "/prog/dessins";
             writeLists(dessins, {"lion$lionne$"});
             QStringList lines;
             for (int i = 0; i < 64; ++i)
                 lines << registerLine("reg", QStringLiteral("p%1.gif").arg(i), "N", "",
                                       "D'or au lion de gueules");
             writeEntries(dessins, "reg", lines);
             const CliRun built =
                 runCli(f, {"registers", "build", "--program-folder", f + "/prog"});
             ASSERT_EQ(built.code, 0) << built.err.toStdString();
             const QString path = dessins + "/" + RegisterIndex::fileName(17);
             ASSERT_TRUE(writeAll(path, QByteArray("x\r\n").repeated(readAll(path).count('\n'))));
         },
         {"registers", "build", "--program-folder", "@/prog"},
         0,
         "",
         "built\t64"},
        // The semé's real limit is the area.
        {"seme beyond the area",
         picturesNamed({"motif.bmp"}),
         {"seme", "@/motif.bmp", "@/out.bmp", "--size", "10000,10000"},
         2,
         "(64 M)"},
        // Headers promising far more than the file holds.
        {"RLE bitmap of 64 bytes announcing 20000 x 3000",
         [](const QString& f) { ASSERT_TRUE(writeAll(f + "/rle.bmp", rle8Bmp(20000, 3000))); },
         {"retouch", "wand", "@/rle.bmp", "@/mask.bmp", "--at", "1,1"},
         1,
         "not a picture this program reads"},
        {"JPEG frame of 8192 x 8192 over a few kilobytes",
         [](const QString& f) { ASSERT_TRUE(writeAll(f + "/huge.jpg", jpegAnnouncingMore())); },
         {"retouch", "info", "@/huge.jpg"},
         0,
         "",
         "picture truncated: rows 1\u2013"},
        // Cut short: refused as data, opened with a notice to be retouched.
        {"truncated JPEG as a motif",
         [](const QString& f) { ASSERT_TRUE(writeAll(f + "/cut.jpg", cutPicture("jpg"))); },
         {"seme", "@/cut.jpg", "@/out.bmp", "--size", "300,300"},
         1,
         "cut.jpg"},
        {"truncated GIF as a motif",
         [](const QString& f) { ASSERT_TRUE(writeAll(f + "/cut.gif", cutPicture("gif"))); },
         {"seme", "@/cut.gif", "@/out.bmp", "--size", "300,300"},
         1,
         "cut.gif"},
        {"truncated GIF retouched",
         [](const QString& f) { ASSERT_TRUE(writeAll(f + "/cut.gif", cutPicture("gif"))); },
         {"retouch", "negative", "@/cut.gif", "@/out.bmp"},
         0,
         "",
         "picture truncated: rows 1\u2013",
         [](const QString& f) {
             const QImage out = Pictures::load(f + "/out.bmp");
             EXPECT_EQ(out.width(), 200);
             EXPECT_LT(out.height(), 120);
         }},
        // Costs that grew with a count in a small input.
        {"zig-zag of 4500 anchors under a wide pen",
         [](const QString& f) { writeTraces(f, "zig", zigZag(4500)); },
         {"vtg-render", "@/zig.vtg", "@/out.png"},
         0,
         "",
         "picture\t"},
        {"zig-zag of 8000 anchors under a wide pen",
         [](const QString& f) { writeTraces(f, "zig", zigZag(8000)); },
         {"vtg-render", "@/zig.vtg", "@/out.png"},
         1,
         "for a pen wider than one pixel"},
        {"200,000 letters drawn",
         [](const QString& f) { writeTraces(f, "letters", manyLetters()); },
         {"vtg-render", "@/letters.vtg", "@/out.png", "--what", "texts"},
         1,
         "beyond the limit of 20000 letters in all"},
        {"200,000 letters laid out",
         [](const QString& f) { writeTraces(f, "letters", manyLetters()); },
         {"vtg-layout", "@/letters.vtg"},
         1,
         "beyond the limit of 20000 letters in all"},
        {"miniatures of 6000 tiny pictures",
         [](const QString& f) {
             QDir().mkpath(f + "/tiny");
             const QByteArray tiny = Pictures::encodeBmp(newBitmap(2, 2, 10, 20, 30));
             for (int i = 0; i < 6000; ++i)
                 ASSERT_TRUE(writeAll(
                     f + QStringLiteral("/tiny/p%1.bmp").arg(i, 5, 10, QLatin1Char('0')), tiny));
         },
         {"miniatures", "create", "@/tiny"},
         0,
         "",
         "p05999bmp.bmp\t120 x 120",
         {},
         // 6000 miniatures of 43 KB made, deflated and read back (about 0.16 ms
         // each, 0.9 to 1.1 s on the 2-core test machine): linear, where a
         // cost growing with the count would take many seconds.
         2.0},
        {"settings member of 64 KB naming 24 light fields over and over",
         [](const QString& f) {
             lightFields(f, 24);
             QStringList lines;
             for (int i = 0; i < 1400; ++i)
                 lines << QStringLiteral("CH5\u00A4\\sources\\filtres22\\champsar\\chsar%1.bmp")
                              .arg(i % 24, 2, 10, QLatin1Char('0'));
             filteredDrawing(f + "/F.ptg", Drawing::Kind::Arms, 840, 1080, lines);
         },
         {"render", "@/F.ptg", "@/out.bmp"},
         0},
        {"macro filters with 250 KB of contour lines",
         [](const QString& f) {
             lightFields(f, 1);
             const QString formes = f + "/sources/filtres22/formes/";
             QDir().mkpath(formes);
             for (int i = 0; i < 40; ++i)
                 ASSERT_TRUE(Pictures::writeBmp(
                     newBitmap(8, 8, 0, 0, 0),
                     formes + QStringLiteral("ec001c%1.bmp").arg(i, 2, 10, QLatin1Char('0'))));
             filteredDrawing(f + "/dessins/E.ptg", Drawing::Kind::Shield, 840, 1080, {});
             QStringList lines;
             for (int i = 0; i < 5000; ++i)
                 lines << QStringLiteral("FO5\u00A4\\sources\\filtres22\\formes\\ec001c%1.bmp")
                              .arg(i % 40, 2, 10, QLatin1Char('0'));
             ASSERT_TRUE(TextFile::writeLines(f + "/contours.fil", lines));
         },
         {"macro", "filters", "@/dessins", "--settings", "@/contours.fil", "--program-folder", "@"},
         1,
         "",
         "E.fil would take"},
    };
}

} // namespace

TEST_F(HostileCorpus, OtherVerbsWithinBounds)
{
    for (const VerbCase& c : verbCorpus()) {
        TempDir work;
        const QString folder = work.path();
        QDir().mkpath(folder + "/sources");
        ASSERT_TRUE(QFile::copy(builtLanguageTable(), folder + "/sources/QALLangues.txt"));
        c.prepare(folder);
        QStringList args = c.args;
        for (QString& a : args)
            a.replace('@', folder);
        const CliRun r = runCli(folder, args);
        const std::string what = c.name;
        expectBounded(r, what, c.cpuFactor);
        EXPECT_EQ(r.code, c.code) << what << ": " << r.err.toStdString();
        if (c.code != 0) {
            EXPECT_EQ(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errorHolds)))
                << what << ": " << r.err.toStdString();
        }
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.outHolds)))
            << what << ": " << r.out.toStdString();
        if (c.check) c.check(folder);
    }
    std::printf("other verbs: worst CPU time %.3f s, worst memory %ld KB\n", worstCpu, worstRss);
}

// SIGTERM or SIGINT while a drawing is extracted: the temporary folder of
// the run is removed.
TEST_F(HostileCorpus, InterruptedRunLeavesNothing)
{
    const QString in = dir.path() + "/B.ptg";
    // A large legitimate drawing: 3000 x 3000 of noise takes a while.
    ASSERT_TRUE(writeAll(in, drawing([](auto& m) {
                             QStringList l = descriptionLines();
                             l[1] = l[4] = "3000";
                             l[2] = l[5] = "3000";
                             setMember(m, "B.tmp", descriptionBytes(l));
                             QImage noise(3000, 3000, QImage::Format_BGR888);
                             quint32 seed = 1;
                             for (int y = 0; y < noise.height(); ++y) {
                                 uchar* row = noise.scanLine(y);
                                 for (int x = 0; x < noise.width() * 3; ++x) {
                                     seed = seed * 1103515245u + 12345u;
                                     row[x] = uchar(seed >> 24);
                                 }
                             }
                             setMember(m, "Bxcl.bmp", Pictures::encodeBmp(noise));
                             setMember(m, "BxT.bmp",
                                       Pictures::encodeBmp(newBitmap(3000, 3000, 100, 0, 0)));
                             setMember(m, "Bap.bmp", Pictures::encodeBmp(noise));
                         })));
    for (const int signal : {SIGTERM, SIGINT}) {
        // colour extracts the drawing into the run's temporary folder (render
        // reads it into memory and writes nothing there).
        const CliRun r = runCli(
            dir.path(), {"colour", in, dir.path() + "/out.ptg", "--image", "0", "--at", "1,1"},
            {RLIM_INFINITY, 1, signal});
        EXPECT_EQ(r.signal, signal);
        EXPECT_FALSE(r.leftTemporaryFiles) << signal;
    }
}

// A language table that lacks the message of a failure: the program still
// prints one line (Qt's note about the missing message is not printed).
TEST_F(HostileCorpus, TableMissingAMessage)
{
    const QString table = dir.path() + "/sources/QALLangues.txt";
    const QByteArray full = readAll(table);
    ASSERT_GT(full.count('\n'), 149);
    qsizetype cut = 0;
    for (int line = 0; line < 100; ++line)
        cut = full.indexOf('\n', cut) + 1;
    ASSERT_TRUE(writeAll(table, full.left(cut)));
    const CliRun r = runCli(dir.path(), {"info", dir.path() + "/absent.ptg"});
    expectBounded(r, "missing message");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("qiro-cli: [message 148]")) << r.err.toStdString();
}
