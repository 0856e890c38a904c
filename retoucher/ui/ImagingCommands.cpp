/*
 * Builds the main window's filter, selection-shaping and capture menus, and runs each command
 * against whatever target host_.active returns at the moment it is triggered. One-shot filters run
 * inside a PictureChange and then call the target's changed and refresh callbacks. The brightness,
 * contrast and pixel-count dialogs run modally and watch the target's owner, so a picture closed
 * meanwhile is abandoned rather than written to. The contours window is modeless, so its target
 * and its open change live in contoursOn_ and contoursChange_ until closedOnPicture or
 * contoursPictureGone releases them. Captures go through a CaptureWatch whose signals restore the
 * window and open the result.
 */
#include "ImagingCommands.h"

#include "CommandIcons.h"
#include "ContoursWindow.h"
#include "CuttingWindow.h"
#include "FilterDialogs.h"
#include "NumberingDialog.h"
#include "PortalCapture.h"

#include "PictureFilters.h"
#include "SelectionShaping.h"
#include "Tools.h"

#include "Cursors.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace keldoran {

using qiro::LanguageApplier;
using qiro::msg;
using qiro::tag;

namespace {

// A mask without a selection counts as none, so the filters then act on the whole picture.
const SelectionMask* selectionOf(const ImagingTarget& t)
{
    return t.mask && t.mask->hasSelection() ? t.mask : nullptr;
}

} // namespace

