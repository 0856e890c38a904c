#include "WindowInspection.h"

#include "Pictures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace qiro::test {

namespace {

// The text as drawn: mnemonic ampersands dropped ("&&" stays one "&").
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QChar(0xE000));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

int textWidth(const QWidget* w, const QString& text)
{
    int widest = 0;
    for (const QString& line : shownText(text).split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), shownText(text), w->objectName());
}

// Whether the control shows on screen (its window and all its parents shown).
bool shown(const QWidget* w)
{
    return w->isVisible() && !w->visibleRegion().isEmpty();
}

QString clipped(const QWidget* w, const QString& text, int need, int have)
{
    return QStringLiteral("%1: needs %2 px, has %3").arg(describe(w, text)).arg(need).arg(have);
}

// Where several problems name the same control (several tabs of one page
// shown in turn), one line is enough.
void addOnce(QStringList& list, const QStringList& more)
{
    for (const QString& p : more)
        if (!list.contains(p)) list << p;
}

QStringList labelProblems(const QLabel* l)
{
    const QString text = l->text();
    if (text.isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return {};
    // An elided label keeps its whole text in its tool tip.
    if (!l->toolTip().isEmpty()) return {};
    QString plain = text;
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        plain = doc.toPlainText();
    }
    const int need = textWidth(l, plain) + 2 * l->margin() + std::max(l->indent(), 0);
    const int have = l->contentsRect().width();
    if (need > have + 1) return {clipped(l, plain, need, have)};
    return {};
}

QStringList buttonProblems(const QAbstractButton* b)
{
    const QString text = b->text();
    if (text.isEmpty()) return {};
    if (auto* tb = qobject_cast<const QToolButton*>(b);
        tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
        return {};
    // A text elided on purpose keeps its whole in the tool tip.
    if (b->toolTip().contains(shownText(text))) return {};
    const QStyle* s = b->style();
    int need = textWidth(b, text);
    auto* tool = qobject_cast<const QToolButton*>(b);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        need = std::max(need, b->iconSize().width());
    else if (!b->icon().isNull() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
        need += b->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(b))
        need += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    else if (qobject_cast<const QRadioButton*>(b))
        need += s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    else
        need += 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (need > b->width() + 1) return {clipped(b, text, need, b->width())};
    return {};
}

// Short entries (numbers, sizes) must show whole; a long text in a field
// scrolls by design.
constexpr int kShortEntry = 5;

QStringList lineEditProblems(const QLineEdit* e)
{
    const QString text = e->displayText();
    if (text.isEmpty() || text.size() > kShortEntry) return {};
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    r = r.marginsRemoved(e->textMargins());
    // The field keeps two pixels free on each side of its text.
    const int have = r.width() - 4;
    const int need = e->fontMetrics().horizontalAdvance(text);
    if (need > have) return {clipped(e, text, need, have)};
    return {};
}

// A list dropped down from a combo box shows at most this many rows and
// scrolls the rest.
constexpr int kMostRows = 30;

QStringList comboProblems(QComboBox* box)
{
    if (box->count() <= kMostRows) return {};
    box->showPopup();
    QAbstractItemView* view = box->view();
    const int row = std::max(view->sizeHintForRow(0), 1);
    const int rows = view->viewport()->height() / row;
    box->hidePopup();
    if (rows > kMostRows)
        return {QStringLiteral("%1: drops down %2 rows")
                    .arg(describe(box, box->currentText()))
                    .arg(rows)};
    return {};
}

QStringList groupProblems(const QGroupBox* g)
{
    const QString text = g->title();
    if (text.isEmpty()) return {};
    int need = textWidth(g, text) + 12;
    if (g->isCheckable())
        need += g->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, g) + 6;
    if (need > g->width() + 1) return {clipped(g, text, need, g->width())};
    return {};
}

QStringList tabProblems(const QTabBar* bar)
{
    QStringList out;
    // Scroll buttons let every tab keep its whole caption.
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        if (text.isEmpty() || !bar->tabToolTip(i).isEmpty()) continue;
        int need = textWidth(bar, text);
        if (!bar->tabIcon(i).isNull()) need += bar->iconSize().width() + 4;
        // A tab bar not laid out yet has no tab places to judge.
        if (bar->tabRect(i).isEmpty()) continue;
        const int have = bar->tabRect(i).width();
        if (need > have) out << clipped(bar, text, need, have);
    }
    return out;
}

