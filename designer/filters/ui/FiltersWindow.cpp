/*
 * A modal dialog that edits one drawing's filter settings. It has tabs of tiles for light fields,
 * contours (shields only) and textures, a page of shadow and halo controls, and a scaled preview.
 * open must come first: it loads the sources of the program folder, reads the drawing's or the
 * last validated settings, builds the tiles with rebuildLists and checks them with readBack. Each
 * user change calls updatePreview, which reads the controls back through settings, computes the
 * results with computer_ and composes the preview; quiet_ holds this off while code sets the
 * controls. validate recomputes, stores the results and settings in the drawing, and accepts.
 */
#include "FiltersWindow.h"

#include "FilterTile.h"

#include "document/Drawing.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// A tile is its picture height + 8 high, so field tiles (82) sit edge to edge at a pitch of 82,
// while texture tiles (66) leave a 36-pixel gap at a pitch of 102.
const QSize kFieldPicture(74, 74);
const QSize kTexturePicture(200, 58);
constexpr int kFieldPitch = 82;
constexpr int kTexturePitch = 102;

// A page step of 1 makes a click on the groove move one level, as an arrow key does.
QSlider* slider(const char* name, int min, int max, int value, QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setValue(value);
    s->setTickPosition(QSlider::TicksBelow);
    s->setPageStep(1);
    return s;
}

// The arrow of a direction button: direction 1 up, then clockwise.
QIcon arrow(int direction)
{
    // The arrow is drawn pointing up around the pixmap's centre, then turned 45 degrees clockwise
    // per direction after 1; direction 3 turns it 90 degrees, to point right.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(10, 10);
    p.rotate(45.0 * (direction - 1));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const QPointF head[3] = {{0, -8}, {6, 0}, {-6, 0}};
    p.drawPolygon(head, 3);
    p.drawRect(QRectF(-2, 0, 4, 7));
    return QIcon(pm);
}

} // namespace

FiltersWindow::FiltersWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFILAR2"));
    setWindowTitle(msg(399));
    setModal(true);

    tabs_ = new QTabWidget(this);
    lightPage_ = new QWidget;
    contourPage_ = new QWidget;
    texturePage_ = new QWidget;
    functionPage_ = new QWidget;
    contourPage_->setObjectName(QStringLiteral("tsxc_ongCO"));
    texturePage_->setObjectName(QStringLiteral("tsxc_ongTE"));
    functionPage_->setObjectName(QStringLiteral("tsxc_ongFC"));

    cbFILCEL_ = new QComboBox;
    cbFILCEL_->setObjectName(QStringLiteral("cbFILCEL"));
    cbFILCE_ = new QComboBox;
    cbFILCE_->setObjectName(QStringLiteral("cbFILCE"));
    contourPreview_ = new QLabel;
    contourPreview_->setObjectName(QStringLiteral("img_COpr"));
    contourPreview_->setFixedSize(120, 154);
    for (QComboBox* c : {cbFILCEL_, cbFILCE_})
        connect(c, &QComboBox::activated, this, [this, c](int i) {
            if (sources_ && i >= 0 && size_t(i) < sources_->shieldCodes().size())
                chooseCode(sources_->shieldCodes()[size_t(i)].code);
        });

    auto pageLayout = [](QWidget* page, QWidget* header) {
        auto* v = new QVBoxLayout(page);
        if (header) v->addWidget(header);
        return v;
    };
    // The header widget wraps the combo, and open hides cbFILCEL_'s header through its parent on
    // drawings that are not shields.
    auto codeHeader = [this](QComboBox* combo, QLabel* extra) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(msg(2712)));
        h->addWidget(combo, 1);
        if (extra) h->addWidget(extra);
        return w;
    };
    lightArea_ = new QScrollArea;
    contourArea_ = new QScrollArea;
    textureArea_ = new QScrollArea;
    pageLayout(lightPage_, codeHeader(cbFILCEL_, nullptr))->addWidget(lightArea_, 1);
    pageLayout(contourPage_, codeHeader(cbFILCE_, contourPreview_))->addWidget(contourArea_, 1);
    pageLayout(texturePage_, nullptr)->addWidget(textureArea_, 1);
    buildFunctions(functionPage_);

    previewLabel_ = new QLabel;
    previewLabel_->setObjectName(QStringLiteral("img_apercu"));
    previewLabel_->setAlignment(Qt::AlignCenter);
    previewLabel_->setMinimumSize(320, 410);
    previewLabel_->setToolTip(msg(2716));
    btEG_ = new QPushButton(msg(2713));
    btEG_->setObjectName(QStringLiteral("tsxc_btEG"));
    btAN_ = new QPushButton(msg(2714));
    btAN_->setObjectName(QStringLiteral("tsxc_btAN"));
    // Only validate stores anything; rejecting leaves the drawing as it was.
    connect(btEG_, &QPushButton::clicked, this, &FiltersWindow::validate);
    connect(btAN_, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(previewLabel_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btEG_);
    buttons->addWidget(btAN_);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(tabs_, 3);
    main->addLayout(right, 2);
    resize(1100, 760);
}