ImagingCommands::ImagingCommands(QMainWindow* window, ImagingHost host,
                                 std::unique_ptr<CaptureSource> source)
    : QObject(window), window_(window), host_(std::move(host))
{
    if (!source) source = std::make_unique<DesktopCaptureSource>();
    watch_ = std::make_unique<CaptureWatch>(std::move(source), host_.imagesFolder);
    connect(watch_.get(), &CaptureWatch::captured, this, &ImagingCommands::captured);
    // A failed capture brings the minimised window back before the error is shown.
    connect(watch_.get(), &CaptureWatch::failed, this, [this](const QString& reason) {
        window_->showNormal();
        qiro::prompts().error(msg(78) + QStringLiteral("\n") + reason);
    });
    connect(watch_.get(), &CaptureWatch::limited, this,
            [](const QString& text) { qiro::prompts().information(text); });

    // Each action is added to the window as well as to its menu, so its shortcut (F2 for starting
    // a capture) works from the window; it is also kept in actions_, which action() searches and
    // applyTexts retranslates.
    auto make = [this](const char* name, int number, void (ImagingCommands::*handler)(),
                       const char* key = nullptr) {
        auto* a = new QAction(msg(number), window_);
        a->setObjectName(QLatin1String(name));
        LanguageApplier::setTag(a, number);
        if (key) a->setShortcut(QKeySequence(QLatin1String(key)));
        connect(a, &QAction::triggered, this, handler);
        window_->addAction(a);
        actions_ << a;
        return a;
    };
    QMenu* filters = new QMenu(msg(1405), window_);
    filters->setObjectName(QStringLiteral("dFiltres"));
    LanguageApplier::setTag(filters, tag(1405));
    filters->addAction(make("tsxm_602", tag(1406), &ImagingCommands::negative));
    filters->addAction(make("tsxm_603", tag(1407), &ImagingCommands::grey));
    filters->addAction(make("tsxm_604", tag(53), &ImagingCommands::brightness));
    filters->addAction(make("tsxm_605", tag(54), &ImagingCommands::contrast));
    filters->addAction(make("tsxm_606", tag(55), &ImagingCommands::contours));
    filters->addSeparator();
    filters->addAction(make("tsxm_CDEC", tag(1411), &ImagingCommands::cut));
    shaping_ = new QMenu(msg(1413), window_);
    shaping_->setObjectName(QStringLiteral("xModifierSelection"));
    shaping_->addAction(make("tsxm_195", tag(1408), &ImagingCommands::dilate));
    shaping_->addAction(make("tsxm_196", tag(1409), &ImagingCommands::contract));
    shaping_->addAction(make("tsxm_197", tag(1410), &ImagingCommands::fringe));
    QMenu* capture = new QMenu(msg(1412), window_);
    capture->setObjectName(QStringLiteral("dCapture"));
    LanguageApplier::setTag(capture, tag(1412));
    capture->addAction(make("tsxm_PCAP", tag(131), &ImagingCommands::prepareCaptures));
    capture->addAction(make("tsxm_CAPT", tag(45), &ImagingCommands::startCapture, "F2"));
    capture->addAction(make("tsxm_INTC", tag(46), &ImagingCommands::stopCapture));

    // The five filters are on the tool bar too, after the tools, with
    // pictures of their own.
    auto* toolBar = window_->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    if (toolBar) toolBar->addSeparator();
    // These five names are created just above by make, so action() finds each of them; the icons
    // are set even when there is no tool bar.
    for (const char* name : {"tsxm_602", "tsxm_603", "tsxm_604", "tsxm_605", "tsxm_606"}) {
        QAction* a = action(QLatin1String(name));
        a->setIcon(CommandIcons::forAction(a->objectName()));
        if (toolBar) toolBar->addAction(a);
    }

    // Before the help menu when there is one; the shaping under "Sélection".
    QMenuBar* bar = window_->menuBar();
    // A null before makes insertMenu append, so without a help menu both menus go to the end of
    // the bar.
    QAction* before = nullptr;
    if (auto* help = window_->findChild<QMenu*>(QStringLiteral("dAide")))
        before = help->menuAction();
    bar->insertMenu(before, filters);
    bar->insertMenu(before, capture);
    // Without a selection menu, the shaping submenu goes at the bottom of the filters menu.
    if (auto* selection = window_->findChild<QMenu*>(QStringLiteral("dSelection"))) {
        selection->addSeparator();
        selection->addMenu(shaping_);
    } else {
        filters->addMenu(shaping_);
    }

    contours_ = new ContoursWindow(colours_, window_);
    // Live changes in the contours window only redraw; the undo step and the changed callback wait
    // until the window closes.
    connect(contours_, &ContoursWindow::pictureChanged, this, [this] {
        if (contoursOn_ && contoursOn_->refresh) contoursOn_->refresh();
    });
    connect(contours_, &ContoursWindow::closedOnPicture, this, [this](bool changed) {
        // The applied result becomes an undo step of its own; a picture
        // given back as it was records nothing.
        if (contoursChange_) {
            if (changed)
                contoursChange_->finish();
            else
                contoursChange_->cancel();
            contoursChange_.reset();
        }
        if (contoursOn_ && changed) {
            if (contoursOn_->changed) contoursOn_->changed();
            if (contoursOn_->refresh) contoursOn_->refresh();
        }
        // The view stops routing its presses here and the destroyed connection is dropped, so a
        // later closing of that picture no longer calls contoursPictureGone.
        if (contoursOn_ && contoursOn_->view) contoursOn_->view->removeEventFilter(this);
        contoursOn_.reset();
        disconnect(contoursGone_);
        selectionToolBack();
    });
    connect(contours_, &ContoursWindow::pipetteToggled, this, &ImagingCommands::pipetteToggled);
    cutting_ = new CuttingWindow(watch_->naming(), host_.imagesFolder, window_);
    // This filter on the main window is what reapplies the captions on each activation.
    window_->installEventFilter(this);
}

ImagingCommands::~ImagingCommands()
{
    // The picture may be gone before the commands: the open change lets go.
    if (contoursChange_) contoursChange_->abandon();
}

QAction* ImagingCommands::action(const QString& name) const
{
    // Linear search by object name; returns null for a name that no make call created.
    for (QAction* a : actions_)
        if (a->objectName() == name) return a;
    return nullptr;
}

void ImagingCommands::applyTexts()
{
    LanguageApplier::applyToActions(actions_, qiro::LanguageTable::global(),
                                    LanguageApplier::Variant::Retoucher);
    shaping_->setTitle(msg(1413));
}

