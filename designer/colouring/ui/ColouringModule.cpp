#include "ColouringModule.h"

#include "colouring/GroupRecolouring.h"
#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "colouring/ui/ColouringWindow.h"
#include "colouring/ui/PaletteWindow.h"
#include "document/ui/DrawingWindow.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainWindow.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace qiro {

namespace {

constexpr int kShieldImage = 172;
constexpr int kRecolourQuestion = 598;
constexpr int kDoNotAsk = 505;

// The tinctures the toolbar's glyphs show (the current palette's).
TinctureSet& toolbarSet()
{
    static TinctureSet set;
    return set;
}

} // namespace

void ColouringModule::refreshPaletteChooser(MainWindow& main)
{
    auto* combo = main.findChild<QComboBox*>(QStringLiteral("jvPALP"));
    auto* ok = main.findChild<QPushButton*>(QStringLiteral("btPALP"));
    if (!combo || !ok) return;
    const QStringList names = Palettes::names(Paths::global());
    if (Palettes::lastChosen() >= names.size()) Palettes::lastChosen() = std::max(0, int(names.size()) - 1);
    TinctureSet& set = toolbarSet();
    set.clear();
    if (!names.isEmpty()) set.load(Paths::global(), names[Palettes::openingIndex(int(names.size()))]);
    const int keep = combo->currentIndex();
    combo->clear();
    combo->setIconSize(QSize(125, 18));
    // Each glyph: the display picture drawn at the top-left of 125 x 18.
    for (int k = 0; k < std::min(set.size(), int(Palettes::kTinctures)); ++k) {
        QPixmap glyph(125, 18);
        glyph.fill(Qt::white);
        const QImage shown = set.tileImage(k);
        if (!shown.isNull()) {
            QPainter p(&glyph);
            p.drawImage(0, 0, shown);
        }
        combo->addItem(QIcon(glyph), set.entries()[size_t(k)].label);
    }
    combo->setCurrentIndex(keep >= 0 && keep < combo->count() ? keep : 0);
    combo->setEnabled(combo->count() > 0);
    ok->setEnabled(combo->count() > 0);
}

void ColouringModule::recolourGroup(MainWindow& main)
{
    DrawingWindow* w = DrawingWindow::active();
    auto* combo = main.findChild<QComboBox*>(QStringLiteral("jvPALP"));
    if (!w || !combo || combo->currentIndex() < 0) return;
    if (w->drawing().selected() == 0) {
        prompts().information(msg(kShieldImage));
        return;
    }
    // The "do not ask again" box is the one of the panel-size question.
    bool& silenced = ColouringWindow::questionSilenced();
    if (!silenced &&
        prompts().askWithCheck(msg(kRecolourQuestion), msg(kDoNotAsk), silenced,
                               Prompter::Kind::Confirmation,
                               Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    QImage picture = toolbarSet().picture(combo->currentIndex());
    if (picture.isNull()) {
        // Without the tinctures, the glyph's colour at (5, 5).
        const QImage glyph = combo->itemIcon(combo->currentIndex()).pixmap(125, 18).toImage();
        picture = QImage(1, 1, QImage::Format_BGR888);
        picture.fill(glyph.pixelColor(5, 5));
    }
    QString error;
    if (GroupRecolouring::recolour(w->drawing(), picture, ColouringWindow::lastPicked(), &error) < 0) {
        prompts().error(error);
        return;
    }
    w->changed();
}

void ColouringModule::installCommands(MainWindow& main)
{
    ActionRegistry& r = main.registry();
    r.setHandler(QStringLiteral("OP02Colorer"), [&main](QAction*) {
        ColouringWindow::colourSelectedImage(DrawingWindow::active(), &main);
        refreshPaletteChooser(main);
    });
    r.setHandler(QStringLiteral("mnOP07Execute"), [&main](QAction*) {
        PaletteWindow window(&main);
        window.exec();
        refreshPaletteChooser(main);
    });
    if (auto* ok = main.findChild<QPushButton*>(QStringLiteral("btPALP")))
        QObject::connect(ok, &QPushButton::clicked, &main, [&main] { recolourGroup(main); });
    // The glyphs are built once the start-up has set the program's paths.
    QTimer::singleShot(0, &main, [&main] { refreshPaletteChooser(main); });
}

} // namespace qiro
