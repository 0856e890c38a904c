#include "ColouringModule.h"

#include "colouring/GroupRecolouring.h"
#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "colouring/ui/ColouringWindow.h"
#include "colouring/ui/PaletteWindow.h"
#include "colouring/ui/PartitionWindow.h"
#include "layers/ui/DrawingWindow.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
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

namespace {

// The palette choosers: the main toolbar's and the images window's, which
// show the same glyphs and the same choice.
constexpr const char* kChoosers[][2] = {{"jvPALP", "btPALP"}, {"jvPAL", "btPAL"}};

void fillGlyphs(QComboBox* combo, const TinctureSet& set)
{
    const QSignalBlocker quiet(combo);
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
}

// "OK" recolours the group; choosing a tincture in one chooser chooses it in
// the other. The images window comes with the start-up, after the commands
// are installed: a chooser is wired the first time it is filled.
void wire(MainFrame& main, QComboBox* combo, QPushButton* ok)
{
    static const char* const kWired = "qiroWired";
    if (combo->property(kWired).toBool()) return;
    combo->setProperty(kWired, true);
    QObject::connect(ok, &QPushButton::clicked, &main,
                     [&main] { ColouringModule::recolourGroup(main); });
    QObject::connect(combo, &QComboBox::currentIndexChanged, &main, [&main, combo](int k) {
        for (const auto& names : kChoosers)
            if (auto* other = main.findChild<QComboBox*>(QLatin1String(names[0])))
                if (other != combo && k < other->count()) other->setCurrentIndex(k);
    });
}

} // namespace

void ColouringModule::refreshPaletteChooser(MainFrame& main)
{
    const QStringList names = Palettes::names(Paths::global());
    if (Palettes::lastChosen() >= names.size())
        Palettes::lastChosen() = std::max(0, int(names.size()) - 1);
    TinctureSet& set = toolbarSet();
    set.clear();
    if (!names.isEmpty())
        set.load(Paths::global(), names[Palettes::openingIndex(int(names.size()))]);
    for (const auto& [comboName, okName] : kChoosers) {
        auto* combo = main.findChild<QComboBox*>(QLatin1String(comboName));
        auto* ok = main.findChild<QPushButton*>(QLatin1String(okName));
        if (!combo || !ok) continue;
        wire(main, combo, ok);
        fillGlyphs(combo, set);
        combo->setEnabled(combo->count() > 0);
        ok->setEnabled(combo->count() > 0);
    }
}

void ColouringModule::recolourGroup(MainFrame& main)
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
    if (!silenced && prompts().askWithCheck(msg(kRecolourQuestion), msg(kDoNotAsk), silenced,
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
    if (GroupRecolouring::recolour(w->drawing(), picture, ColouringWindow::lastPicked(), &error) <
        0) {
        prompts().error(error);
        return;
    }
    w->changed();
}

void ColouringModule::installCommands(MainFrame& main)
{
    ActionRegistry& r = main.registry();
    r.setHandler(QStringLiteral("OP02Colorer"), [&main](QAction*) {
        ColouringWindow::colourSelectedImage(DrawingWindow::active(), &main);
        refreshPaletteChooser(main);
    });
    r.setHandler(QStringLiteral("OP03CreerSemes"), [&main](QAction*) {
        ColouringWindow::createSemes(&main);
        refreshPaletteChooser(main);
    });
    r.setHandler(QStringLiteral("OP01Dessiner"), [&main](QAction*) {
        PartitionWindow::drawOnSelectedImage(DrawingWindow::active(), &main);
    });
    r.setHandler(QStringLiteral("mnOP07Execute"), [&main](QAction*) {
        PaletteWindow window(&main);
        window.exec();
        refreshPaletteChooser(main);
    });

    // The glyphs are built once the start-up has set the program's paths.
    QTimer::singleShot(0, &main, [&main] { refreshPaletteChooser(main); });
}

} // namespace qiro
