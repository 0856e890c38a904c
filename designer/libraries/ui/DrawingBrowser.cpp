/*
 * Browses a folder of drawings or images. A place box and a folder tree choose the folder; a list
 * and a painted grid of thumbnails show its files. setMode sets the kind, file masks, heading,
 * tool panels and what activating a file does. showFolder lists the files into files_,
 * loadThumbnails fills thumbnails_ index for index on a background thread, and relayout sizes the
 * View to the grid; selected_ indexes files_, thumbnails_ and the list rows alike. The View paints
 * and hit-tests with the same cell geometry, computed from the view's width, so clicks match what
 * is drawn.
 */
#include "DrawingBrowser.h"

#include "BackgroundWork.h"

#include "FolderPicker.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "ZipArchive.h"
#include "libraries/MiniatureArchive.h"
#include "ptg/PtgFormat.h"
#include "shell/ui/MainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace qiro {

// The thumbnail area: frames and pictures painted on one widget, sized to
// the layout's scroll range.
class DrawingBrowser::View : public QWidget {
public:
    explicit View(DrawingBrowser& owner) : owner_(owner)
    {
        setObjectName(QStringLiteral("ThumbnailArea"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus); // Enter acts on the selected file
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        // With thumbnails hidden nothing is painted beyond the automatically filled white ground.
        if (!owner_.thumbnailsShown()) return;
        const QSize cell = cellSize(owner_.mode_.kind);
        const int cols = columns(width(), cell);
        // The frame of the selected file, behind the thumbnails.
        if (owner_.selected_ >= 0) {
            // The frame starts 2 pixels before the cell and is 4 wider and higher, so a 2-pixel
            // red border surrounds the cell: the image cell at 5,5 of 120 x 120 gets the frame 3,3
            // of 124 x 124.
            const QRect frame = selectionFrame(owner_.selected_, cols, cell);
            p.fillRect(frame, Qt::red);
            p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
        for (int n = 0; n < int(owner_.thumbnails_.size()); ++n) {
            const QRect cellRect(cellOrigin(n, cols, cell), cell);
            // Cells outside the repainted rectangle are skipped, so scrolling a large folder
            // repaints only the cells in view.
            if (!cellRect.intersects(event->rect())) continue;
            const QImage& img = owner_.thumbnails_[size_t(n)];
            // Each picture is centred in its cell: a 120 x 80 miniature in a 120 x 120 cell is
            // drawn 20 pixels down.
            const QPoint at(cellRect.left() + (cell.width() - img.width()) / 2,
                            cellRect.top() + (cell.height() - img.height()) / 2);
            p.drawImage(at, img);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int n = owner_.thumbnailAt(event->position().toPoint());
        // Any button remembers the file for "Supprimer l'image".
        if (n >= 0) owner_.pressed_ = owner_.files_[n];
        if (event->button() != Qt::LeftButton) return;
        // A click only selects: opening, inserting or loading is a double
        // click (or Enter), so that a file can be chosen without acting.
        if (n >= 0) owner_.selectFile(n);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        // A double click both selects and acts, through clickThumbnail.
        const int n = owner_.thumbnailAt(event->position().toPoint());
        if (n >= 0) owner_.clickThumbnail(n);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter acts only when a file is selected; any other key is passed on unhandled.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            owner_.selected_ >= 0) {
            owner_.clickThumbnail(owner_.selected_);
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        MainFrame* main = MainFrame::instance();
        QAction* remove = main ? main->action(QStringLiteral("cbSUPP")) : nullptr;
        // The menu appears only over a thumbnail and only when the main window offers the cbSUPP
        // action; mousePressEvent has already stored the file in pressed_ for it.
        if (!remove || owner_.thumbnailAt(event->pos()) < 0) return;
        QMenu menu(this);
        menu.addAction(remove);
        menu.exec(event->globalPos());
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int n = owner_.thumbnailAt(help->pos());
            if (n >= 0) {
                // Drawings: the file name; pictures: the full path.
                const QString& path = owner_.files_[n];
                QToolTip::showText(help->globalPos(), owner_.mode_.kind == Kind::Drawings
                                                          ? QFileInfo(path).fileName()
                                                          : path);
            } else {
                QToolTip::hideText();
            }
            // The tool-tip event is consumed either way, so no default tip appears.
            return true;
        }
        return QWidget::event(event);
    }

private:
    DrawingBrowser& owner_;
};

namespace {

// The placeholder of a file without a readable picture: a shield outline on
// a light ground, at cell size.
QImage placeholder(QSize cell)
{
    // For a 120 x 120 cell the shield is 60 wide and 54 high from y 21.6, and the caption box
    // starts at y 81.
    QImage img(cell, QImage::Format_RGB32);
    img.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    const qreal w = cell.width() * 0.5, h = cell.height() * 0.45;
    const qreal x = (cell.width() - w) / 2, y = cell.height() * 0.18;
    QPainterPath shield;
    shield.moveTo(x, y);
    shield.lineTo(x + w, y);
    shield.lineTo(x + w, y + h * 0.55);
    shield.quadTo(x + w, y + h * 0.9, x + w / 2, y + h);
    shield.quadTo(x, y + h * 0.9, x, y + h * 0.55);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2));
    p.drawPath(shield);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // The caption is drawn on the calling thread: loadThumbnails draws the placeholder once before
    // its worker threads start and reuses it.
    p.drawText(QRect(0, int(y + h + 6), cell.width(), 20), Qt::AlignHCenter, msg(2115));
    return img;
}

QStringList masksOf(const QString& mask)
{
    // Splits on ";", dropping empty parts and trimming each: "*.gif; *.jpg;" gives "*.gif" and
    // "*.jpg".
    QStringList out;
    for (const QString& m : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << m.trimmed();
    return out;
}

} // namespace

// ---- Layout rules ----

QSize DrawingBrowser::cellSize(Kind kind)
{
    // Drawing cells are taller than wide; image cells match the 120 x 120 miniatures.
    return kind == Kind::Drawings ? QSize(140, 180) : QSize(120, 120);
}

int DrawingBrowser::columns(int areaWidth, QSize cell)
{
    // As many whole cells plus kSpacing as the width holds, never fewer than one, so a narrow area
    // still shows one column.
    return qMax(1, areaWidth / (cell.width() + kSpacing));
}

int DrawingBrowser::rows(int count, int columns)
{
    // Ceiling division: 7 files in 3 columns take 3 rows; no columns or no files give none.
    return columns <= 0 || count <= 0 ? 0 : (count + columns - 1) / columns;
}

QPoint DrawingBrowser::cellOrigin(int n, int cols, QSize cell)
{
    // Cells run row by row from a 5-pixel margin, each step a cell plus kSpacing.
    const int row = n / cols, col = n - row * cols;
    return {col * (cell.width() + kSpacing) + 5, row * (cell.height() + kSpacing) + 5};
}

QRect DrawingBrowser::selectionFrame(int n, int cols, QSize cell)
{
    const int row = n / cols, col = n - row * cols;
    return {col * (cell.width() + kSpacing) + 3, row * (cell.height() + kSpacing) + 3,
            cell.width() + 4, cell.height() + 4};
}

QSize DrawingBrowser::fittedSize(QSize picture, Kind kind)
{
    // Products are taken in 64 bits, so large sizes cannot overflow; a picture with no area gets
    // an empty size.
    const qint64 w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return {};
    qint64 fw, fh;
    if (kind == Kind::Drawings) {
        // height / width at most 1.2273: 140 wide; otherwise 180 high.
        if (h * 10000 <= 12273 * w) {
            fw = 140;
            fh = 140 * h / w;
        } else {
            fh = 180;
            fw = 180 * w / h;
        }
    } else if (h > w) {
        fh = 120;
        fw = 120 * w / h;
    } else {
        fw = 120;
        fh = 120 * h / w;
    }
    // A 1000 x 1 image gives 120 x 0 before this clamp and 120 x 1 after.
    return QSize(int(qMax<qint64>(1, fw)), int(qMax<qint64>(1, fh)));
}

QImage DrawingBrowser::drawingPreview(const QString& ptgPath)
{
    // Null when the file is no readable archive or has no matching member, or when that member
    // cannot be read or decoded.
    ZipArchive zip(ptgPath);
    const auto entries = zip.entries();
    if (!entries) return {};
    // A renamed file keeps the member names it was saved with.
    const auto stored = PtgFormat::memberBase(*entries, Drawing::baseNameOf(ptgPath));
    // Without a stored base name the file's own base name is used.
    const QString wanted =
        (stored ? *stored : QFileInfo(ptgPath).completeBaseName()) + QStringLiteral("ap.jpg");
    for (const ZipEntry& e : *entries) {
        // Directories, empty members and members whose recorded size exceeds kMaxPreviewBytes are
        // passed over before anything is read.
        if (e.isDir || e.size <= 0 || e.size > kMaxPreviewBytes) continue;
        if (ZipArchive::bareName(e.name).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        const auto bytes = zip.read(e.name);
        // The first member with the wanted name decides: a failed or oversized read returns null
        // without looking further; the size is checked again on the bytes actually read.
        if (!bytes || bytes->size() > kMaxPreviewBytes) return {};
        return Pictures::loadFromData(*bytes, PtgFormat::kMaxThumbnailPixels);
    }
    return {};
}

// ---- Panel ----

DrawingBrowser::DrawingBrowser(QWidget* parent) : QWidget(parent)
{
    drives_ = new PlaceBox(this);
    tree_ = new FolderTree(this);
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("FileListBox"));
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->addWidget(tree_);
    splitter_->addWidget(fileList_);
    tree_->setMinimumHeight(150);
    tree_->setMaximumHeight(400);
    // The tree starts at 250 pixels and the list at 400, the tree within its 150 to 400 limits.
    splitter_->setSizes({250, 400});

    // Import panel, shown by the modes that load a drawing into another.
    importPanel_ = new QWidget(this);
    importPanel_->setObjectName(QStringLiteral("pnIMPORT"));
    importLabel_ = new QLabel(importPanel_);
    tkDim_ = new QSlider(Qt::Horizontal, importPanel_);
    tkDim_->setObjectName(QStringLiteral("tkDim"));
    // Steps of 5 percent from 0 to 100; the start value 12 matches the "60" written in the box.
    tkDim_->setRange(0, 20);
    tkDim_->setValue(12);
    percent_ = new QLineEdit(importPanel_);
    percent_->setReadOnly(true);
    percent_->setFixedWidth(40);
    percent_->setText(QStringLiteral("60"));
    ckNett_ = new QCheckBox(importPanel_);
    ckNett_->setObjectName(QStringLiteral("tsxc_ckNett"));
    ckNett_->setChecked(true);
    auto* importLayout = new QVBoxLayout(importPanel_);
    importLayout->setContentsMargins(0, 0, 0, 0);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(tkDim_, 1);
    sliderRow->addWidget(percent_);
    importLayout->addWidget(importLabel_);
    importLayout->addLayout(sliderRow);
    importLayout->addWidget(ckNett_);
    importPanel_->hide();
    connect(tkDim_, &QSlider::valueChanged, this,
            [this](int v) { percent_->setText(QString::number(v * 5)); });

    auto* left = new QVBoxLayout;
    left->addWidget(drives_);
    left->addWidget(importPanel_);
    left->addWidget(splitter_, 1);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("lbTITRE"));
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    heading_->setFont(bold);
    view_ = new View(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sbAPERCUS"));
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showPreviews_ = new QCheckBox(this);
    showPreviews_->setObjectName(QStringLiteral("ckAPERCUS"));
    showPreviews_->setChecked(true);
    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("btREVENIR"));
    // The three tool panels; the mode shows one. Their buttons are the
    // main window's commands.
    MainFrame* main = MainFrame::instance();
    // Each button is recorded with its caption number for applyLanguage. Without a main window or
    // a matching action, it gets no icon and does nothing; otherwise a click triggers the action
    // and the button follows the action's enabled state.
    const auto commandButton = [this, main](QWidget* parent, const char* name, int caption) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        commandButtons_.append({b, caption});
        QAction* a = main ? main->action(QLatin1String(name)) : nullptr;
        if (!a) return b;
        b->setIcon(a->icon());
        b->setEnabled(a->isEnabled());
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    miniaturePanel_ = new QWidget(this);
    miniaturePanel_->setObjectName(QStringLiteral("pnMINIAT"));
    miniatureLabel_ = new QLabel(miniaturePanel_);
    miniatureLabel_->setObjectName(QStringLiteral("lbMINIAT"));
    miniatureLabel_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    progress_ = new QProgressBar(miniaturePanel_);
    progress_->setObjectName(QStringLiteral("pbMINIAT"));
    progress_->setValue(0);
    progress_->setMaximumWidth(160);
    auto* miniatureLayout = new QHBoxLayout(miniaturePanel_);
    miniatureLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [name, caption] : {std::pair{"hnDO01", 436}, {"hnDO02", 437}, {"hnDO03", 438}})
        miniatureLayout->addWidget(commandButton(miniaturePanel_, name, caption));
    miniatureLayout->addWidget(miniatureLabel_);
    miniatureLayout->addWidget(progress_);
    miniatureLabel_->hide();
    previewPanel_ = new QWidget(this);
    previewPanel_->setObjectName(QStringLiteral("pnAPERCUS"));
    force_ = new QCheckBox(previewPanel_);
    force_->setObjectName(QStringLiteral("ckFORCER"));
    auto* previewLayout = new QHBoxLayout(previewPanel_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [name, caption] : {std::pair{"hnAP02st", 94}, {"hnAP03st", 95}})
        previewLayout->addWidget(commandButton(previewPanel_, name, caption));
    previewLayout->addWidget(force_);
    displayPanel_ = new QWidget(this);
    displayPanel_->setObjectName(QStringLiteral("pnAFFICHAGE"));
    auto* displayLayout = new QHBoxLayout(displayPanel_);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    displayLayout->addWidget(showPreviews_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(miniaturePanel_);
    bottom->addWidget(previewPanel_);
    bottom->addWidget(displayPanel_);
    bottom->addStretch(1);
    bottom->addWidget(back_);
    auto* right = new QVBoxLayout;
    right->addWidget(heading_);
    right->addWidget(scroll_, 1);
    right->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    drives_->setFixedWidth(240);
    splitter_->setFixedWidth(240);
    importPanel_->setFixedWidth(240);

    connect(drives_, &PlaceBox::placeChosen, this, &DrawingBrowser::showFolder);
    connect(tree_, &FolderTree::folderClicked, this, &DrawingBrowser::showFolder);
    // The row != selected_ test ignores the row change made for the file that is already selected.
    connect(fileList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != selected_) selectFile(row);
    });
    connect(fileList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int n = fileList_->row(item);
        // A list row activated runs the mode's action on its file; a mode without onActivate does
        // nothing.
        if (n >= 0 && n < files_.size() && mode_.onActivate) mode_.onActivate(files_[n]);
    });
    // Toggling the check box shows or hides the grid through relayout and thumbnailsShown.
    connect(showPreviews_, &QCheckBox::toggled, this, [this] { relayout(); });
    // The columns follow the width of the area as it is laid out.
    scroll_->viewport()->installEventFilter(this);
    connect(back_, &QPushButton::clicked, this, &DrawingBrowser::backRequested);
    applyLanguage();
}

