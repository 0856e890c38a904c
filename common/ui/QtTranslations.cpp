#include "QtTranslations.h"

#include "Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace qiro {

bool QtTranslations::use(int language)
{
    // The translators installed for the current language, the preferred one
    // last (Qt asks the last installed first).
    static std::vector<std::unique_ptr<QTranslator>> installed;
    for (const auto& t : installed)
        QCoreApplication::removeTranslator(t.get());
    installed.clear();

    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const auto load = [&](const QLocale& locale, const QString& catalogue) {
        auto t = std::make_unique<QTranslator>();
        // "pt_PT" falls back to "pt", then to none.
        if (!t->load(locale, catalogue, QStringLiteral("_"), folder)) return false;
        installed.push_back(std::move(t));
        return true;
    };
    const QLocale locale(Languages::info(language).locale);
    if (!load(locale, QStringLiteral("qtbase"))) {
        // Qt ships European Portuguese only as the older whole catalogue
        // "qt_pt_PT", which lacks the texts of today's buttons: those come
        // from the language's main variant ("qtbase_pt_BR"), asked second.
        const bool variant = load(QLocale(locale.language()), QStringLiteral("qtbase"));
        const bool whole = load(locale, QStringLiteral("qt"));
        if (!variant && !whole) return false;
    }
    for (const auto& t : installed)
        QCoreApplication::installTranslator(t.get());
    return true;
}

} // namespace qiro
