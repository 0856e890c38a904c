// Every undoable operation on a small drawing, undone and redone: the model
// and the files of the temporary folder come back byte for byte; the
// modified flag through save, undo and redo; the memory cap; the undo group
// over two drawings.

#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "Pictures.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"
#include "document/OpenDrawings.h"
#include "document/WorkingFolder.h"
#include "layers/Clipboards.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageTransformer.h"
#include "layers/LayerOperations.h"
#include "ptg/PtgWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace qiro;
using qiro::test::edit;

namespace {

// Everything a user can see of a drawing's content, one line per item.
QStringList modelOf(const Drawing& d)
{
    // Reduces a byte buffer to its hex SHA-1, so pixel and opacity data fit on one comparable
    // line.
    auto hash = [](const uchar* p, qsizetype n) {
        return QString::fromLatin1(
            QCryptographicHash::hash(QByteArrayView(p, n), QCryptographicHash::Sha1).toHex());
    };
    QStringList lines;
    const DrawingContent& c = d.content();
    // The first line holds the drawing-wide fields, and one line per image follows in stacking
    // order, so a reordering also shows as a difference.
    lines << QStringLiteral("selected %1 counter %2 blazon %3 filter %4 %5 fge %6")
                 .arg(c.selected)
                 .arg(c.namingCounter)
                 .arg(c.blazon)
                 .arg(c.generalFilterNumber)
                 .arg(c.generalFilterApplication)
                 .arg(c.generalFilter.join(QLatin1Char('|')));
    for (const ImageLayer& im : c.images) {
        QStringList links;
        // All slots are listed, free ones included, so a member moving to another slot counts as a
        // change even when the group is the same.
        for (int l : im.links)
            links << QString::number(l);
        const QImage colour = im.colour;
        lines << QStringList{im.name,
                             im.origin,
                             im.colourFile,
                             im.svFile,
                             im.atFile,
                             QString::number(im.x),
                             QString::number(im.y),
                             im.selected ? "S" : "-",
                             im.visible ? "V" : "-",
                             links.join(','),
                             QStringLiteral("%1x%2").arg(colour.width()).arg(colour.height()),
                             hash(colour.constBits(), colour.sizeInBytes()),
                             hash(im.opacity.row(0), im.opacity.byteCount())}
                     .join(QLatin1Char(' '));
    }
    return lines;
}

// Every file under the folder, by relative path.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Walks nested folders too, files only.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // The key drops the folder prefix; temp ends in '/', so a key reads like 'sub/name'. A
        // file that cannot be opened is left out.
        if (f.open(QIODevice::ReadOnly)) files[path.mid(folder.size())] = f.readAll();
    }
    return files;
}

// What undo and redo must restore: the model lines and the bytes of the temporary folder. The
// defaulted == compares both, as the ASSERT_NE below needs.
struct State {
    QStringList model;
    std::map<QString, QByteArray> files;
    bool operator==(const State&) const = default;
};

// A small écu with three library images (1 and 2 grouped, 3 hidden) whose
// files are in its working folder, registered among the open drawings.
struct Sample {
    // Members are destroyed in reverse order, so the drawing goes before dir.
    test::TempDir dir;
    std::unique_ptr<Drawing> d;
    // The temporary folder handed to the creator, ending in '/'; state() reads its files.
    QString temp;