FiltersWindow::~FiltersWindow() = default;

void FiltersWindow::buildFunctions(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    auto* shadow = new QGroupBox(msg(2704));
    auto* g = new QGridLayout(shadow);
    tkbINT_ = slider("tkbINT", 1, 8, 4, shadow);
    tkbDIS_ = slider("tkbDIS", 1, 20, 10, shadow);
    tbkOD_ = new QCheckBox(msg(2706));
    tbkOD_->setObjectName(QStringLiteral("tsxc_tbkOD"));
    cbkOM_ = new QCheckBox(msg(2707));
    cbkOM_->setObjectName(QStringLiteral("tsxc_cbkOM"));
    g->addWidget(new QLabel(msg(2709)), 0, 0);
    g->addWidget(tkbINT_, 0, 1);
    g->addWidget(new QLabel(msg(2710)), 1, 0);
    g->addWidget(tkbDIS_, 1, 1);
    g->addWidget(tbkOD_, 2, 0, 1, 2);
    // Eight buttons around a picture of the direction.
    auto* rose = new QWidget;
    rose->setToolTip(msg(2715));
    auto* rg = new QGridLayout(rose);
    directions_ = new QButtonGroup(this);
    directions_->setExclusive(true);
    // Grid cells (row, column) of the buttons around the centre cell (1, 1), in direction order: 1
    // top middle, 2 top right, then clockwise to 8 top left.
    static constexpr int kCells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2},
                                         {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    for (int d = 1; d <= 8; ++d) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("lbp%1").arg(d));
        b->setCheckable(true);
        b->setIcon(arrow(d));
        b->setAutoRaise(true);
        directions_->addButton(b, d);
        rg->addWidget(b, kCells[d - 1][0], kCells[d - 1][1]);
    }
    auto* centre = new QLabel(QStringLiteral("\u25A0"));
    centre->setAlignment(Qt::AlignCenter);
    rg->addWidget(centre, 1, 1);
    // Direction 4 is the default, the same value that open resets to.
    directions_->button(4)->setChecked(true);
    g->addWidget(rose, 0, 2, 3, 1);
    g->addWidget(cbkOM_, 3, 0, 1, 3);
    v->addWidget(shadow);

    auto* halo = new QGroupBox(msg(2705));
    auto* h = new QGridLayout(halo);
    tkbINL_ = slider("tkbINL", 1, 8, 4, halo);
    tkbLAR_ = slider("tkbLAR", 1, 8, 4, halo);
    cbkFL_ = new QCheckBox(msg(2708));
    cbkFL_->setObjectName(QStringLiteral("tsxc_cbkFL"));
    h->addWidget(new QLabel(msg(2709)), 0, 0);
    h->addWidget(tkbINL_, 0, 1);
    h->addWidget(new QLabel(msg(2711)), 1, 0);
    h->addWidget(tkbLAR_, 1, 1);
    h->addWidget(cbkFL_, 2, 0, 1, 2);
    v->addWidget(halo);
    v->addStretch();

    // Skipped while quiet_ is set, so value changes made by open or readBack do not each start a
    // computation.
    auto later = [this] {
        if (!quiet_) updatePreview();
    };
    for (QSlider* s : {tkbINT_, tkbDIS_, tkbINL_, tkbLAR_}) {
        connect(s, &QSlider::sliderReleased, this, later);
        connect(s, &QSlider::actionTriggered, this, [this, s](int action) {
            // As in FilterTile, the update is queued so it reads the slider's new value, and drags
            // wait for the release.
            if (action != QAbstractSlider::SliderMove && !s->isSliderDown())
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!quiet_) updatePreview();
                    },
                    Qt::QueuedConnection);
        });
    }
    // clicked rather than toggled, so only user clicks recompute.
    for (QCheckBox* b : {tbkOD_, cbkOM_, cbkFL_})
        connect(b, &QCheckBox::clicked, this, later);
    connect(directions_, &QButtonGroup::idClicked, this, later);
}