DrawingBrowser::~DrawingBrowser() = default;

void DrawingBrowser::applyLanguage()
{
    importLabel_->setText(msg(2112));
    ckNett_->setText(msg(2113));
    ckNett_->setToolTip(msg(122));
    fileList_->setToolTip(msg(570));
    tkDim_->setToolTip(msg(119));
    showPreviews_->setText(msg(2111));
    back_->setText(msg(96));
    miniatureLabel_->setText(msg(2666));
    for (const auto& [button, caption] : std::as_const(commandButtons_))
        button->setText(msg(caption));
    force_->setText(msg(2667));
    // The heading is the mode's own text, not a message number, so a language change cannot
    // retranslate it.
    heading_->setText(mode_.heading);
}

void DrawingBrowser::setMode(const Mode& mode)
{
    mode_ = mode;
    heading_->setText(mode.heading);
    importPanel_->setVisible(mode.importPanel);
    showToolPanel();
    // The mode's folder is created when missing before it is listed.
    QDir().mkpath(mode.folder);
    showFolder(mode.folder);
}

void DrawingBrowser::showToolPanel()
{
    const bool images = mode_.kind == Kind::Images;
    miniaturePanel_->setVisible(images);
    // Exactly one of the three panels shows: miniatures for images, preview commands for drawing
    // modes with previews, the display check box otherwise.
    previewPanel_->setVisible(!images && mode_.previews);
    displayPanel_->setVisible(!images && !mode_.previews);
}