    Sample()
    {
        test::useBuiltLanguageTable();
        temp = dir.path() + QStringLiteral("/temp/");
        d = DrawingCreator::create(Drawing::Kind::Shield, 60, 50, QStringLiteral("Essai"), temp,
                                   DisplayOptions());
        OpenDrawings::global().add(d.get());
        // The black block covers columns 2 to 7 and rows 1 to 6 of the 12 x 10 image, leaving
        // margins of 2 left, 4 right, 1 top and 3 bottom.
        QImage lion = newBitmap(12, 10, 255, 0, 0);
        for (int y = 1; y < 7; ++y) // off centre: every turn and flip moves it
            for (int x = 2; x < 8; ++x)
                lion.setPixelColor(x, y, QColor(0, 0, 0));
        LayerOperations::insertLibraryElement(*d, lion, QStringLiteral("lion"));
        LayerOperations::insertLibraryElement(*d, newBitmap(8, 6, 200, 10, 10),
                                              QStringLiteral("bande"));
        LayerOperations::insertLibraryElement(*d, newBitmap(5, 5, 0, 0, 0),
                                              QStringLiteral("etoile"));
        // The three insertions are images 1 to 3: 3 is hidden, 1 and 2 are grouped by associating
        // 2 while 1 is selected, and 2 is left selected.
        d->setVisible(3, false);
        d->select(1);
        d->associate(2);
        d->select(2);
        d->undoStack()->clear(); // the sample is where the history starts
        // With the history cleared and the state marked saved, modified() starts false and each
        // test counts only its own steps.
        d->markSaved();
    }
    // Unregisters the drawing before it is destroyed, so the global list keeps no pointer to it.
    ~Sample() { OpenDrawings::global().remove(d.get()); }
    // The files are put back before anything reads them: flushed first.
    State state() const
    {
        DrawingHistory::flushAllFiles();
        return {modelOf(*d), filesOf(temp)};
    }
};

// One parametrized case: name becomes the test name, run is the operation whose single step is
// checked, and setUp prepares a selection or grouping first.
struct Case {
    const char* name;
    std::function<void(Drawing&)> run;
    std::function<void(Drawing&)> setUp = {}; // before the state is taken
};

// Each entry must change the model or the files and record exactly one step. The setUp entries
// select image 3 for delete and cut, select image 1 for the turns, or free image 2 from its group
// for the moves.
const Case kCases[] = {
    {"select", [](Drawing& d) { d.select(1); }},
    {"hide", [](Drawing& d) { d.setVisible(1, false); }},
    {"show", [](Drawing& d) { d.setVisible(3, true); }},
    {"associate", [](Drawing& d) { d.associate(3); }},
    {"dissociate", [](Drawing& d) { d.dissociate(1); }},
    {"rename", [](Drawing& d) { d.rename(1, QStringLiteral("lionne")); }},
    {"general filter", [](Drawing& d) { d.setGeneralFilter(4, 2); }},
    {"plain field", [](Drawing& d) { LayerOperations::addPlainField(d); }},
    {"transparent image", [](Drawing& d) { LayerOperations::addTransparentImage(d); }},
    {"new image",
     [](Drawing& d) {
         LayerOperations::addNewImage(d, {7, 9}, LayerOperations::NewImageType::Opaque);
     }},
    {"library element",
     [](Drawing& d) {
         // Inserted under 'lion', the name image 1 already carries.
         LayerOperations::insertLibraryElement(d, newBitmap(6, 6, 0, 255, 0), "lion");
     }},
    {"shield replaced",
     [](Drawing& d) {
         // A 60 x 50 bitmap, the drawing's own size, inserted in Shield mode.
         LayerOperations::insertLibraryElement(d, newBitmap(60, 50, 90, 90, 90), "ecu",
                                               ImageInsertion::Mode::Shield);
     }},
    {"picture file",
     [](Drawing& d) {
         // The picture goes one level above the drawing's temporary folder through '..', outside
         // that folder.
         const QString file = d.tempFolder + QStringLiteral("../photo.bmp");
         Pictures::writeBmp(newBitmap(9, 4, 10, 20, 30), file);
         LayerOperations::insertImageFromFile(d, file);
     }},
    {"external paste",
     [](Drawing& d) { LayerOperations::insertExternalBitmap(d, newBitmap(3, 3, 1, 2, 3)); }},
    {"delete", [](Drawing& d) { LayerOperations::deleteSelected(d); },
     [](Drawing& d) { d.select(3); }},
    {"move up", [](Drawing& d) { LayerOperations::moveUp(d); },
     [](Drawing& d) { d.dissociate(2); }},
    {"move down", [](Drawing& d) { LayerOperations::moveDown(d); },
     [](Drawing& d) { d.dissociate(2); }},
    {"merge all", [](Drawing& d) { LayerOperations::merge(d, LayerOperations::Merge::All); }},
    {"merge visible",
     [](Drawing& d) { LayerOperations::merge(d, LayerOperations::Merge::Visible); }},
    {"merge group", [](Drawing& d) { LayerOperations::merge(d, LayerOperations::Merge::Group); }},
    {"internal paste",
     [](Drawing& d) {
         InternalClipboard clip;
         // Copying image 1 must record no step, or the count of one checked by the test would
         // fail; only the paste is undone.
         clip.copy(d, 1);
         clip.paste(d);
     }},
    {"group paste",
     [](Drawing& d) {
         GroupClipboard group;
         InternalClipboard via;
         // Copies the selected image's group, images 1 and 2 in the sample, and pastes it through
         // an internal clipboard.
         group.copy(d);
         group.paste(d, via);
     }},
    {"internal cut",
     [](Drawing& d) {
         InternalClipboard clip;
         // Cuts image 3, the one setUp selects, which is hidden in the sample.
         Clipboards::cutSelected(d, clip);
     },
     [](Drawing& d) { d.select(3); }},
    {"group delete", [](Drawing& d) { Clipboards::deleteGroup(d); }},
    {"turn left", [](Drawing& d) { ImageTransformer::turnSelected(d, Turn::CounterClockwise); },
     [](Drawing& d) { d.select(1); }},
    {"turn right", [](Drawing& d) { ImageTransformer::turnSelected(d, Turn::Clockwise); },
     [](Drawing& d) { d.select(1); }},
    {"upside down", [](Drawing& d) { ImageTransformer::turnSelected(d, Turn::UpsideDown); },
     [](Drawing& d) { d.select(1); }},
    {"mirror", [](Drawing& d) { ImageTransformer::turnSelected(d, Turn::Mirror); },
     [](Drawing& d) { d.select(1); }},
    {"automatic crop", [](Drawing& d) { ImageTransformer::autoCrop(d, 1); }},
    {"parametrized crop",
     [](Drawing& d) {
         // Crops image 2, the sample's selection.
         ImageTransformer::cropSelected(d, CropSettings{-2, 1, 1, -3, true});
     }},
    {"resample", [](Drawing& d) { ImageTransformer::resampleSelected(d, 13, 5); }},
    {"rotate", [](Drawing& d) { ImageTransformer::rotateSelected(d, 0.5); }},
    {"parametrized transformation",
     [](Drawing& d) {
         TransformSettings s;
         s.displacement = true;
         s.dx = 4;
         s.scaleX = 150;
         s.rotation = true;
         s.angle = 30;
         ImageTransformer::transformSelected(d, s);
     }},
    {"arrow-like move",
     [](Drawing& d) {
         // A change opened by hand: both edits go through it and become one step, labelled
         // kStepMove, when it goes out of scope at the end of the lambda.
         DrawingChange change(d, kStepMove);
         change->image(1).x += 5;
         change->image(2).x += 5;
     }},
};