QToolButton* FiltersWindow::directionButton(int direction) const
{
    return qobject_cast<QToolButton*>(directions_->button(direction));
}

// Builds a fresh holder of tiles each time. Tile i sits at y = i * pitch + 2, so the third field
// tile is at y = 166. The holder is at least 300 wide and entries * pitch + 4 high, and each
// tile's object name is the prefix plus its index.
void FiltersWindow::fillTiles(QScrollArea* area, std::vector<FilterTile*>& tiles,
                              const std::vector<FilterSources::Entry>& entries,
                              const QString& prefix, QSize picture, int pitch)
{
    auto* holder = new QWidget;
    // The vector is emptied before the new tiles are made, since setWidget at the end destroys the
    // old tiles it still points to.
    tiles.clear();
    int width = 300;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QImage thumb = Pictures::load(sources_->thumbnail(entries[i]));
        auto* t =
            new FilterTile(prefix + QString::number(i), entries[i].name, thumb, picture, holder);
        t->move(2, int(i) * pitch + 2);
        width = std::max(width, t->width() + 4);
        tiles.push_back(t);
        // The texture family is recognised only by its prefix.
        const bool texture = prefix == QLatin1String("TEftxt");
        connect(t, &FilterTile::toggled, this, [this, t, texture](bool on) {
            // At most one texture: checking one unchecks the previous one.
            if (texture && on)
                for (FilterTile* o : textureTiles_)
                    if (o != t && o->isChecked()) o->setChecked(false);
        });
        connect(t, &FilterTile::changed, this, [this] {
            if (!quiet_) updatePreview();
        });
    }
    holder->setFixedSize(width, int(entries.size()) * pitch + 4);
    area->setWidget(holder); // the previous holder and its tiles go
}