bool DrawingBrowser::thumbnailsShown() const
{
    // Only under these two headings can the check box hide the thumbnails; headings are compared
    // as texts in the current language.
    const bool previewHeading = mode_.heading == msg(305) || mode_.heading == msg(306);
    return !previewHeading || showPreviews_->isChecked();
}

void DrawingBrowser::showFolder(const QString& folder)
{
    // An absolute, cleaned path, so the place box, the tree and folderShown all get the folder in
    // one form.
    folder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    drives_->selectPlaceOf(folder_);
    tree_->showFolder(folder_);
    // The list of the files, then their thumbnails.
    files_.clear();
    const QDir dir(folder_);
    // Only readable files matching the mode's masks, sorted by name without regard to case; an
    // empty mask leaves the listing unfiltered.
    for (const QString& name : dir.entryList(masksOf(mode_.mask), QDir::Files | QDir::Readable,
                                             QDir::Name | QDir::IgnoreCase))
        files_ << dir.absoluteFilePath(name);
    // Blocks currentRowChanged while the list is rebuilt, so no selection runs against a
    // half-filled list.
    QSignalBlocker block(fileList_);
    fileList_->clear();
    for (const QString& f : std::as_const(files_))
        fileList_->addItem(QFileInfo(f).fileName());
    // The selection is dropped before loading and the first file is selected after it.
    selected_ = -1;
    loadThumbnails();
    if (MainFrame* main = MainFrame::instance())
        main->setStatusPanel(4, msg(439).trimmed() + QLatin1Char(' ') +
                                    QString::number(files_.size()));
    if (!files_.isEmpty()) selectFile(0);
    relayout();
    Q_EMIT folderShown(folder_);
}