class UndoEveryOperation : public ::testing::TestWithParam<Case> {};

// Checked in turn: the operation gives one step and sets the modified flag; undo restores the
// model and files of before and clears the flag; redo restores those of after and sets it again.
TEST_P(UndoEveryOperation, UndoGivesBackTheStateBeforeAndRedoTheStateAfter)
{
    Sample s;
    if (GetParam().setUp) {
        GetParam().setUp(*s.d);
        // setUp's own steps are dropped and the state is marked saved, so the count and the undo
        // below concern run alone.
        s.d->undoStack()->clear();
        s.d->markSaved();
    }
    const State before = s.state();
    GetParam().run(*s.d);
    const State after = s.state();
    // Both asserts end the test early: with no change or more than one step, the single undo below
    // could not be compared with before.
    ASSERT_NE(after, before) << "the operation changed nothing";
    ASSERT_EQ(s.d->undoStack()->count(), 1) << "one step per operation";
    EXPECT_TRUE(s.d->modified());

    s.d->history().undo();
    EXPECT_EQ(s.state().model, before.model);
    EXPECT_EQ(s.state().files, before.files);
    EXPECT_FALSE(s.d->modified()); // back at the saved state

    s.d->history().redo();
    EXPECT_EQ(s.state().model, after.model);
    EXPECT_EQ(s.state().files, after.files);
    EXPECT_TRUE(s.d->modified());
}

INSTANTIATE_TEST_SUITE_P(DrawingHistory, UndoEveryOperation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores:
                             // 'arrow-like move' becomes 'arrow_like_move'.
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'))
                                 .replace(QLatin1Char('-'), QLatin1Char('_'));
                             return name.toStdString();
                         });