void FiltersWindow::rebuildLists()
{
    // The wait cursor covers the loading of every thumbnail and is restored at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shield = drawing_->isShield();
    lightEntries_ = sources_->lightFields(shield, code_);
    // A drawing that is not a shield gets no contours, so its contour tiles are emptied too.
    contourEntries_ = shield ? sources_->contours(code_) : std::vector<FilterSources::Entry>{};
    textureEntries_ = sources_->textures();
    fillTiles(lightArea_, lightTiles_, lightEntries_, shield ? "LEfcha" : "LAfcha", kFieldPicture,
              kFieldPitch);
    fillTiles(contourArea_, contourTiles_, contourEntries_, "COfcha", kFieldPicture, kFieldPitch);
    fillTiles(textureArea_, textureTiles_, textureEntries_, "TEftxt", kTexturePicture,
              kTexturePitch);
    const QString pre = sources_->contourPreview(code_);
    // An empty preview path clears the contour picture.
    contourPreview_->setPixmap(pre.isEmpty() ? QPixmap()
                                             : QPixmap::fromImage(Pictures::load(pre).scaled(
                                                   contourPreview_->size(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation)));
    // The index stays -1 when code_ is not among the shield codes, leaving both combos without a
    // selection.
    int index = -1;
    for (size_t i = 0; i < sources_->shieldCodes().size(); ++i)
        if (sources_->shieldCodes()[i].code == code_) index = int(i);
    cbFILCEL_->setCurrentIndex(index);
    cbFILCE_->setCurrentIndex(index);
    QApplication::restoreOverrideCursor();
}

void FiltersWindow::chooseCode(const QString& code)
{
    // Choosing the current code again does nothing.
    if (code == code_) return;
    // The checked files of the families that stay keep their checks.
    const FilterSettings keep = settings();
    code_ = code;
    rebuildLists();
    // quiet_ holds off the tiles' updates during readBack, so exactly one preview follows.
    quiet_ = true;
    readBack(FilterResults::resolve(keep, *sources_, drawing_->isShield(), code_));
    quiet_ = false;
    updatePreview();
}

void FiltersWindow::open(Drawing& d, const QString& programFolder, bool lock)
{
    drawing_ = &d;
    // The sources are loaded again and the computer's cache cleared at each opening.
    sources_ = std::make_unique<FilterSources>(programFolder);
    computer_.clearCache();
    // base_ is the unfiltered drawing, the input of every computation until the next open.
    base_ = FilterResults::unfiltered(d);
    setWindowTitle(msg(399));

    // The tabs are rebuilt at each opening, with the contour tab only for shields, so tab indexes
    // depend on the drawing.
    tabs_->clear();
    const bool shield = d.isShield();
    lightPage_->setObjectName(shield ? QStringLiteral("tsxc_ongLE") : QStringLiteral("tsxc_ongLA"));
    tabs_->addTab(lightPage_, msg(2700));
    if (shield) tabs_->addTab(contourPage_, msg(2701));
    tabs_->addTab(texturePage_, msg(2702));
    tabs_->addTab(functionPage_, msg(2703));
    cbFILCEL_->parentWidget()->setVisible(shield);
    cbFILCE_->clear();
    cbFILCEL_->clear();
    for (const auto& c : sources_->shieldCodes()) {
        cbFILCEL_->addItem(c.name);
        cbFILCE_->addItem(c.name);
    }

    // Settings: the drawing's, or with "bloquer" the last validated ones.
    const QStringList lines = lock ? FilterResults::lastValidated() : d.filterSettings();
    const FilterSettings read = FilterSettings::parse(lines);
    // Empty settings keep the code of the previous opening; on the first opening code_ is empty,
    // so the code is asked of the sources anyway.
    if (code_.isEmpty() || !read.isEmpty()) code_ = sources_->codeForSettings(read);
    rebuildLists();

    // The shadow and halo controls are reset first, because readBack only sets them when the
    // settings hold a shadow or halo; otherwise the previous opening's values would remain.
    quiet_ = true;
    tkbINT_->setValue(4);
    tkbDIS_->setValue(10);
    tbkOD_->setChecked(false);
    cbkOM_->setChecked(false);
    tkbINL_->setValue(4);
    tkbLAR_->setValue(4);
    cbkFL_->setChecked(false);
    directions_->button(4)->setChecked(true);
    QStringList missing;
    // missing receives the paths named in the settings but not found, each reported once quiet_ is
    // off again.
    readBack(FilterResults::resolve(read, *sources_, shield, code_, &missing));
    quiet_ = false;
    for (const QString& path : missing)
        prompts().information(msg(564) + QLatin1Char(' ') + path + QLatin1Char(' ') + msg(565));
    updatePreview();
    tabs_->setCurrentIndex(0);
}

void FiltersWindow::readBack(const FilterSettings& s)
{
    auto check = [](std::vector<FilterTile*>& tiles,
                    const std::vector<FilterSources::Entry>& entries,
                    const std::vector<FilterSettings::File>& files) {
        // All tiles are unchecked first, so the checks come only from s; an unchecked tile keeps
        // its slider value.
        for (FilterTile* t : tiles)
            t->setChecked(false);
        for (const auto& f : files)
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].folder == f.folder && entries[i].name == f.name) {
                    // fillTiles builds one tile per entry of the same list, so i indexes both; if
                    // a file appears twice, the last value wins.
                    tiles[i]->setChecked(true);
                    tiles[i]->setValue(f.value);
                }
    };
    check(lightTiles_, lightEntries_, s.lights);
    check(contourTiles_, contourEntries_, s.contours);
    std::vector<FilterSettings::File> texture;
    if (s.texture) texture.push_back(*s.texture);
    check(textureTiles_, textureEntries_, texture);
    if (s.shadow) {
        tkbINT_->setValue(s.shadow->intensity);
        tkbDIS_->setValue(s.shadow->distance);
        tbkOD_->setChecked(s.shadow->degressive);
        directions_->button(s.shadow->direction)->setChecked(true);
        // A shadow present in the settings means the shadow is on; the same holds for the halo
        // below.
        cbkOM_->setChecked(true);
    }
    if (s.halo) {
        tkbINL_->setValue(s.halo->intensity);
        tkbLAR_->setValue(s.halo->width);
        cbkFL_->setChecked(true);
    }
}