// A tool bar too narrow for its commands hides them behind its extension
// button, where nobody finds them.
QStringList toolBarProblems(const QToolBar* bar)
{
    QStringList out;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        QWidget* w = bar->widgetForAction(a);
        if (w && !w->isVisible())
            out << QStringLiteral("QToolBar (%1): \"%2\" hidden behind the extension button")
                       .arg(bar->objectName(), shownText(a->text()));
    }
    return out;
}

QStringList pageProblems(QWidget* window)
{
    QStringList out;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!shown(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            addOnce(out, labelProblems(l));
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // Tool bar buttons and tab-bar scroll arrows are the tool bars'.
            if (!qobject_cast<QToolBar*>(w->parentWidget()) &&
                !qobject_cast<QTabBar*>(w->parentWidget()))
                addOnce(out, buttonProblems(b));
        } else if (auto* e = qobject_cast<QLineEdit*>(w))
            addOnce(out, lineEditProblems(e));
        else if (auto* c = qobject_cast<QComboBox*>(w))
            addOnce(out, comboProblems(c));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            addOnce(out, groupProblems(g));
        else if (auto* t = qobject_cast<QTabBar*>(w))
            addOnce(out, tabProblems(t));
        else if (auto* tb = qobject_cast<QToolBar*>(w))
            addOnce(out, toolBarProblems(tb));
    }
    return out;
}

// Lets the layouts of window settle after a change of page.
void settle(QWidget* window)
{
    for (int i = 0; i < 3; ++i) {
        if (window->layout()) window->layout()->activate();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

QStringList controlProblems(QWidget* w)
{
    if (!shown(w)) return {};
    if (auto* l = qobject_cast<QLabel*>(w)) return labelProblems(l);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return buttonProblems(b);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return lineEditProblems(e);
    if (auto* c = qobject_cast<QComboBox*>(w)) return comboProblems(c);
    if (auto* g = qobject_cast<QGroupBox*>(w)) return groupProblems(g);
    if (auto* t = qobject_cast<QTabBar*>(w)) return tabProblems(t);
    if (auto* tb = qobject_cast<QToolBar*>(w)) return toolBarProblems(tb);
    return {};
}

QStringList windowProblems(QWidget* window, QSize workArea)
{
    QStringList out;
    const QString name =
        QStringLiteral("%1 \"%2\"").arg(window->objectName(), window->windowTitle());
    settle(window);
    // The smallest size its layout allows must fit the work area: a larger
    // window cannot be made to fit by the user.
    const QSize least = window->minimumSize().expandedTo(
        window->layout() ? window->minimumSizeHint() : QSize(0, 0));
    if (least.width() > workArea.width() || least.height() > workArea.height())
        out << QStringLiteral("%1: needs at least %2 x %3 px")
                   .arg(name)
                   .arg(least.width())
                   .arg(least.height());
    if (const QScreen* s = window->screen()) {
        const QRect area = s->availableGeometry();
        if (!area.contains(window->frameGeometry()))
            out << QStringLiteral("%1: lies at %2,%3 %4 x %5, outside the screen")
                       .arg(name)
                       .arg(window->frameGeometry().x())
                       .arg(window->frameGeometry().y())
                       .arg(window->frameGeometry().width())
                       .arg(window->frameGeometry().height());
    }
    QStringList controls = pageProblems(window);
    // The other pages of its tab widgets, each shown in turn.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!shown(tabs)) continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            settle(window);
            addOnce(controls, pageProblems(tabs->widget(i)));
        }
        tabs->setCurrentIndex(current);
    }
    for (const QString& c : controls)
        out << name + QStringLiteral(": ") + c;
    return out;
}

void saveWindowPicture(QWidget* window, const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    Pictures::save(window->grab().toImage(), folder + QLatin1Char('/') + file + ".png");
}

} // namespace qiro::test