TEST(DrawingHistory, RefusedOrEmptyOperationsRecordNoStep)
{
    Sample s;
    s.d->select(2); // already selected
    EXPECT_EQ(s.d->undoStack()->count(), 0);
    s.d->select(0);                                        // one step
    LayerOperations::deleteSelected(*s.d);                 // image 0: refused
    ImageTransformer::turnSelected(*s.d, Turn::Mirror);    // image 0: nothing
    s.d->setVisible(0, true);                              // already visible
    LayerOperations::insertExternalBitmap(*s.d, QImage()); // nothing to paste
    // Of the six calls above only select(0) recorded a step.
    EXPECT_EQ(s.d->undoStack()->count(), 1);
    EXPECT_EQ(s.d->undoStack()->undoText(), msg(kStepSelection));
}

TEST(DrawingHistory, ModifiedFlagFollowsSaveUndoAndRedo)
{
    Sample s;
    // With documentFile set, PtgWriter::write below saves to that path.
    const QString file = s.dir.path() + QStringLiteral("/Essai.ptg");
    s.d->documentFile = file;
    EXPECT_FALSE(s.d->modified());
    LayerOperations::addPlainField(*s.d);
    EXPECT_TRUE(s.d->modified());
    ASSERT_TRUE(PtgWriter::write(*s.d, DisplayOptions(), true));
    // Writing the file is what clears the flag.
    EXPECT_FALSE(s.d->modified());
    s.d->history().undo(); // before the field: not what is on disk
    EXPECT_TRUE(s.d->modified());
    s.d->history().redo(); // the saved state again
    EXPECT_FALSE(s.d->modified());
    s.d->history().undo();
    s.d->select(1); // a new branch: the saved state cannot come back
    EXPECT_TRUE(s.d->modified());
    // Undoing the select returns to the state before the field, which differs from the saved one
    // that had the field.
    s.d->history().undo();
    EXPECT_TRUE(s.d->modified());

    // A new drawing is modified until written, even with an empty history.
    auto fresh = DrawingCreator::create(Drawing::Kind::Arms, 20, 20, QStringLiteral("Neuf"), s.temp,
                                        DisplayOptions());
    EXPECT_EQ(fresh->undoStack()->count(), 0);
    EXPECT_TRUE(fresh->modified());
}

TEST(DrawingHistory, MemoryCapDropsTheOldestSteps)
{
    Sample s;
    // Room for about three bitmaps of the image turned below, that one
    // replaced at every turn.
    const qint64 image = 40 * 30 * 3 + 40 * 30;
    LayerOperations::addNewImage(*s.d, {40, 30}, LayerOperations::NewImageType::Opaque);
    // image is 3600 + 1200 = 4800 bytes, so the cap is 3 x 4800 + 2400 = 16800 bytes.
    DrawingHistory::setCap(3 * image + image / 2);
    // The insertion and twelve turns would make 13 steps uncapped; a count below 13 shows that
    // some were dropped.
    const int turns = 12;
    for (int i = 0; i < turns; ++i)
        ImageTransformer::turnSelected(*s.d, Turn::UpsideDown);
    const qint64 bytes = s.d->history().bytes();
    const int count = s.d->undoStack()->count();
    // setCap(0) puts back the usual cap, as the last two checks read it; the figures were taken
    // before.
    DrawingHistory::setCap(0);
    EXPECT_LE(bytes, 3 * image + image / 2);
    EXPECT_GT(bytes, 0);
    EXPECT_LT(count, turns + 1);
    EXPECT_GE(count, 2);
    // Every step left still undoes; the saved state dropped out.
    for (int i = 0; i < count; ++i)
        s.d->history().undo();
    // After exactly count undos nothing is left, so every remaining step undid.
    EXPECT_FALSE(s.d->history().canUndo());
    EXPECT_TRUE(s.d->modified());
    // With the usual cap the figure is 512 MB or less.
    EXPECT_LE(DrawingHistory::cap(), 512LL * 1024 * 1024);
    EXPECT_GT(DrawingHistory::cap(), 0);
}