FilterSettings FiltersWindow::settings() const
{
    FilterSettings s;
    auto take = [](const std::vector<FilterTile*>& tiles,
                   const std::vector<FilterSources::Entry>& entries) {
        std::vector<FilterSettings::File> out;
        // Bounded by both sizes, so a mismatch only drops the extra items.
        for (size_t i = 0; i < tiles.size() && i < entries.size(); ++i)
            if (tiles[i]->isChecked())
                out.push_back({tiles[i]->value(), entries[i].folder, entries[i].name});
        return out;
    };
    s.lights = take(lightTiles_, lightEntries_);
    if (drawing_ && drawing_->isShield()) s.contours = take(contourTiles_, contourEntries_);
    const auto textures = take(textureTiles_, textureEntries_);
    // Only the first checked texture is kept; the toggled handler in fillTiles keeps at most one
    // checked.
    if (!textures.empty()) s.texture = textures.front();
    if (cbkOM_->isChecked())
        s.shadow =
            FilterSettings::Shadow{tkbINT_->value(), tkbDIS_->value(),
                                   std::max(1, directions_->checkedId()), tbkOD_->isChecked()};
    if (cbkFL_->isChecked()) s.halo = FilterSettings::Halo{tkbINL_->value(), tkbLAR_->value()};
    return s;
}

void FiltersWindow::updatePreview()
{
    if (!drawing_ || !sources_) return;
    // previewTime_ measures both the computation and the composition.
    QElapsedTimer timer;
    timer.start();
    const FilterSettings s = settings();
    // computed_ is kept so validate can store exactly the results shown.
    computed_ = computer_.compute(base_, s, *sources_, drawing_->isShield());
    preview_ = FilterResults::composePreview(*drawing_, computed_, s);
    previewTime_ = timer.elapsed();
    showPreview();
}

void FiltersWindow::showPreview()
{
    if (preview_.isNull()) {
        previewLabel_->clear();
        return;
    }
    // Scaled to the label's current size, keeping the aspect ratio.
    previewLabel_->setPixmap(QPixmap::fromImage(
        preview_.scaled(previewLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void FiltersWindow::validate()
{
    if (!drawing_) return;
    // The results of exactly the settings shown.
    updatePreview();
    const FilterSettings s = settings();
    FilterResults::store(*drawing_, computed_, s);
    // A later opening with the lock box checked reads these lines.
    FilterResults::lastValidated() = s.lines();
    // The stored results are dropped from the window once they are in the drawing.
    computed_ = {};
    accept();
}

} // namespace qiro
