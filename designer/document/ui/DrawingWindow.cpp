/*
 * A DrawingWindow hosts one open drawing. It owns the Drawing, the compositor that builds its
 * display picture and the canvas interaction, and it holds the work area and canvas inside ruler
 * margins that it paints itself. Each window joins a file-local list and the global open-drawings
 * register; active() and all() answer from the MDI area and that list, skipping windows already
 * marked closed. A change reaches the screen in two steps: redraw marks a composition pending and
 * schedules a canvas paint, then the canvas composes on demand through composeIfPending, which
 * waits while a batch run goes on.
 */
#include "DrawingWindow.h"

#include "CanvasInteraction.h"
#include "ColorWord.h"
#include "DocumentCommands.h"
#include "DocumentIcons.h"
#include "DrawingCanvas.h"
#include "ImagesListWindow.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "OptionsWindow.h"
#include "Prompter.h"
#include "WorkArea.h"
#include "compositing/CanvasFit.h"
#include "compositing/Compositor.h"
#include "document/BatchFlags.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"
#include "document/OpenDrawings.h"
#include "document/WorkingFolder.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "shell/Preferences.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>
#include <exception>

namespace qiro {

namespace {

// The constructor appends each window and the destructor removes it. A closed window stays listed
// until destroyed, so readers filter on closed_.
QList<DrawingWindow*>& windows()
{
    static QList<DrawingWindow*> list;
    return list;
}

QColor workAreaColour()
{
    const QColor c = Preferences::global().workAreaColor;
    // An invalid preference colour falls back to the default colour word.
    return c.isValid() ? c : colorFromWord(Preferences::kDefaultWorkAreaColor);
}

QAction* mainAction(const char* name)
{
    MainFrame* main = MainFrame::instance();
    // Null when there is no main window or no action of that name; callers skip null.
    return main ? main->action(QLatin1String(name)) : nullptr;
}

} // namespace

DrawingWindow::DrawingWindow(std::unique_ptr<Drawing> drawing, QWidget* parent)
    : QWidget(parent), main_(MainFrame::instance()), drawing_(std::move(drawing)),
      compositor_(std::make_unique<Compositor>()),
      interaction_(std::make_unique<CanvasInteraction>(*this))
{
    setObjectName(QStringLiteral("FD"));
    setMinimumSize(145, 210);
    setFocusPolicy(Qt::StrongFocus);
    workArea_ = new WorkArea(*this, this);
    workArea_->setObjectName(QStringLiteral("pnav"));
    workArea_->setColour(workAreaColour());
    // The canvas is a child of the work area, so the geometry fitCanvas gives it is relative to
    // the work area.
    canvas_ = new DrawingCanvas(*this, workArea_);
    canvas_->setObjectName(QStringLiteral("ImFond"));
    if (MainFrame* main = MainFrame::instance())
        connect(main, &MainFrame::workAreaColourChanged, this, &DrawingWindow::setWorkAreaColour);
    buildImagePopup();
    imagesPopup_ = new QMenu(this);
    imagesPopup_->setObjectName(QStringLiteral("PopImages"));
    rebuildImagesPopup();
    // Registered here; closed() and the destructor both remove it.
    OpenDrawings::global().add(drawing_.get());
    // Undo and redo put a former content back: the lists and the canvas
    // follow it.
    connect(&drawing_->history(), &DrawingHistory::restored, this, [this] {
        rebuildImageLists();
        fitCanvas(); // the work-zone crop changes the canvas size
        redraw(true);
        // The blazon of the step undone or redone.
        if (MainFrame* main = MainFrame::instance(); main && active() == this)
            if (DescriptiveTextWindow* text = main->textWindow())
                text->showDrawingBlazon(drawing_->blazon());
    });
    // The drawing's undo stack joins the main undo group; activate makes it the group's active
    // stack.
    if (MainFrame* main = MainFrame::instance()) main->undoGroup()->addStack(drawing_->undoStack());
    windows().append(this);
    updateCaption();
    resize(400, 500);
}

DrawingWindow::~DrawingWindow()
{
    windows().removeAll(this);
    OpenDrawings::global().remove(drawing_.get());
}

// Candidates in order: the current child, the active child, then the activation history from
// newest to oldest. A window seen twice does no harm, because the first open drawing window found
// is returned.
DrawingWindow* DrawingWindow::active()
{
    if (MainFrame* main = MainFrame::instance()) {
        // The current child first (it stays current while a tool window has
        // the focus), then the others from the most recently active.
        QMdiArea* mdi = main->mdiArea();
        QList<QMdiSubWindow*> order;
        if (QMdiSubWindow* s = mdi->currentSubWindow()) order << s;
        if (QMdiSubWindow* s = mdi->activeSubWindow()) order << s;
        const auto history = mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            order << *it;
        for (QMdiSubWindow* sub : std::as_const(order))
            if (auto* w = qobject_cast<DrawingWindow*>(sub->widget()); w && !w->closed_) return w;
    }
    // Windows outside the main window (tools, tests): the newest one.
    for (auto it = windows().crbegin(); it != windows().crend(); ++it)
        if (!(*it)->closed_ && !(*it)->subWindow()) return *it;
    return nullptr;
}

QList<DrawingWindow*> DrawingWindow::all()
{
    QList<DrawingWindow*> open;
    for (DrawingWindow* w : windows())
        if (!w->closed_) open << w;
    return open;
}

QRect DrawingWindow::canvasRect() const
{
    return canvas_->geometry();
}

// A null interaction is ignored and the current one kept.
void DrawingWindow::setInteraction(std::unique_ptr<CanvasInteraction> interaction)
{
    if (interaction) interaction_ = std::move(interaction);
}

DisplayOptions DrawingWindow::displayOptions() const
{
    return OptionsWindow::current();
}

SelectionFrame DrawingWindow::selectionFrame() const
{
    const Drawing& d = *drawing_;
    // An empty drawing gives a zero frame. Otherwise the selected index is clamped into range: a
    // stale index of 5 with three images uses image 2.
    if (d.images().empty()) return SelectionFrame::of(0, 0, 0, 0);
    const ImageLayer& im = d.image(std::clamp(d.selected(), 0, d.lastIndex()));
    return SelectionFrame::of(im.x, im.y, im.width(), im.height());
}

// ---- Redraw ----

void DrawingWindow::redraw(bool withFrames)
{
    // Calls before the next composition merge into one, and the last call's frames flag wins:
    // redraw(true) then redraw(false) composes without frames.
    redrawPending_ = true;
    redrawFrames_ = withFrames;
    canvas_->update();
}

void DrawingWindow::flushRedraw()
{
    // Composes at once instead of at the next paint; does nothing when nothing is pending or a
    // batch run goes on.
    composeIfPending();
}

void DrawingWindow::composeIfPending()
{
    // No composition while a batch run goes on: the request stays pending.
    if (!redrawPending_ || BatchFlags::running()) return;
    redrawPending_ = false;
    compositor_->composeDisplay(*drawing_, displayOptions(), redrawFrames_);
    // compositions_ counts the compositions done; pictureChanged makes the canvas rescale the new
    // display picture.
    ++compositions_;
    canvas_->pictureChanged();
}

void DrawingWindow::repaintCanvas()
{
    // Rescales and repaints the existing display picture without composing again.
    canvas_->pictureChanged();
    canvas_->update();
}

// ---- Changes ----

void DrawingWindow::changed()
{
    rebuildImageLists();
    redraw(true);
    if (MainFrame* main = MainFrame::instance()) main->refreshMemoryStatus();
}

void DrawingWindow::showStatus(int panel, const QString& text)
{
    if (main_) main_->setStatusPanel(panel, text);
}

QWidget* DrawingWindow::dialogParent()
{
    // Falls back to this window when there is no main window.
    return main_ ? static_cast<QWidget*>(main_.data()) : this;
}

void DrawingWindow::hidePanels()
{
    if (main_) main_->hidePanels();
}

void DrawingWindow::selectImage(int index)
{
    Drawing& d = *drawing_;
    // An out-of-range index is ignored.
    if (index < 0 || index > d.lastIndex()) return;
    const bool newSelection = index != d.selected() || !d.image(index).selected;
    const bool shown = d.image(index).visible;
    {
        // Selection and visibility change under one DrawingChange, so they make one history step.
        DrawingChange change(d, kStepSelection); // selected and shown: one step
        d.select(index);
        d.setVisible(index, true);
    }
    rebuildImageLists();
    // The lists are always rebuilt, but a redraw happens only when the selection moved or the
    // image was hidden. Clicking the already selected, visible image redraws nothing.
    if (newSelection || !shown) redraw(true);
}

void DrawingWindow::setImageVisible(int index, bool visible)
{
    Drawing& d = *drawing_;
    if (index < 0 || index > d.lastIndex()) return;
    d.setVisible(index, visible);
    rebuildImageLists();
    redraw(true);
}

void DrawingWindow::associateWithSelected(int index)
{
    Drawing& d = *drawing_;
    // Index 0 is refused here and in dissociateImage: only 1 to lastIndex may be associated or
    // dissociated.
    if (index <= 0 || index > d.lastIndex()) return;
    d.associate(index);
    rebuildImageLists();
    redraw(true);
}

void DrawingWindow::dissociateImage(int index)
{
    Drawing& d = *drawing_;
    if (index <= 0 || index > d.lastIndex()) return;
    d.dissociate(index);
    rebuildImageLists();
    redraw(true);
}

void DrawingWindow::rebuildImageLists()
{
    // The images list is rebuilt only while it shows this window, and status panel 4 is set only
    // for the active window. The image popup is always rebuilt.
    if (ImagesListWindow* list = ImagesListWindow::instance();
        list && list->drawingWindow() == this)
        list->rebuild();
    rebuildImagesPopup();
    if (MainFrame* main = MainFrame::instance(); main && active() == this)
        main->setStatusPanel(4, msg(439).trimmed() + QLatin1Char(' ') +
                                    QString::number(drawing_->images().size()));
}

// ---- Menus ----

void DrawingWindow::buildImagePopup()
{
    imagePopup_ = new QMenu(this);
    imagePopup_->setObjectName(QStringLiteral("ImPP"));
    // add puts the main window's own actions in the menu, so their state and handlers are shared.
    // Names without an action are skipped.
    auto add = [](QMenu* menu, const char* name) {
        if (QAction* a = mainAction(name)) menu->addAction(a);
    };
    // An entry of its own caption that runs a main-window action.
    auto proxy = [this](const char* name) -> QAction* {
        QAction* source = mainAction(name);
        if (!source) return nullptr;
        auto* entry = new QAction(source->icon(), source->text(), imagePopup_);
        entry->setObjectName(QLatin1String(name) + QStringLiteral("_ImPP"));
        entry->setEnabled(source->isEnabled());
        connect(source, &QAction::changed, entry,
                [entry, source] { entry->setEnabled(source->isEnabled()); });
        connect(entry, &QAction::triggered, source, [source] { source->trigger(); });
        imagePopup_->addAction(entry);
        return entry;
    };
    for (const char* name :
         {"mnIM05", "mnIM06", "mnED01", "mnED02", "mnED03", "mnIM04", "mnIM03", "mnIM09"})
        add(imagePopup_, name);
    QMenu* others = imagePopup_->addMenu(msg(651));
    others->setObjectName(QStringLiteral("ImPPAutres"));
    for (const char* name : {"mnED04", "mnED05", "mnED06", "mnED08", "mnED11", "mnED12", "mnED10"})
        add(others, name);
    drawEntry_ = proxy("mnOP01");
    colourEntry_ = proxy("mnOP02");
    for (const char* name : {"mnOP05", "mnIM07", "mnIM08", "mnTR01", "mnTR02", "mnTR03", "mnTR04",
                             "mnTR05", "mnEC05", "mnEC06", "mnEC08"})
        add(imagePopup_, name);
    // Run after the proxies exist, so their captions are set.
    applyLanguage();
}

void DrawingWindow::rebuildImagesPopup()
{
    // QMenu::clear deletes the actions the menu owns, and their connections go with them.
    imagesPopup_->clear();
    const Drawing& d = *drawing_;
    // Highest index first. The selected image gets the arrow, whatever its visibility.
    for (int i = d.lastIndex(); i >= 0; --i) {
        const ImageLayer& im = d.image(i);
        const QIcon icon = i == d.selected() ? DocumentIcons::selected()
                           : im.visible      ? DocumentIcons::visible()
                                             : DocumentIcons::hidden();
        QAction* a = imagesPopup_->addAction(icon, im.name);
        a->setData(i);
        // The name is shown as it is: "&" is no accelerator here.
        a->setText(QString(im.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The index is captured when the menu is built, so the menu must be rebuilt whenever
        // images change; rebuildImageLists does this.
        connect(a, &QAction::triggered, this, [this, i] { selectImage(i); });
    }
}

// ---- Window ----

QMdiSubWindow* DrawingWindow::subWindow() const
{
    // Walks up the parents; null when the window is not inside an MDI child.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

void DrawingWindow::updateCaption()
{
    // The title is the full path; the main window shows only the file name, and only for the
    // active window.
    setWindowTitle(drawing_->filePath);
    setProperty("documentFile", drawing_->documentFile);
    if (MainFrame* main = MainFrame::instance(); main && active() == this)
        main->showDrawingCaption(QFileInfo(drawing_->filePath).fileName());
}

void DrawingWindow::activate()
{
    if (closed_) return;
    Drawing& d = *drawing_;
    applyLanguage();
    updateCaption();
    if (MainFrame* main = MainFrame::instance()) {
        main->undoGroup()->setActiveStack(drawing_->undoStack());
        // Shown here whatever active() returns at this moment.
        main->showDrawingCaption(QFileInfo(d.filePath).fileName());
        if (DescriptiveTextWindow* text = main->textWindow()) {
            text->showDrawingBlazon(d.blazon());
            // The blazon on display is recorded in the drawing.
            d.shownBlazon = d.blazon();
        }
    }
    if (OptionsWindow* options = OptionsWindow::instance();
        options && !options->generalFilterLocked())
        options->showGeneralFilter(d.generalFilterNumber(), d.generalFilterApplication());
    // The temporary text file's path is set again on each activation; closed() deletes this file.
    d.textFilePath = d.workingFolder + d.baseName() + QStringLiteral(".tmp");
    // A batch run going on: the lists and the canvas wait for its end.
    if (BatchFlags::running()) return;
    if (ImagesListWindow* list = ImagesListWindow::instance()) list->showDrawing(this);
    rebuildImageLists();
}

void DrawingWindow::setWorkAreaColour(const QColor& colour)
{
    workArea_->setColour(colour);
}

void DrawingWindow::discard()
{
    // discarding_ makes closeEvent skip the close question. Closing the MDI child also closes this
    // widget.
    discarding_ = true;
    if (QMdiSubWindow* sub = subWindow())
        sub->close();
    else
        close();
}

void DrawingWindow::applyLanguage()
{
    LanguageApplier::applyToWindow(this, LanguageTable::global());
    // The proxy entries take their captions from messages 163 and 57, not from their sources.
    if (drawEntry_) drawEntry_->setText(msg(163));
    if (colourEntry_) colourEntry_->setText(msg(57));
    // The submenu is found by its object name and given its title again.
    if (QMenu* others = imagePopup_->findChild<QMenu*>(QStringLiteral("ImPPAutres")))
        others->setTitle(msg(651));
}

// ---- Events ----

void DrawingWindow::paintEvent(QPaintEvent*)
{
    // The rulers: the corner tile, the top strip and the left strip.
    QPainter p(this);
    const int r = CanvasFit::kRuler;
    p.drawPixmap(0, 0, DocumentIcons::rulerCorner());
    // The strips start after the corner, at r, and tile the 50-pixel ruler pictures along the top
    // and left edges.
    p.drawTiledPixmap(QRect(r, 0, width() - r, r), DocumentIcons::rulerTop());
    p.drawTiledPixmap(QRect(0, r, r, height() - r), DocumentIcons::rulerLeft());
}

void DrawingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The work area takes the space inside the rulers, then the canvas is fitted into it.
    workArea_->setGeometry(CanvasFit::navigationArea(size()));
    fitCanvas();
}

void DrawingWindow::fitCanvas()
{
    // The canvas geometry is set only when it changes. The interaction is notified and
    // canvasFitted emitted in every case.
    const QRect fitted = CanvasFit::fit(workArea_->size(), drawing_->width(), drawing_->height());
    if (fitted != canvas_->geometry()) canvas_->setGeometry(fitted);
    interaction_->canvasFitted();
    Q_EMIT canvasFitted(fitted);
}

void DrawingWindow::mousePressEvent(QMouseEvent* event)
{
    // The interaction sees the event first. The base handler runs only when the interaction left
    // the event ignored; the key and other mouse handlers follow the same rule.
    interaction_->windowMousePress(event);
    if (!event->isAccepted()) QWidget::mousePressEvent(event);
}

void DrawingWindow::mouseMoveEvent(QMouseEvent* event)
{
    interaction_->windowMouseMove(event);
    if (!event->isAccepted()) QWidget::mouseMoveEvent(event);
}

void DrawingWindow::mouseReleaseEvent(QMouseEvent* event)
{
    interaction_->windowMouseRelease(event);
    if (!event->isAccepted()) QWidget::mouseReleaseEvent(event);
}

void DrawingWindow::keyPressEvent(QKeyEvent* event)
{
    interaction_->keyPress(event);
    if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

void DrawingWindow::keyReleaseEvent(QKeyEvent* event)
{
    interaction_->keyRelease(event);
    if (!event->isAccepted()) QWidget::keyReleaseEvent(event);
}

void DrawingWindow::closeEvent(QCloseEvent* event)
{
    // A window already closed accepts without asking again, for example when its MDI child closes
    // it after the deferred close below.
    if (closed_) {
        event->accept();
        return;
    }
    bool mayClose = true;
    bool failed = false;
    // An exception from the close question keeps the window open. The error prompt is guarded as
    // well, so no exception leaves the event handler.
    try {
        if (!discarding_) mayClose = DocumentCommands::closeQuery(*this);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // The work may not be on disk: the window stays and says so.
        mayClose = false;
        try {
            prompts().error(msg(237) + drawing_->filePath);
        } catch (...) {
        }
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The cleanup runs before the event is accepted.
    closed();
    event->accept();
    // Closed directly rather than through its MDI child: the child follows
    // (when the child is closing itself, it is hidden by then).
    if (QMdiSubWindow* sub = subWindow())
        QTimer::singleShot(0, sub, [sub] {
            if (sub->isVisible()) sub->close();
        });
}

void DrawingWindow::closed()
{
    // Set first, so all() below no longer counts this window and the empty state appears after the
    // last drawing closes.
    closed_ = true;
    Drawing& d = *drawing_;
    // The files the drawing left in its working folder, unless another open
    // drawing uses the same folder.
    if (!d.textFilePath.isEmpty()) QFile::remove(d.textFilePath);
    // The working folder goes only when no other open drawing uses it; the drawing is then removed
    // from the register.
    if (!OpenDrawings::global().usingWorkingFolder(d.workingFolder, &d)) WorkingFolder::remove(d);
    OpenDrawings::global().remove(&d);
    if (ImagesListWindow* list = ImagesListWindow::instance();
        list && list->drawingWindow() == this)
        list->showDrawing(nullptr);
    if (all().isEmpty()) DocumentCommands::showEmptyState();
}

} // namespace qiro
