#include "Cursors.h"

#include "Icons.h"
#include <QHash>
#include <QPixmap>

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
    Icons::initResources();
    if (!entry) return QCursor(Qt::ArrowCursor);
    const QPixmap picture(QStringLiteral(":/cursors/%1.svg").arg(QLatin1String(entry->file)));
    if (picture.isNull()) return QCursor(Qt::CrossCursor); // no picture reader: a usable stand-in
    const QCursor cursor(picture.scaled(32, 32), entry->hotX, entry->hotY);
    c.insert(number, cursor);
    return cursor;
}

void Cursors::registerAll()
{
    for (const CursorEntry& c : kCursors)
        cursorFor(c.number);
}

} // namespace qiro