bool ImagingCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowActivate) applyTexts();
    // The contours window's pipette: a press on the picture picks entry 9.
    if (event->type() == QEvent::MouseButtonPress && contoursOn_ && watched == contoursOn_->view &&
        contours_->isVisible() && contoursOn_->toPicture) {
        const auto* press = static_cast<QMouseEvent*>(event);
        contours_->pickAt(contoursOn_->toPicture(press->position().toPoint()));
        // Returning true keeps the press from the view, so the current tool does not also act on
        // it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ImagingCommands::filter(void (*run)(QImage&, const SelectionMask*))
{
    // A host with no active callback, no picture window, or a target without a document leaves the
    // command doing nothing.
    const std::optional<ImagingTarget> t = host_.active ? host_.active() : std::nullopt;
    if (!t || !t->document) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The filter writes into the change's image; the change's lifetime ends with this block,
        // before the cursor is restored and the callbacks run.
        PictureChange change(*t->document);
        run(change.image(), selectionOf(*t));
    }
    QGuiApplication::restoreOverrideCursor();
    if (t->changed) t->changed();
    if (t->refresh) t->refresh();
}

void ImagingCommands::negative()
{
    filter(PictureFilters::negative);
}

void ImagingCommands::grey()
{
    filter(PictureFilters::grey);
}

void ImagingCommands::adjust(int kind)
{
    const std::optional<ImagingTarget> t = host_.active ? host_.active() : std::nullopt;
    if (!t || !t->document) return;
    // kind is the integer of a BrightnessContrastDialog::Kind, as brightness() and contrast() pass
    // it.
    const auto which = BrightnessContrastDialog::Kind(kind);
    // The change stays open for the whole dialog, which edits its image in place; it is finished
    // or abandoned only after exec returns.
    PictureChange change(*t->document);
    BrightnessContrastDialog dialog(which, change.image(), selectionOf(*t), window_);
    // The lambda holds t by reference, which holds because the dialog and its connection both end
    // with this function.
    if (t->refresh)
        connect(&dialog, &BrightnessContrastDialog::pictureChanged, this, [&t] { t->refresh(); });
    // Closing the picture under the dialog closes the dialog too, which then
    // touches nothing of the picture.
    const QPointer<QObject> owner = t->owner;
    if (t->owner)
        connect(t->owner, &QObject::destroyed, &dialog, &BrightnessContrastDialog::forgetPicture);
    // The filter's tool is current only while the dialog runs.
    setTool(which == BrightnessContrastDialog::Kind::Brightness ? BrightnessFilter
                                                                : ContrastFilter);
    checkMemory();
    dialog.exec();
    // A step whatever the button, as the dialog closes.
    selectionToolBack();
    // owner becomes null when the picture window is destroyed, while t->owner keeps the old
    // address, so this test tells a closed picture apart from a target that never had an owner;
    // the document then dangles and the change is only abandoned.
    if (t->owner && !owner) {
        change.abandon();
        return;
    }
    // Reached on OK and on cancel alike; after cancel, the image holds the source copy again.
    change.finish();
    if (t->changed) t->changed();
    if (t->refresh) t->refresh();
}

void ImagingCommands::brightness()
{
    adjust(int(BrightnessContrastDialog::Kind::Brightness));
}

void ImagingCommands::contrast()
{
    adjust(int(BrightnessContrastDialog::Kind::Contrast));
}

void ImagingCommands::contours()
{
    std::optional<ImagingTarget> t = host_.active ? host_.active() : std::nullopt;
    if (!t || !t->document) return;
    // An already open contours window is closed before contoursOn_ and contoursChange_ are
    // replaced by the new target's.
    if (contours_->isVisible()) contours_->close();
    contoursOn_ = std::move(t);
    // The contours window is given the change's image itself, so it edits the picture in place
    // until it closes.
    contoursChange_.emplace(*contoursOn_->document);
    if (contoursOn_->owner)
        contoursGone_ = connect(contoursOn_->owner, &QObject::destroyed, this,
                                &ImagingCommands::contoursPictureGone);
    if (contoursOn_->view) contoursOn_->view->installEventFilter(this);
    // White when the host gives no background colour.
    const QColor bg = host_.background ? host_.background() : QColor(Qt::white);
    contours_->open(&contoursChange_->image(), selectionOf(*contoursOn_), bg);
    setTool(ContoursFilter);
}

// The contours window's picture was closed under it: the window lets go of
// it (its view, image and selection are gone or going) and closes.
void ImagingCommands::contoursPictureGone()
{
    // Abandoned, not finished: the document the change was opened on is going away.
    if (contoursChange_) contoursChange_->abandon();
    contoursChange_.reset();
    contoursOn_.reset();
    disconnect(contoursGone_);
    contours_->forgetPicture();
    // The main window is in the middle of destroying a child: the tool is
    // given back once that is over.
    QTimer::singleShot(0, this, [this] { selectionToolBack(); });
}

