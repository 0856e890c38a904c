#include "Cursors.h"

#include <QHash>
#include <QPixmap>

// The cursor pictures live in a static library: registering them here keeps
// the linker from dropping them.
static void initCursorResources()
{
    Q_INIT_RESOURCE(common_ui);
}

namespace qiro {

namespace {

struct CursorEntry {
    int number;
    const char* file; // resource name of the cursor picture
    int hotX, hotY;   // on the 32 × 32 picture
};

// Hot spots: the tip of a tool, the centre of a symmetric arrow.
constexpr CursorEntry kCursors[] = {
    {30, "KRMOTIF", 3, 28}, {31, "KRPOTPT", 4, 27}, {32, "KRPIPET", 3, 28},  {33, "KRSEME", 3, 28},
    {34, "KRTRANS", 3, 3},  {35, "KROPAQ", 3, 3},   {40, "CRDEPLT", 16, 16}, {41, "CRROT1", 16, 16},
    {42, "CRROT2", 16, 16}, {43, "CRROT3", 16, 16}, {44, "CRROT4", 16, 16},  {45, "CRROT5", 16, 16},
    {46, "CRROT6", 16, 16}, {47, "CRROT7", 16, 16}, {48, "CRROT8", 16, 16},  {49, "CRROT9", 16, 16},
    {50, "CRC18", 16, 16},  {51, "CRC27", 16, 16},  {52, "CRC36", 16, 16},   {53, "CRC45", 16, 16},
    {60, "QGOMME", 8, 24},  {61, "QTRAIT", 16, 16}, {62, "QCRAYO", 3, 28},   {64, "QPOLYT", 16, 16},
    {65, "QPOLYF", 16, 16},
};

// The retoucher's cursors, known by name only (number 0).
constexpr CursorEntry kNamedCursors[] = {
    {0, "CRRGELT", 16, 16}, {0, "CRRGELP", 16, 16}, {0, "CRRGELM", 16, 16}, {0, "CRPOLYT", 16, 16},
    {0, "CRPOLYP", 16, 16}, {0, "CRPOLYM", 16, 16}, {0, "CRPOLYF", 16, 16}, {0, "CRCRAYT", 16, 16},
    {0, "CRCRAYP", 16, 16}, {0, "CRCRAYM", 16, 16}, {0, "CRCRAYF", 16, 16}, {0, "CRBAGUT", 16, 16},
    {0, "CRBAGUP", 16, 16}, {0, "CRBAGUM", 16, 16}, {0, "CRPIPET", 3, 28},  {0, "CRPOTPT", 4, 27},
};

const CursorEntry* entryOf(int number)
{
    for (const CursorEntry& c : kCursors)
        if (c.number == number) return &c;
    return nullptr;
}

QHash<int, QCursor>& cache()
{
    // Kept for the whole run: cursors must not outlive the application
    // object's destruction order, so the table is never destroyed.
    static auto* cursors = new QHash<int, QCursor>;
    return *cursors;
}

} // namespace

bool Cursors::has(int number)
{
    return entryOf(number) != nullptr;
}

QList<int> Cursors::numbers()
{
    QList<int> out;
    for (const CursorEntry& c : kCursors)
        out << c.number;
    return out;
}

QCursor Cursors::cursorFor(int number)
{
    auto& c = cache();
    if (const auto it = c.constFind(number); it != c.constEnd()) return *it;
    const CursorEntry* entry = entryOf(number);
    static const bool registered = (initCursorResources(), true);
    Q_UNUSED(registered);
    if (!entry) return QCursor(Qt::ArrowCursor);
    const QPixmap picture(QStringLiteral(":/cursors/%1.svg").arg(QLatin1String(entry->file)));
    if (picture.isNull()) return QCursor(Qt::CrossCursor); // no picture reader: a usable stand-in
    const QCursor cursor(picture.scaled(32, 32), entry->hotX, entry->hotY);
    c.insert(number, cursor);
    return cursor;
}

bool Cursors::hasName(const QString& name)
{
    for (const CursorEntry& c : kCursors)
        if (name == QLatin1String(c.file)) return true;
    for (const CursorEntry& c : kNamedCursors)
        if (name == QLatin1String(c.file)) return true;
    return false;
}

QCursor Cursors::named(const QString& name)
{
    for (const CursorEntry& c : kCursors)
        if (name == QLatin1String(c.file)) return cursorFor(c.number);
    static auto* byName = new QHash<QString, QCursor>;
    if (const auto it = byName->constFind(name); it != byName->constEnd()) return *it;
    for (const CursorEntry& c : kNamedCursors) {
        if (name != QLatin1String(c.file)) continue;
        static const bool registered = (initCursorResources(), true);
        Q_UNUSED(registered);
        const QPixmap picture(QStringLiteral(":/cursors/%1.svg").arg(name));
        if (picture.isNull()) return QCursor(Qt::CrossCursor);
        const QCursor cursor(picture.scaled(32, 32), c.hotX, c.hotY);
        byName->insert(name, cursor);
        return cursor;
    }
    return QCursor(Qt::ArrowCursor);
}

void Cursors::registerAll()
{
    for (const CursorEntry& c : kCursors)
        cursorFor(c.number);
}

} // namespace qiro
