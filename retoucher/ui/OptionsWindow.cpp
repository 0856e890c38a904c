/*
 * A tool window holding a three-tab widget: a stretched preview, a form of read-out labels, and an
 * options tab backed by a stacked widget. The stacked widget holds one tolerance panel for the
 * wand (index 0), one for the fill (index 1), and a shared panel (index 2) with the width boxes of
 * the pencil, line and eraser. showTool picks the panel and the tab title for a tool and shows or
 * hides the options tab. The show* methods write values sent by the host into the labels.
 * options() reads the controls back into a ToolOptions. retranslate resets the texts and replays
 * showTool.
 */
#include "OptionsWindow.h"

#include "LanguageTable.h"
#include "ToleranceControl.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using qiro::msg;

namespace keldoran {

// ---- OptionsWindow ----

namespace {

QSpinBox* widthBox(QWidget* parent)
{
    // Every width box allows 0 to 100 and starts at 1.
    auto* box = new QSpinBox(parent);
    box->setRange(0, 100);
    box->setValue(1);
    return box;
}

} // namespace

OptionsWindow::OptionsWindow(QWidget* parent) : ToolWindow(QString(), kRolledHeight, parent)
{
    setObjectName(QStringLiteral("BOpts"));
    tabs_ = new QTabWidget(this);

    // The fixed 178 × 115 size matches the size showPreview scales pictures to.
    preview_ = new QLabel(this);
    preview_->setFixedSize(178, 115);
    preview_->setAlignment(Qt::AlignCenter);
    auto* previewPage = new QWidget(this);
    auto* pl = new QVBoxLayout(previewPage);
    pl->addWidget(preview_);
    pl->addStretch();

    auto* infoPage = new QWidget(this);
    auto* info = new QFormLayout(infoPage);
    position_ = new QLabel(this);
    colour_ = new QLabel(this);
    drag_ = new QLabel(this);
    angle_ = new QLabel(this);
    page_ = new QLabel(this);
    memory_ = new QLabel(this);
    // These four row captions are literal strings; only the angle and memory rows take language
    // messages.
    info->addRow(QStringLiteral("X, Y"), position_);
    info->addRow(QStringLiteral("R, V, B"), colour_);
    info->addRow(QStringLiteral("L, H"), drag_);
    info->addRow(msg(2358), angle_);
    info->addRow(QStringLiteral("LG, HT"), page_);
    info->addRow(msg(2359), memory_);

    optionsPage_ = new QWidget(this);
    panels_ = new QStackedWidget(optionsPage_);
    // The lambda takes references to the member pointers so that one body fills both the wand and
    // the fill controls. Each call appends a panel, so the wand gets stack index 0 and the fill
    // index 1, as showTool expects.
    auto regionPanel = [this](ToleranceControl*& tolerance, QCheckBox*& whole) {
        auto* panel = new QWidget(panels_);
        auto* l = new QVBoxLayout(panel);
        tolerance = new ToleranceControl(panel);
        whole = new QCheckBox(msg(2353), panel);
        l->addWidget(tolerance);
        l->addWidget(whole);
        l->addStretch();
        panels_->addWidget(panel);
    };
    regionPanel(wandTolerance_, wandWhole_);
    regionPanel(fillTolerance_, fillWhole_);
    // One panel serves the three drawing tools; showTool enables only the current tool's box on
    // it.
    auto* drawPanel = new QWidget(panels_);
    auto* dl = new QFormLayout(drawPanel);
    pencil_ = widthBox(drawPanel);
    line_ = widthBox(drawPanel);
    eraser_ = widthBox(drawPanel);
    pencilLabel_ = new QLabel(msg(2354), drawPanel);
    lineLabel_ = new QLabel(msg(2355), drawPanel);
    eraserLabel_ = new QLabel(msg(2356), drawPanel);
    dl->addRow(pencilLabel_, pencil_);
    dl->addRow(lineLabel_, line_);
    dl->addRow(eraserLabel_, eraser_);
    panels_->addWidget(drawPanel);
    auto* ol = new QVBoxLayout(optionsPage_);
    ol->addWidget(panels_);

    tabs_->addTab(previewPage, msg(2349));
    tabs_->addTab(infoPage, msg(2350));
    tabs_->addTab(optionsPage_, msg(2351));
    // The options tab stays hidden until showTool is given a tool that has options.
    tabs_->setTabVisible(OptionsPage, false);
    setWidget(tabs_);
    setWindowTitle(msg(2320));
    // Starts the memory read-out blank.
    showMemory(QString());
}

void OptionsWindow::retranslate()
{
    tabs_->setTabText(PreviewPage, msg(2349));
    tabs_->setTabText(InfoPage, msg(2350));
    tabs_->setTabText(OptionsPage, msg(2351));
    pencilLabel_->setText(msg(2354));
    lineLabel_->setText(msg(2355));
    eraserLabel_->setText(msg(2356));
    wandWhole_->setText(msg(2353));
    fillWhole_->setText(msg(2353));
    // The options tab title is built by concatenating two messages, so it is rebuilt by replaying
    // the last tool rather than set directly.
    showTool(tool_);
}

ToolOptions OptionsWindow::options() const
{
    ToolOptions o;
    // Values are read live from the widgets on each call; nothing is cached.
    o.wand = {wandTolerance_->value(), wandWhole_->isChecked()};
    o.fill = {fillTolerance_->value(), fillWhole_->isChecked()};
    o.pencilWidth = pencil_->value();
    o.lineWidth = line_->value();
    o.eraserWidth = eraser_->value();
    return o;
}

QSpinBox* OptionsWindow::widthOf(int tool) const
{
    switch (tool) {
    case Pencil:
        return pencil_;
    case LineTool:
        return line_;
    case Eraser:
        return eraser_;
    default:
        // Tools without a width box get nullptr, which widthEnabled checks and the loop in
        // showTool never reaches.
        return nullptr;
    }
}

void OptionsWindow::showTool(int tool)
{
    tool_ = tool;
    // A value of -1 marks a tool with no options page; each tool listed in the switch replaces it
    // with the message of its name.
    int nameMessage = -1;
    switch (tool) {
    case MagicWand:
        nameMessage = 32;
        panels_->setCurrentIndex(0);
        break;
    case Fill:
        nameMessage = 37;
        panels_->setCurrentIndex(1);
        break;
    case Pencil:
        nameMessage = 41;
        panels_->setCurrentIndex(2);
        break;
    case LineTool:
        nameMessage = 42;
        panels_->setCurrentIndex(2);
        break;
    case Eraser:
        nameMessage = 43;
        panels_->setCurrentIndex(2);
        break;
    default:
        break;
    }
    // A tool without options hides the tab and falls back to the preview. tool_ still records it,
    // so retranslate replays the same choice.
    if (nameMessage < 0) {
        tabs_->setTabVisible(OptionsPage, false);
        tabs_->setCurrentIndex(PreviewPage);
        return;
    }
    // Only the current tool's box stays enabled. With Pencil, line and eraser are disabled; with
    // the wand or the fill, all three are disabled, though their panel is not shown.
    for (int t : {int(Pencil), int(LineTool), int(Eraser)})
        widthOf(t)->setEnabled(t == tool);
    tabs_->setTabVisible(OptionsPage, true);
    // The tab title is message 2357 followed by the tool's name message, with no separator added
    // here.
    tabs_->setTabText(OptionsPage, msg(2357) + msg(nameMessage));
    tabs_->setCurrentIndex(OptionsPage);
}

int OptionsWindow::currentPage() const
{
    return tabs_->currentIndex();
}

bool OptionsWindow::optionsPageVisible() const
{
    return tabs_->isTabVisible(OptionsPage);
}

QString OptionsWindow::optionsTitle() const
{
    return tabs_->tabText(OptionsPage);
}

bool OptionsWindow::widthEnabled(int tool) const
{
    QSpinBox* box = widthOf(tool);
    return box && box->isEnabled();
}

void OptionsWindow::showPreview(const QImage& picture)
{
    // A null image clears the preview. Otherwise the picture is stretched without keeping its
    // aspect ratio: 800 × 600 and 100 × 400 both become 178 × 115.
    preview_->setPixmap(picture.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(picture.scaled(178, 115, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)));
}

void OptionsWindow::showPointer(QPoint at, QRgb colour)
{
    position_->setText(QStringLiteral("%1, %2").arg(at.x()).arg(at.y()));
    // Only red, green and blue are shown; the alpha of the QRgb is ignored.
    colour_->setText(
        QStringLiteral("%1, %2, %3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)));
}

void OptionsWindow::showDragSize(QSize size)
{
    drag_->setText(QStringLiteral("%1, %2").arg(size.width()).arg(size.height()));
    // The line's angle from the horizontal, counter-clockwise, in degrees.
    if (tool_ == LineTool && !size.isNull())
        angle_->setText(QString::number(
            qRound(std::atan2(-double(size.height()), double(size.width())) * 180.0 / M_PI)));
}

void OptionsWindow::showPageSize(QSize size)
{
    // Shows the page size as "width, height", as given by the host.
    page_->setText(QStringLiteral("%1, %2").arg(size.width()).arg(size.height()));
}

void OptionsWindow::showMemory(const QString& text)
{
    memory_->setText(text);
}

} // namespace keldoran