// The pipette toggle only changes the picture's cursor: a press on the
// picture picks the other colour whether it is down or not.
void ImagingCommands::pipetteToggled(bool on)
{
    if (!contoursOn_ || !contoursOn_->view) return;
    // Without a toolCursor callback, the view falls back to its default cursor.
    if (on)
        contoursOn_->view->setCursor(qiro::Cursors::named(QStringLiteral("CRPIPET")));
    else if (contoursOn_->toolCursor)
        contoursOn_->toolCursor();
    else
        contoursOn_->view->unsetCursor();
}

void ImagingCommands::shape(int operation)
{
    const std::optional<ImagingTarget> t = host_.active ? host_.active() : std::nullopt;
    // Shaping needs an existing selection; with none, the command does nothing and does not even
    // open the dialog.
    if (!t || !t->mask || !t->mask->hasSelection()) return;
    PixelCountDialog dialog(window_);
    // The selection goes with its picture: the dialog closes with it.
    const QPointer<QObject> owner = t->owner;
    if (t->owner) connect(t->owner, &QObject::destroyed, &dialog, &QDialog::reject);
    // Destroying the owner rejects the dialog; the QPointer test also covers that case, since the
    // mask would dangle.
    if (dialog.exec() != QDialog::Accepted || (t->owner && !owner)) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // count() is read after exec, from the list text as it stood on OK.
    SelectionShaping::apply(*t->mask, SelectionShaping::Operation(operation), dialog.count());
    QGuiApplication::restoreOverrideCursor();
    if (t->maskChanged) t->maskChanged();
    if (t->refresh) t->refresh();
}

void ImagingCommands::dilate()
{
    shape(int(SelectionShaping::Operation::Dilate));
}

void ImagingCommands::contract()
{
    shape(int(SelectionShaping::Operation::Contract));
}

void ImagingCommands::fringe()
{
    shape(int(SelectionShaping::Operation::Fringe));
}

void ImagingCommands::cut()
{
    const std::optional<ImagingTarget> t = host_.active ? host_.active() : std::nullopt;
    if (t && t->document) {
        // No and Cancel both stop the command; only Yes opens the cutting window.
        if (qiro::prompts().yesNoCancel(msg(125)) != qiro::Prompter::Answer::Yes) return;
        // The window cuts its own copy of the picture, which stays whole
        // whatever becomes of the picture window meanwhile.
        cutting_->openForDocument(t->document->image(), t->fileName);
    } else {
        // Without a picture, the cutting window works from a folder instead.
        cutting_->openForFolder();
    }
    // The host's function hides the tool windows now and returns the function that shows them
    // again; an empty one is skipped after exec.
    const std::function<void()> showAgain =
        host_.hideToolWindows ? host_.hideToolWindows() : std::function<void()>();
    cutting_->exec();
    if (showAgain) showAgain();
}

void ImagingCommands::prepareCaptures()
{
    NumberingDialog dialog(watch_->naming(), NumberingDialog::Mode::Captures, window_);
    dialog.exec();
}

void ImagingCommands::startCapture()
{
    watch_->turnOn();
    // The window stays minimised until captured or failed calls showNormal.
    window_->showMinimized();
}

void ImagingCommands::stopCapture()
{
    watch_->turnOff();
}

void ImagingCommands::captured(const QString& path, bool openIt)
{
    // The window is restored and raised before the memory check and before the capture is opened.
    window_->showNormal();
    window_->activateWindow();
    checkMemory();
    // With openIt false, the capture is not opened in a picture window.
    if (openIt && host_.open) host_.open(path);
}

void ImagingCommands::setTool(int tool)
{
    // Host callbacks left empty make these helpers do nothing.
    if (host_.setTool) host_.setTool(tool);
}

// When a dialog filter closes, the last selection tool chosen is the current
// tool again, whatever tool was in use before the filter.
void ImagingCommands::selectionToolBack()
{
    // Falls back to NoTool when the host has no lastSelectionTool callback.
    setTool(host_.lastSelectionTool ? host_.lastSelectionTool() : int(NoTool));
}

void ImagingCommands::checkMemory()
{
    if (host_.checkMemory) host_.checkMemory();
}

} // namespace keldoran
