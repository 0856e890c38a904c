/*
 * Puts the texts of a LanguageTable onto widgets, actions and menus. Each object holds a message
 * number in its "tag" property, set by setTag() and read back by tagOf(). A widget's name prefix
 * decides what gets the text: "tsxc_" sets the caption and "tsxh_" the tool tip. For actions the
 * rule is a letter of the name. The Variant changes which widgets take hints and, for the
 * retoucher, where that letter sits and whether group titles change.
 */
#include "LanguageApplier.h"

#include "LanguageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>

namespace qiro {
namespace {

// A missing property, or one that does not convert to int, makes tagOf() return -1, so the object
// gets no text.
constexpr const char* kTagProperty = "tag";

// The tab widget and index of a page, when widget is a tab page.
bool setTabCaption(QWidget* widget, const QString& text)
{
    // A tab page's parent is the QTabWidget's inner QStackedWidget, whose parent is the
    // QTabWidget, hence the two steps up.
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    if (!stack) return false;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs) return false;
    const int index = tabs->indexOf(widget);
    if (index < 0) return false;
    tabs->setTabText(index, text);
    return true;
}

void setCaption(QObject* object, const QString& text, LanguageApplier::Variant variant)
{
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        // Group box titles are left alone in the retoucher.
        if (variant != LanguageApplier::Variant::Retoucher) group->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        // Any other widget takes a caption only when it is a tab page, and is left unchanged
        // otherwise.
        setTabCaption(widget, text);
    }
}

void setHint(QObject* object, const QString& text, LanguageApplier::Variant variant)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return;
    bool takes = false;
    if (variant == LanguageApplier::Variant::Retoucher) {
        // Edit fields and shapes (plain frames) take hints there.
        takes = qobject_cast<QLineEdit*>(widget) || widget->inherits("QFrame");
    } else {
        // Outside the retoucher, labels, buttons, text editors and splitters take hints too, and
        // combo boxes do only in the curves editor.
        takes =
            qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget) ||
            qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QSplitter*>(widget) ||
            (variant == LanguageApplier::Variant::CurvesEditor && qobject_cast<QComboBox*>(widget));
    }
    if (takes) widget->setToolTip(text);
}

void applyToObject(QObject* object, const LanguageTable& table, LanguageApplier::Variant variant)
{
    const QString name = object->objectName();
    // Names must start with "tsx". Among those, only "tsxc_" and "tsxh_" names change anything,
    // and untagged objects keep their text.
    if (!name.startsWith(QLatin1String("tsx")) || name.size() < 4) return;
    const int tag = LanguageApplier::tagOf(object);
    if (tag < 0) return;
    if (name.startsWith(QLatin1String("tsxc_")))
        setCaption(object, table.message(tag), variant);
    else if (name.startsWith(QLatin1String("tsxh_")))
        setHint(object, table.message(tag), variant);
}

} // namespace

void LanguageApplier::setTag(QObject* object, int tag)
{
    object->setProperty(kTagProperty, tag);
}

int LanguageApplier::tagOf(const QObject* object)
{
    const QVariant v = object->property(kTagProperty);
    bool ok = false;
    const int tag = v.toInt(&ok);
    return ok ? tag : -1;
}

void LanguageApplier::applyToWindow(QWidget* window, const LanguageTable& table, Variant variant)
{
    applyToObject(window, table, variant);
    // findChildren() searches recursively by default, so nested widgets and actions are reached as
    // well.
    const auto children = window->findChildren<QObject*>();
    for (QObject* child : children)
        applyToObject(child, table, variant);
}

void LanguageApplier::applyToActions(const QList<QAction*>& actions, const LanguageTable& table,
                                     Variant variant)
{
    for (QAction* action : actions) {
        const QString name = action->objectName();
        const int tag = tagOf(action);
        // Unnamed or untagged actions, and names starting with "x", are skipped.
        if (name.isEmpty() || tag < 0 || name.startsWith(QLatin1Char('x'))) continue;
        // 'h' sets only the tool and status tips, 'c' sets only the text, and any other letter
        // sets all three. In the retoucher the fourth letter counts: "mnuhOpen" gives 'h', and a
        // name shorter than four gives 'm', which sets both.
        QChar rule = name[0];
        if (variant == Variant::Retoucher) rule = name.size() >= 4 ? name[3] : QChar('m');
        const QString text = table.message(tag);
        if (rule != QLatin1Char('h')) action->setText(text);
        if (rule != QLatin1Char('c')) {
            action->setToolTip(text);
            action->setStatusTip(text);
        }
    }
}

void LanguageApplier::applyToMenuBar(QMenuBar* bar, const LanguageTable& table)
{
    for (QAction* action : bar->actions()) {
        QMenu* menu = action->menu();
        // The menu's tag and name are checked, but the text goes on its action in the bar, which
        // is what the bar shows.
        if (!menu || !menu->objectName().startsWith(QLatin1Char('d'))) continue;
        const int tag = tagOf(menu);
        if (tag >= 0) action->setText(table.message(tag));
    }
}

} // namespace qiro
