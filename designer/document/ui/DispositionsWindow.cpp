/*
 * A floating tool window that stays on top and holds twelve buttons in two group boxes: six
 * alignments, then six spacings. Each button triggers the main window's action named at the same
 * position in actionNames(). applyLanguage sets every text from the message table. It runs at
 * construction, whenever the window becomes active and on a language change, so a language switch
 * made while the window was inactive shows the next time it is activated. The close button only
 * hides the window and does not destroy it.
 */
#include "DispositionsWindow.h"

#include "LanguageTable.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kCaption = 640;
constexpr int kAlignments = 2957;
constexpr int kSpacings = 2958;
constexpr int kClose = 5;
// "Bords supérieurs", "Centres sens vertical", "Bords inférieurs", "Bords
// gauches", "Centres sens horizontal", "Bords droits".
constexpr int kLabels[6] = {2959, 2960, 2961, 2962, 2963, 2964};

} // namespace

const std::array<const char*, 12>& DispositionsWindow::actionNames()
{
    static const std::array<const char*, 12> names = {"hnDABS", "hnDACV", "hnDABI", "hnDABG",
                                                      "hnDACH", "hnDABD", "hnDEBS", "hnDECV",
                                                      "hnDEBI", "hnDEBG", "hnDECH", "hnDEBD"};
    return names;
}

DispositionsWindow::DispositionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FDIS"));
    auto* layout = new QVBoxLayout(this);
    alignments_ = new QGroupBox(this);
    spacings_ = new QGroupBox(this);
    for (int row = 0; row < 2; ++row) {
        QGroupBox* group = row == 0 ? alignments_ : spacings_;
        auto* grid = new QGridLayout(group);
        for (int k = 0; k < 6; ++k) {
            // The index into actionNames(): the first group takes names 0..5 and the second takes
            // 6..11.
            const int i = row * 6 + k;
            auto* b = new QPushButton(group);
            // The button's name is "bt" followed by the action name without its first two letters,
            // so "hnDABS" gives "btDABS".
            b->setObjectName(QStringLiteral("bt") + QLatin1String(actionNames()[size_t(i)]).mid(2));
            // Two columns of three: k 0..2 fill the first column top to bottom, and k 3..5 fill
            // the second.
            grid->addWidget(b, k % 3, k / 3);
            const char* name = actionNames()[size_t(i)];
            // The name points into the static array, so it stays valid for as long as the lambda
            // can run. The action is looked up at each click, so a missing main window or action
            // makes the click do nothing.
            connect(b, &QPushButton::clicked, this, [name] {
                if (MainFrame* main = MainFrame::instance())
                    if (QAction* a = main->action(QLatin1String(name))) a->trigger();
            });
            buttons_[size_t(i)] = b;
        }
        layout->addWidget(group);
    }
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("btFermer"));
    layout->addWidget(close_, 0, Qt::AlignRight);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    applyLanguage();
}

void DispositionsWindow::applyLanguage()
{
    setWindowTitle(msg(kCaption));
    alignments_->setTitle(msg(kAlignments));
    spacings_->setTitle(msg(kSpacings));
    for (int i = 0; i < 12; ++i)
        buttons_[size_t(i)]->setText(msg(kLabels[i % 6]));
    close_->setText(msg(kClose));
}

void DispositionsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::ActivationChange && isActiveWindow()) ||
        event->type() == QEvent::LanguageChange)
        applyLanguage();
}

} // namespace qiro