TEST(DrawingHistory, FilesComeBackBeforeTheNextChangeReadsThem)
{
    Sample s;
    s.d->select(1);
    const QString file = s.d->image(1).svFile;
    const QByteArray original = test::readAll(file);
    // Mirroring image 1 rewrites its svFile on disk, which the assert confirms.
    ImageTransformer::turnSelected(*s.d, Turn::Mirror);
    const QByteArray turned = test::readAll(file);
    ASSERT_NE(turned, original);
    s.d->history().undo();
    EXPECT_TRUE(s.d->history().filesPending()); // the undo itself wrote nothing
    // After redo and undo the model holds image 1 unmirrored while the put-back of its file is
    // still pending.
    s.d->history().redo();
    s.d->history().undo();
    s.d->setVisible(2, false); // the next change: the file is put back first
    EXPECT_FALSE(s.d->history().filesPending());
    EXPECT_EQ(test::readAll(file), original);
    // and the new step keeps what it found
    s.d->history().undo();
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(test::readAll(file), original);
}

TEST(DrawingHistory, AFileThatCannotBePutBackStaysPending)
{
    Sample s;
    s.d->select(1);
    const QString file = s.d->image(1).svFile;
    const QByteArray original = test::readAll(file);
    ImageTransformer::turnSelected(*s.d, Turn::Mirror);
    s.d->history().undo();
    // A folder where the file should be: putting it back fails, and is not forgotten.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    DrawingHistory::flushAllFiles();
    // The failed write is kept, so the second flush retries it.
    EXPECT_TRUE(s.d->history().filesPending());
    ASSERT_TRUE(QDir().rmdir(file));
    DrawingHistory::flushAllFiles();
    EXPECT_FALSE(s.d->history().filesPending());
    EXPECT_EQ(test::readAll(file), original);
}

TEST(DrawingHistory, SuccessiveSelectionsAreOneStep)
{
    Sample s;
    s.d->select(1);
    s.d->select(3);
    s.d->select(0);
    EXPECT_EQ(s.d->undoStack()->count(), 1);
    s.d->setVisible(1, false);
    s.d->select(1); // after another step: a step of its own
    // The steps are the merged selection, the visibility change and the new selection.
    EXPECT_EQ(s.d->undoStack()->count(), 3);
    s.d->history().undo();
    s.d->history().undo();
    s.d->history().undo();
    EXPECT_EQ(s.d->selected(), 2); // the sample's selection
    // Three undos return to the sample's saved state.
    EXPECT_FALSE(s.d->modified());
}

TEST(DrawingHistory, AStepKeepsSharedBitmapsNotCopies)
{
    Sample s;
    const qint64 before = s.d->history().bytes();
    s.d->select(1);
    s.d->setVisible(2, false);
    // Selection and visibility copy no pixel: the history holds nothing of
    // its own.
    EXPECT_EQ(s.d->history().bytes(), before);
    // Sample clears the history, so it starts holding no bytes at all.
    EXPECT_EQ(before, 0);
}

TEST(DrawingHistory, UndoGroupActsOnTheActiveDrawingOnly)
{
    Sample a;
    Sample b;
    QUndoGroup group;
    group.addStack(a.d->undoStack());
    group.addStack(b.d->undoStack());
    // Each drawing's stack gets its own rename step.
    a.d->rename(1, QStringLiteral("premier"));
    b.d->rename(1, QStringLiteral("second"));
    group.setActiveStack(a.d->undoStack());
    EXPECT_EQ(group.undoText(), msg(kStepRename));
    // The group undoes only the active stack: a's rename goes, b's stays.
    group.undo();
    EXPECT_EQ(a.d->image(1).name, "lion");
    EXPECT_EQ(b.d->image(1).name, "second");
    group.setActiveStack(b.d->undoStack());
    EXPECT_TRUE(group.canUndo());
    group.undo();
    EXPECT_EQ(b.d->image(1).name, "lion");
    // b had a single step, now undone.
    EXPECT_FALSE(group.canUndo());
    group.setActiveStack(a.d->undoStack());
    // a's undone rename is still there to redo after switching back.
    EXPECT_TRUE(group.canRedo());
    group.redo();
    EXPECT_EQ(a.d->image(1).name, "premier");
}