QImage DrawingBrowser::pictureOf(const QString& path) const
{
    const QImage picture =
        mode_.kind == Kind::Drawings ? drawingPreview(path) : Pictures::load(path);
    if (picture.isNull()) return {};
    // fittedSize already keeps the proportions, so ignoring the aspect ratio here does not
    // distort.
    return picture.scaled(fittedSize(picture.size(), mode_.kind), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

void DrawingBrowser::loadThumbnails()
{
    thumbnails_.clear();
    const bool images = mode_.kind == Kind::Images;
    const QString archive = images ? MiniatureArchive::archiveOf(folder_) : QString();
    // The miniature label shows whenever the folder has an archive, even one without matching
    // files.
    miniatureLabel_->setVisible(!archive.isEmpty());
    // An empty folder ends here, without wait cursor or background work.
    if (files_.isEmpty()) return;
    // Loading can take a moment on a large folder: the hourglass meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling the panel keeps its controls inert while BackgroundWork's event loop keeps the
    // window painting.
    setEnabled(false);
    // Image mode with a miniature archive: brought up to date, then read
    // once, every miniature decoded in memory. A folder that cannot be
    // written keeps its archive; what it lacks is read from the files.
    thumbnails_.resize(size_t(files_.size()));
    // The pictures are read on several threads, while the window keeps
    // painting; the placeholder, which draws text, is drawn once here.
    const QImage blank = placeholder(cellSize(mode_.kind));
    // A writable folder can have its archive brought up to date; in one that cannot be written, a
    // missing miniature is read from the image itself.
    const bool writable = QFileInfo(folder_).isWritable();
    std::vector<QImage> shown(size_t(files_.size()));
    // Read-only views for the threads (no copy-on-write detaching).
    const QStringList& files = files_;
    BackgroundWork::run([&] {
        std::optional<QHash<QString, QImage>> miniatures;
        if (!archive.isEmpty()) {
            // The result is not checked: on failure the old archive is as it was and is read
            // below; the archive is looked up again after the update.
            MiniatureArchive::update(folder_, mode_.mask);
            miniatures = MiniatureArchive::read(MiniatureArchive::archiveOf(folder_));
            // A damaged archive: placeholders, as for unreadable pictures.
            if (!miniatures) miniatures.emplace();
        }
        // Each call writes only its own slot of shown and only reads the shared data, as
        // forEachParallel requires.
        MiniatureArchive::forEachParallel(int(files.size()), [&](int i) {
            const QString& f = files[i];
            if (!miniatures) {
                shown[size_t(i)] = pictureOf(f);
                return;
            }
            QImage picture = miniatures->value(MiniatureArchive::miniatureName(f));
            // In a writable folder a file still without a miniature after the update gets the
            // placeholder rather than a read of the whole image.
            if (picture.isNull() && !writable) picture = Pictures::load(f);
            if (!picture.isNull())
                shown[size_t(i)] = picture.scaled(fittedSize(picture.size(), mode_.kind),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
    });
    // Back on the calling thread, every null result becomes the one placeholder drawn before the
    // work.
    for (size_t i = 0; i < shown.size(); ++i)
        thumbnails_[i] = shown[i].isNull() ? blank : shown[i];
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (MainFrame* main = MainFrame::instance()) main->refreshMemoryStatus();
}

void DrawingBrowser::relayout()
{
    const QSize cell = cellSize(mode_.kind);
    // At least one cell plus spacing wide, so a viewport not laid out yet still gets one column.
    const int width = qMax(cell.width() + kSpacing, scroll_->viewport()->width());
    const int cols = columns(width, cell);
    // With thumbnails hidden the view has no rows and simply takes the viewport's height.
    const int count = thumbnailsShown() ? int(files_.size()) : 0;
    // At least as high as the area, so that its white ground fills it.
    view_->resize(
        width, qMax(scroll_->viewport()->height(), rows(count, cols) * (cell.height() + kSpacing)));
    view_->update();
}

void DrawingBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool DrawingBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Relays out only when the viewport's size differs from the view's, so a resize that changes
    // nothing causes no pass.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        view_->size() != scroll_->viewport()->size())
        relayout();
    return QWidget::eventFilter(watched, event);
}

int DrawingBrowser::thumbnailAt(QPoint pos) const
{
    if (!thumbnailsShown()) return -1;
    const QSize cell = cellSize(mode_.kind);
    const int cols = columns(view_->width(), cell);
    // A linear search with the geometry paintEvent uses; a point in the spacing between cells hits
    // nothing.
    for (int n = 0; n < int(thumbnails_.size()); ++n)
        if (QRect(cellOrigin(n, cols, cell), cell).contains(pos)) return n;
    return -1;
}

QImage DrawingBrowser::thumbnail(int n) const
{
    return n >= 0 && n < int(thumbnails_.size()) ? thumbnails_[size_t(n)] : QImage();
}

void DrawingBrowser::selectFile(int n)
{
    if (n < 0 || n >= files_.size()) return;
    selected_ = n;
    {
        QSignalBlocker block(fileList_);
        // With the list's signals blocked, setting the row cannot call selectFile again through
        // currentRowChanged.
        fileList_->setCurrentRow(n);
    }
    if (thumbnailsShown()) {
        const QSize cell = cellSize(mode_.kind);
        const QRect frame = selectionFrame(n, columns(view_->width(), cell), cell);
        // Centres on the frame with half its height as vertical margin, so the whole frame comes
        // into view.
        scroll_->ensureVisible(frame.center().x(), frame.center().y(), 0, frame.height() / 2);
    }
    view_->update();
}

void DrawingBrowser::clickThumbnail(int n)
{
    if (n < 0 || n >= files_.size()) return;
    selectFile(n);
    if (mode_.onActivate) mode_.onActivate(files_[n]);
}

int DrawingBrowser::importPercent() const
{
    // Slider value 0 to 20 in steps of 5: the start value 12 gives 60 percent.
    return tkDim_->value() * 5;
}

bool DrawingBrowser::contourCleaning() const
{
    return ckNett_->isChecked();
}

void DrawingBrowser::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A language change retranslates every text but the mode's heading.
    if (event->type() == QEvent::LanguageChange) applyLanguage();
}

} // namespace qiro
