#include "ManualHelp.h"

#include "LanguageTable.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QWidget>

namespace qiro {

namespace {

ManualHelp::Opener& opener()
{
    static ManualHelp::Opener o;
    return o;
}

bool isF1(const QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

} // namespace

bool ManualHelp::open(ManualProgram program, const QString& place)
{
    const QUrl url = ManualPages::url(program, place, LanguageTable::global().language());
    if (url.isEmpty()) return false;
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

bool ManualHelp::available(ManualProgram program, const QString& place)
{
    return !ManualPages::url(program, place, LanguageTable::global().language()).isEmpty();
}

QString ManualHelp::placeOf(ManualProgram program, const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !ManualPages::target(program, w->objectName()).isEmpty())
            return w->objectName();
    return {};
}

void ManualHelp::installKey(ManualProgram program)
{
    static ManualHelp* installed[2] = {nullptr, nullptr};
    ManualHelp*& filter = installed[program == ManualProgram::Designer ? 0 : 1];
    if (filter || !qApp) return;
    filter = new ManualHelp(program);
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void ManualHelp::setOpener(Opener o)
{
    opener() = std::move(o);
}

bool ManualHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (!isF1(event) || !watched->isWidgetType()) return false;
    // F1 on the main window itself is its "Help topics" command, left to its
    // shortcut; every other window (the drawings and tool windows inside the
    // main window too) takes F1 before any shortcut does.
    const QString place = placeOf(program_, static_cast<const QWidget*>(watched));
    if (place.isEmpty() || place == QLatin1String("FP")) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted, the key comes back as a key press instead of a shortcut.
        event->accept();
        return true;
    }
    open(program_, place);
    return true;
}

} // namespace qiro