TEST(DrawingHistory, AnOpenChangeHoldsUndoBack)
{
    Sample s;
    s.d->rename(1, QStringLiteral("x"));
    {
        // The change stays open until the closing brace, like a drag in progress.
        DrawingChange drag(*s.d, kStepMove);
        drag->image(1).x += 3;
        s.d->history().undo(); // refused while the gesture goes on
        EXPECT_EQ(s.d->image(1).name, "x");
    }
    // Closing it records the move as a second step above the rename.
    EXPECT_EQ(s.d->undoStack()->count(), 2);
    EXPECT_EQ(s.d->undoStack()->undoText(), msg(kStepMove));
}

} // namespace

namespace {

// Per image, the bytes of every file it names ("-" none, "missing"): what
// undo must find whatever folder the files are in.
QStringList namedFiles(const Drawing& d)
{
    // Pending files are written first, so the hashes below read what undo put back.
    DrawingHistory::flushAllFiles();
    QStringList lines;
    for (const ImageLayer& im : d.content().images) {
        QStringList line{im.name};
        // Each of the three paths gives '-' when empty, 'missing' and the path when it cannot be
        // opened, otherwise the SHA-1 of its content.
        for (const QString& path : {im.colourFile, im.svFile, im.atFile}) {
            QFile f(path);
            if (path.isEmpty())
                line << QStringLiteral("-");
            else if (!f.open(QIODevice::ReadOnly))
                line << QStringLiteral("missing ") + path;
            else
                line << QString::fromLatin1(
                    QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        lines << line.join(QLatin1Char(' '));
    }
    return lines;
}

} // namespace

TEST(DrawingHistory, StepsBeforeASaveUnderAnotherNameKeepTheirFiles)
{
    Sample s;
    // Sets the document path to <dir>/<name>.ptg and writes it, returning whether the write
    // succeeded.
    const auto saveAs = [&](const QString& name) {
        s.d->documentFile = s.dir.path() + QLatin1Char('/') + name + QStringLiteral(".ptg");
        return bool(PtgWriter::write(*s.d, DisplayOptions(), true));
    };
    ASSERT_TRUE(saveAs(QStringLiteral("Premier")));
    // states[0] is the drawing as first saved; states[1] to states[3] follow one step each.
    std::vector<QStringList> states{namedFiles(*s.d)};
    ImageTransformer::turnSelected(*s.d, Turn::Mirror);
    states.push_back(namedFiles(*s.d));
    LayerOperations::insertExternalBitmap(*s.d, newBitmap(3, 3, 1, 2, 3));
    states.push_back(namedFiles(*s.d));
    ImageTransformer::turnSelected(*s.d, Turn::UpsideDown);
    states.push_back(namedFiles(*s.d));
    for (const QStringList& state : states)
        ASSERT_FALSE(state.join(QLatin1Char('\n')).contains(QStringLiteral("missing")));

    ASSERT_TRUE(saveAs(QStringLiteral("Second")));
    // The first file's working folder is free for that file opened again
    // (which would fill or remove it): nothing of this drawing stays there.
    EXPECT_FALSE(QFileInfo::exists(s.temp + QStringLiteral("Premier")));
    // Removed regardless, so the undo checks below cannot pass by reading files left there.
    QDir(s.temp + QStringLiteral("Premier")).removeRecursively();

    // Walks back from state 3 to state 0 with one undo between comparisons, then forward again by
    // redo.
    for (int i = int(states.size()) - 1; i >= 0; --i) {
        EXPECT_EQ(namedFiles(*s.d), states[size_t(i)]) << "undone to state " << i;
        if (i > 0) s.d->history().undo();
    }
    for (size_t i = 1; i < states.size(); ++i) {
        s.d->history().redo();
        EXPECT_EQ(namedFiles(*s.d), states[i]) << "redone to state " << i;
    }
    // Saved once more, the files of both earlier names still back every step.
    ASSERT_TRUE(saveAs(QStringLiteral("Troisieme")));
    // Three undos reach state 0.
    for (int i = int(states.size()) - 1; i > 0; --i)
        s.d->history().undo();
    EXPECT_EQ(namedFiles(*s.d), states[0]);
    // Closing removes them all with the working folder.
    EXPECT_TRUE(WorkingFolder::remove(*s.d));
    EXPECT_FALSE(QFileInfo::exists(s.temp + QStringLiteral("Troisieme")));
}
